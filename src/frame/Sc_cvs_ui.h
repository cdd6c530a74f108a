// The level HUD, on the canvas "cvs_ui": keeps the level's running totals (score, lives, square
// coins), shows them with the hero's hearts and the big-coin slots, turns every 100 square coins
// into a life, and writes the totals to the store at the moments the game saves them.
#pragma once

#include <array>

#include "frame/hud.h"
#include "frame/keys.h"
#include "platform/behaviour.h"
#include "platform/ui/ui.h"

namespace starhop::frame {

class Sc_cvs_ui : public platform::Behaviour {
  public:
    using ObjRef = platform::ObjRef;
    template <class T>
    using CompRef = platform::CompRef<T>;

    // --- Fields, in the game's order. All three totals are loaded on the first frame.
    int lastSkor = 0;
    int lastCoinsSquare = 0;  // 0 to 99
    int lastLifeHero = 0;     // never below 0
    ObjRef objSoundManager;   // "sound_manager"

    // HUD elements, resolved by name once.
    CompRef<platform::Text> txtScore;
    CompRef<platform::Text> txtLife;
    CompRef<platform::Text> txtCoins;
    std::array<ObjRef, kHearts> icoHeart;               // "Panel"/"heart"/"icoHeart" + n
    std::array<ObjRef, kBigCoinsPerLevel> icoBigCoins;  // "icoBigCoins" + n

    void on_created() override;
    void on_first_frame() override;

    // --- Messages.
    void update_skor(int points);
    void update_hero_life(int delta);
    void update_coins_square(int delta);
    void update_coins_circle(int slot);
    void update_darah(int health);
    void save_coins_and_skor_get();
    void save_squarecoins_lifehero();

  private:
    // Fills the handles still empty (messages may arrive before the first frame).
    void resolve();
    void show_text(const CompRef<platform::Text>& text, std::string value) const;
};

}  // namespace starhop::frame
