// The world-select screen: five worlds, each unreached, reached but locked, or unlocked, and the
// player's totals. A reached world is unlocked by paying its price in big coins and gems; a tap on an
// unlocked world enters its map.
#pragma once

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/ui/ui.h"
#include "platform/value.h"

namespace starhop::menus {

class Sc_selectworld : public platform::Behaviour {
  public:
    template <class T>
    using CompRef = platform::CompRef<T>;
    using ObjRef = platform::ObjRef;
    using SpriteRef = platform::SpriteRef;
    using AudioClipRef = platform::AudioClipRef;

    static constexpr int kWorlds = 5;

    // --- Fields, in the game's order. (scene) marks values a scene may set.
    std::vector<SpriteRef> imgLocked;  // (scene) [0] unreached, [1] reached and locked
    std::vector<SpriteRef> imgWorld;   // (scene) unlocked world n at n - 1
    int totalStarCoins = 0;
    int totalScore = 0;
    int totalSquareCoins = 0;
    int lifeHero = 0;
    int totalGems = 0;
    std::vector<int> worldCoinsNeed{0, 20, 22, 24, 26};  // (scene) big coins to unlock world n, at n - 1
    std::vector<int> worldGemNeed{0, 20, 50, 100, 200};  // (scene) gems to unlock world n, at n - 1
    CompRef<platform::AudioSource> soSuara;              // (scene) music, looping
    AudioClipRef soClip;                                 // (scene)
    CompRef<platform::AudioSource> soSfx;                // (scene) button sounds
    AudioClipRef soButton;                               // (scene) normal tap
    AudioClipRef soBtnBlock;                             // (scene) refused tap
    AudioClipRef soBtnOpenLock;                          // (scene) unlocking
    bool firstLoad = false;  // the options have been drawn once; the unlocking sound waits for it
    ObjRef objAds;           // "object_ads"

    // --- Engine hooks.
    void on_first_frame() override;
    void on_update() override;

    // --- Buttons.
    void btn_world1();
    void btn_world2();
    void btn_world3();
    void btn_world4();
    void btn_world5();
    void back_to_mainmenu();

    // --- Steps, callable by name.
    // Pays for world n when both totals cover its price, else refuses.
    void cek_items(int world);
    // The refusal popup, hidden again by "close_info" two seconds later.
    void show_info();
    void close_info();
    // Marks world n as unlocked and shows it so.
    void open_locked_world(int world);
    // Writes the first-start values of the ten world keys (a tool for testing by hand).
    void reset_world_temp();

    // The price of world n (1..5); the defaults stand in for entries a scene left out.
    int coins_need(int world) const;
    int gems_need(int world) const;

  private:
    struct Option {
        CompRef<platform::RawImage> picture;
        CompRef<platform::Text> label;
        CompRef<platform::Image> coinsImage;
        CompRef<platform::Text> coinsText;
        CompRef<platform::Image> gemImage;
        CompRef<platform::Text> gemText;
    };

    void tap_world(int world);
    void enter_world(int world);
    void show_prices(int world, bool shown);
    void set_picture(int world, const std::vector<SpriteRef>& pictures, int index);
    void show_popup(bool shown);
    Option* option(int world);

    Option options_[kWorlds + 1];
    CompRef<platform::RawImage> infoPicture_;
    CompRef<platform::Text> infoText_;
    CompRef<platform::Text> txtStarCoins_;
    CompRef<platform::Text> txtGem_;
};

}  // namespace starhop::menus
