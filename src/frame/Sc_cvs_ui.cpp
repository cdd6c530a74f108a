/*
 * Holds the running score, lives and square coins of a level and mirrors them into the HUD texts,
 * hearts and coin slots. The totals start at 0 and are loaded by passing the stored values through
 * the same update methods that later messages use, so clamping and formatting happen in one place.
 * Lives go to the store on every change, while score and coins wait for one of the save methods.
 */
#include "frame/Sc_cvs_ui.h"

#include <algorithm>

#include "frame/vocabulary.h"
#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/store.h"

namespace starhop::frame {

using platform::GameObject;
using platform::Image;
using platform::Text;

namespace {

platform::CompRef<Text> find_text(const Sc_cvs_ui& ui, const char* name) {
    platform::ObjRef o = ui.find(name);
    // An empty handle on a miss lets a later resolve try the name again.
    return o ? platform::CompRef<Text>(o) : platform::CompRef<Text>();
}

}  // namespace

// Runs at creation and again on the first frame. Handles already filled are skipped, so the second
// pass only looks for what was not there before.
void Sc_cvs_ui::resolve() {
    if (!objSoundManager) objSoundManager = find(obj::sound_manager);
    if (!txtScore) txtScore = find_text(*this, obj::txtScore);
    if (!txtLife) txtLife = find_text(*this, obj::txtLife);
    if (!txtCoins) txtCoins = find_text(*this, obj::txtCoins);
    for (int n = 1; n <= kHearts; ++n) {
        // Hearts are numbered from 1 in the scene and from 0 in the array: "icoHeart1" lands in
        // icoHeart[0].
        ObjRef& heart = icoHeart[static_cast<size_t>(n - 1)];
        if (heart) continue;
        std::string path =
            std::string(obj::Panel) + "/" + obj::heart + "/" + obj::icoHeart + std::to_string(n);
        if (GameObject* o = object().find_child(path)) heart = o->ref();
    }
    for (int n = 1; n <= kBigCoinsPerLevel; ++n) {
        ObjRef& slot = icoBigCoins[static_cast<size_t>(n - 1)];
        if (!slot) slot = find(obj::icoBigCoins + std::to_string(n));
    }
}

void Sc_cvs_ui::on_created() {
    resolve();
}

void Sc_cvs_ui::on_first_frame() {
    resolve();
    // The totals start at 0, so adding the stored values loads them (and writes the lives back).
    const platform::Store& s = store();
    update_skor(s.get_int(key::total_score));
    // Lives load before coins: a stored coin count of 100 or more grants a life, and
    // update_hero_life would then overwrite the stored lives before they were read.
    update_hero_life(s.get_int(key::life_hero));
    update_coins_square(s.get_int(key::total_square_coins));
}

// Without a live text the call does nothing, so the totals keep counting even when a label is
// absent.
void Sc_cvs_ui::show_text(const CompRef<Text>& text, std::string value) const {
    if (Text* t = text.get()) t->set_text(std::move(value));
}

void Sc_cvs_ui::update_skor(int points) {
    lastSkor = add_saturating(lastSkor, points);
    show_text(txtScore, score_text(lastSkor));
}

void Sc_cvs_ui::update_hero_life(int delta) {
    lastLifeHero = std::max(add_saturating(lastLifeHero, delta), 0);
    // A life lost is saved at once, so quitting mid-level cannot win it back.
    store().set_int(key::life_hero, lastLifeHero);
    show_text(txtLife, lives_text(lastLifeHero));
}

void Sc_cvs_ui::update_coins_square(int delta) {
    SquareCoins coins = add_square_coins(lastCoinsSquare, delta);
    lastCoinsSquare = coins.coins;
    // For example 98 coins plus 5 make 103: the count shows 0 and one life is added and stored at
    // once.
    if (coins.extra_life) {
        send(objSoundManager, msg::sfx_lifeGet);
        update_hero_life(1);
    }
    show_text(txtCoins, std::to_string(lastCoinsSquare));
}

void Sc_cvs_ui::update_coins_circle(int slot) {
    // Checked before the cast below, where slot 0 would become -1 and wrap to a huge index.
    if (slot < 1 || slot > kBigCoinsPerLevel) return;
    GameObject* o = icoBigCoins[static_cast<size_t>(slot - 1)].get();
    if (!o) return;
    if (Image* empty = o->get_component<Image>()) empty->set_enabled(false);
    // This child's active flag is what big_coin_slot_held reads back, so it is state as well as
    // display.
    if (GameObject* coin = o->find_child(obj::coins)) coin->set_active(true);
}

void Sc_cvs_ui::update_darah(int health) {
    int shown = hearts_shown(health);
    // All hearts go off first, so the same code serves damage and healing: health 3 ends with
    // hearts 1 to 3 on and 4 and 5 off.
    for (const ObjRef& heart : icoHeart) {
        if (GameObject* o = heart.get()) o->set_active(false);
    }
    if (shown <= 0) {
        log("Hero DIE !!!");
        return;
    }
    for (int n = 1; n <= shown; ++n) {
        if (GameObject* o = icoHeart[static_cast<size_t>(n - 1)].get()) o->set_active(true);
    }
}

void Sc_cvs_ui::save_coins_and_skor_get() {
    platform::Store& s = store();
    // The square coins are written under two keys; on_first_frame loads them from
    // total_square_coins.
    s.set_int(key::total_coins, lastCoinsSquare);
    s.set_int(key::total_score, lastSkor);
    s.set_int(key::total_square_coins, lastCoinsSquare);
    s.set_int(key::life_hero, lastLifeHero);
}

void Sc_cvs_ui::save_squarecoins_lifehero() {
    platform::Store& s = store();
    s.set_int(key::total_square_coins, lastCoinsSquare);
    s.set_int(key::life_hero, lastLifeHero);
}

STARHOP_BEHAVIOUR(Sc_cvs_ui, fields(lastSkor, lastCoinsSquare, lastLifeHero, objSoundManager),
                  methods(update_skor, update_hero_life, update_coins_square, update_coins_circle,
                          update_darah, save_coins_and_skor_get, save_squarecoins_lifehero));

}  // namespace starhop::frame
