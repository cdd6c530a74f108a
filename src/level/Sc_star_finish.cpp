/*
 * Runs the end of a level from the hero's touch to the choice of the next scene. The first frame
 * looks up the objects and loads the saved big-coin record into the HUD slots, which selesai_level
 * later reads back as the tally. A touch sets levelFinished, and while it is set on_update moves
 * and shrinks the hero and fades the panel. The shrink tween's completion message calls
 * selesai_level, which stops that animation and writes the results to the store.
 */
#include "level/Sc_star_finish.h"

#include <algorithm>

#include "frame/hud.h"
#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "level/Sc_parent_starfinish.h"
#include "platform/anim/animator.h"
#include "platform/app_services.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/reflection.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace key = starhop::frame::key;

namespace {
constexpr float kOldCoinAlpha = 0.3f;  // a big coin taken on an earlier run shows faded
constexpr float kPullSpeed = 1;        // units per second towards the star
constexpr float kSpinPerFrame = 5;     // degrees about the star
constexpr float kShrinkTime = 5;       // seconds: the length of the whole finish
constexpr float kShrunkScale = 0.3f;
// Added to the panel's alpha once per frame without the frame time, so going from 0 to 1 takes 200
// frames at any frame rate.
constexpr float kFadePerFrame = 0.005f;

// Slots are numbered from 1, and the number is appended to the object's name. The result can be
// null.
GameObject* big_coin_slot(const Behaviour& b, int slot) {
    return b.find(vocab::obj::icoBigCoins + std::to_string(slot)).get();
}
}  // namespace

void Sc_star_finish::on_first_frame() {
    hero = find(vocab::obj::hero);
    panel_transition = find(vocab::obj::panel_transition);
    objSoundManager = find(vocab::obj::sound_manager);
    cvs_ui_ = find(vocab::obj::cvs_ui);

    // The order matters: the world selects the key that holds the active level, and the two
    // together select the key of the record.
    worldActive = store().get_int(key::world_active);
    levelActive = store().get_int(key::level_active_w(worldActive));
    starOnLevel = store().get_string(key::world_stars(worldActive, levelActive));
    show_record_on_hud();
}

// Big coins held from earlier runs light their slots now, so finishing without taking them again
// keeps them in the record. Their coins stay in the level, faded, and can be taken again.
void Sc_star_finish::show_record_on_hud() {
    for (int i = 1; i <= vocab::kBigCoinsPerLevel; ++i) {
        bool held = vocab::record_holds(starOnLevel, i);
        if (GameObject* slot = big_coin_slot(*this, i)) {
            // Set for coins not held as well, so a slot that the scene left lit is cleared and
            // cannot count as a coin at the finish.
            if (GameObject* coin = slot->find_child(vocab::obj::coins)) coin->set_active(held);
        }
        if (!held) continue;
        if (GameObject* coin = find(vocab::obj::coins_circle + std::to_string(i)).get()) {
            if (auto* sprite = coin->get_component<SpriteRenderer>()) {
                Color c = sprite->color();
                c.a = kOldCoinAlpha;
                sprite->set_color(c);
            }
        }
    }
}

void Sc_star_finish::on_overlap_begin(Collider& other) {
    if (other.object().name() == vocab::obj::hero) star_touched();
}

// May run more than once, since each new overlap with the hero calls it. statSfxStar limits the
// sounds to the first touch; the flag, the animation and the message to the hero are repeated.
void Sc_star_finish::star_touched() {
    levelFinished = true;
    if (!statSfxStar) {
        send(objSoundManager, vocab::msg::sfx_starFinish);
        send(object().parent(), vocab::msg::sound_victory);
        statSfxStar = true;
    }
    if (GameObject* h = hero.get()) {
        if (auto* a = h->get_component<Animator>()) a->set_bool(vocab::anim::isTerhisap, true);
    }
    send(hero, vocab::msg::level_finished);
}

void Sc_star_finish::on_update() {
    if (!levelFinished) return;
    if (GameObject* h = hero.get()) {
        // Keeps gravity from dragging the hero down against the pull, which sets the position
        // through the transform.
        if (auto* body = h->get_component<RigidBody>()) body->set_constraints(kFreezePositionY);
        Vec3 star = transform().position();
        Vec3 p = h->transform().position();
        // The pull is scaled by frame time, so it covers at most 5 units in the 5 s. The rotation
        // that follows turns the hero around the star without changing the distance just reached.
        Vec2 pulled = approach(Vec2(p.x, p.y), Vec2(star.x, star.y), kPullSpeed * dt());
        h->transform().set_position({pulled.x, pulled.y, 0});
        h->transform().rotate_around(star, {0, 0, 1}, kSpinPerFrame);
        // Asked every frame; the tween system ignores the repeats, so one tween runs and its
        // completion ends the level once.
        start_tween(Tween::scale_to(hero, {kShrunkScale, kShrunkScale, 1}, kShrinkTime)
                        .only(kAxisXY)
                        .on_complete(self(), vocab::msg::selesai_level));
    }
    if (GameObject* panel = panel_transition.get()) {
        if (auto* img = panel->get_component<Image>()) img->color.a = clamp01(img->color.a + kFadePerFrame);
    }
}

// False when the star has no parent or the parent lacks the component, so the level then ends as
// an ordinary one.
bool Sc_star_finish::starInBossFight() const {
    GameObject* parent = object().parent();
    auto* p = parent ? parent->get_component<Sc_parent_starfinish>() : nullptr;
    return p && p->starInBossFight;
}

void Sc_star_finish::selesai_level() {
    log("Level Selesai");
    // Cleared before the saved_ check, so that a touch after the save, which sets it again, still
    // comes to an end without a second write.
    levelFinished = false;
    if (saved_) return;
    saved_ = true;

    Store& st = store();
    int world = st.get_int(key::world_active);
    int level = st.get_int(key::level_active_w(worldActive));

    vocab::BigCoinSlots held{};
    for (int i = 1; i <= vocab::kBigCoinsPerLevel; ++i)
        held[static_cast<size_t>(i - 1)] = vocab::big_coin_slot_held(big_coin_slot(*this, i));
    // New coins are those the record did not hold when the level started.
    vocab::BigCoinFinish finish = vocab::merge_big_coins(starOnLevel, held);
    // With coin 1 in the record and slots 1 and 3 lit at the finish, only coin 3 is new: the total
    // rises by 1, and coin 1 is not paid for again.
    st.set_string(key::world_stars(world, level), finish.record);
    st.set_int(key::total_star_coins,
               vocab::add_saturating(st.get_int(key::total_star_coins), finish.new_coins));
    send(cvs_ui_, vocab::msg::save_coins_and_skor_get);

    st.set_int(key::selesai_w(world, level), 1);

    std::string next;
    if (starInBossFight()) {
        // The last world has no successor. The minimum then gives that world's own number, so no
        // key past kWorldCount is written.
        int opened = std::min(world + 1, vocab::kWorldCount);
        st.set_int(key::world_open(opened), 1);
        next = vocab::scene::menu_selectworld;
    } else {
        next = vocab::scene::world_map(world);
    }

    // Online, the scene name travels with the message and nothing is loaded here; offline, the
    // scene is loaded directly.
    if (app().network_reachable()) {
        send(self(), vocab::msg::tampil_interstitial_ads, next);
    } else {
        log("Error. Check internet connection!");
        load_scene(next);
    }
}

}  // namespace starhop::level

using starhop::level::Sc_star_finish;

STARHOP_BEHAVIOUR(Sc_star_finish,
                  fields(hero, levelFinished, panel_transition, worldActive, levelActive, starOnLevel,
                         objSoundManager, statSfxStar),
                  methods(selesai_level));
