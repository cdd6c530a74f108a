#include "menus/Sc_hero_maps.h"

#include <cmath>

#include "frame/hud.h"
#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "menus/Sc_levels_point.h"
#include "menus/menu_rules.h"
#include "platform/app_services.h"
#include "platform/input.h"
#include "platform/project_settings.h"
#include "platform/reflection.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store.h"

namespace starhop::menus {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace key = starhop::frame::key;

namespace {

constexpr float kMusicVolume = 0.7f;
constexpr float kArrived = 0.1f;  // distance in x and y at which the hero has reached a point
constexpr float kSteer = 0.5f;    // joystick push that counts as a direction
constexpr int kRateEvery = 4;     // the prompt opens when the interstitial count is a multiple
constexpr float kRateCloseSeconds = 1;
constexpr float kWalkDepth = 1;

const Quat kFaceRight = quat_identity();
const Quat kFaceLeft = quat_from_euler({0, 180, 0});

void set_text(const CompRef<Text>& c, const std::string& s) {
    if (Text* t = c.get()) t->set_text(s);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The first frame

void Sc_hero_maps::on_first_frame() {
    Store& s = store();
    const bool hadRate = s.has_key(key::sudah_rate);
    const bool hadLevel = s.has_key(key::level_active_w(worldActive));
    // Totals, the rating keys, the big-coin records and this map's level key, where missing.
    vocab::first_run_world_map(s, worldActive);

    // 1. Totals (as stored, so a first visit shows the five lives it has just written).
    totalStarCoins = s.get_int(key::total_star_coins);
    totalScore = s.get_int(key::total_score);
    totalSquareCoins = s.get_int(key::total_square_coins);
    lifeHero = s.get_int(key::life_hero);

    // 2. The rating prompt.
    cvsRateus_ = comp_on<Canvas>(find(vocab::obj::cvs_rateus).get());
    show_rate_prompt(hadRate && s.get_int(key::sudah_rate) == 0 &&
                     s.get_int(key::count_show_rate) % kRateEvery == 0);

    // 3. Texts.
    set_text(comp_on<Text>(find(vocab::obj::txtStarCoins).get()), std::to_string(totalStarCoins));
    set_text(comp_on<Text>(find(vocab::obj::txtScore).get()), vocab::score_text(totalScore));
    set_text(comp_on<Text>(find(vocab::obj::txtLife).get()), vocab::lives_text(lifeHero));
    set_text(comp_on<Text>(find(vocab::obj::txtCoins).get()), std::to_string(totalSquareCoins));
    txtWorld_ = comp_on<Text>(find(vocab::obj::txtWorld).get());

    // 5. Music.
    if (AudioSource* music = soSuara.get()) {
        music->set_clip(soClip);
        music->set_loop(true);
        music->set_volume(kMusicVolume);
        if (vocab::sound_on(s))
            music->play();
        else
            music->stop();
    }

    // 6. The points, the hero's height and animator, the joystick.
    if (!objLevelsPoint) objLevelsPoint = find(vocab::obj::levels_point);
    if (auto* sprite = object().get_component_in_children<SpriteRenderer>(true))
        sizeYhero = sprite->bounds().size().y;
    if (object().get_component<Animator>()) anim = CompRef<Animator>(self());
    if (!joystick) {
        if (Joystick* j = find_first_component<Joystick>()) joystick = CompRef<Joystick>(j->object().ref());
    }

    // 7. Start where the player last entered a level of this world.
    if (hadLevel) {
        levelActive = s.get_int(key::level_active_w(worldActive));
        if (GameObject* parent = objLevelsPoint.get()) {
            for (GameObject* child : parent->transform().children()) {
                posLevelPointsCurrent = child->name();
                auto* p = child->get_component<Sc_levels_point>();
                if (p && p->masukLevel == levelActive) {
                    transform().set_position(child->transform().position());
                    targetPoint = child->ref();
                    if (int n = point_number(child->name()); n >= 0) lastPos = n;
                    break;
                }
            }
        }
    }

    // 8. Up onto the point (half the hero's height).
    set_hero_points(lastPos);
}

// ---------------------------------------------------------------------------------------------
// Every frame

void Sc_hero_maps::on_update() {
    if (jalanToPoint)
        walk();
    else
        stand();
}

void Sc_hero_maps::set_hero_points(int n) {
    Sc_levels_point* p = point(n);
    // A network that names a point the map lacks leaves the hero where it is.
    if (!p) {
        log("no level point " + std::to_string(n) + " on this map");
        return;
    }
    scLvlPoint = CompRef<Sc_levels_point>(p->object().ref());
    targetPoint = p->object().ref();
    jalanToPoint = true;
    set_anim_bool(anim, vocab::anim::isRun, true);
    const bool right = p->transform().position().x > transform().position().x;
    transform().set_rotation(right ? kFaceRight : kFaceLeft);
}

void Sc_hero_maps::walk() {
    GameObject* target = targetPoint.get();
    if (!target) {
        jalanToPoint = false;
        return;
    }
    const Vec3 t = target->transform().position();
    const Vec3 spot{t.x, t.y + sizeYhero / 2, kWalkDepth};
    const Vec3 pos = approach(transform().position(), spot, speedTransisi * dt());
    transform().set_position(pos);
    if (std::fabs(pos.x - spot.x) < kArrived && std::fabs(pos.y - spot.y) < kArrived) arrive();
}

void Sc_hero_maps::arrive() {
    if (AudioSource* sfx = soSfx.get()) sfx->stop();
    set_anim_bool(anim, vocab::anim::isRun, false);
    jalanToPoint = false;
    Sc_levels_point* p = scLvlPoint.get();
    if (!p) return;
    if (p->masukLevel == Sc_levels_point::kPassThrough) {
        // Straight on, away from the point the hero last stopped on.
        const int next = p->next_point_from(point_number(posLevelPointsCurrent));
        if (point(next)) lastPos = next;
        set_hero_points(next);
        return;
    }
    posLevelPointsCurrent = p->object().name();
    show_stop(*p);
}

void Sc_hero_maps::show_stop(const Sc_levels_point& p) {
    const std::string world = "World " + std::to_string(worldActive);
    if (p.masukLevel == Sc_levels_point::kTitlePoint)
        set_text(txtWorld_, world);
    else if (p.masukLevel == Sc_levels_point::kLockedExit)
        set_text(txtWorld_, world + " - Locked");
    else
        set_text(txtWorld_, world + " - " + std::to_string(p.masukLevel));

    const std::string record = store().get_string(key::world_stars(worldActive, p.masukLevel));
    for (int i = 1; i <= vocab::kBigCoinsPerLevel; ++i) {
        GameObject* slot = find(vocab::obj::icoBigCoins + std::to_string(i)).get();
        if (GameObject* coin = slot ? slot->find_child(vocab::obj::coins) : nullptr)
            coin->set_active(!record.empty() && vocab::record_holds(record, i));
    }
}

void Sc_hero_maps::stand() {
    // 1. Back to the world select; the rest of the frame still runs.
    if (input().key_down(Key::Escape)) load_scene(vocab::scene::menu_selectworld);

    // 2. A direction, first match wins.
    const Joystick* stick = joystick.get();
    const float h = stick ? stick->horizontal() : 0;
    const float v = stick ? stick->vertical() : 0;
    Sc_levels_point* here = scLvlPoint.get();
    const bool jump = input().axis(vocab::input::Jump) > 0;
    int t = Sc_levels_point::kNoNeighbour;
    bool steered = true;
    if (!here) {
        steered = false;
    } else if (v > kSteer) {
        t = here->p_atas;
    } else if (v < -kSteer) {
        t = here->p_bawah;
    } else if (h > kSteer) {
        t = here->p_kanan;
    } else if (h < -kSteer) {
        t = here->p_kiri;
    } else {
        steered = false;
    }
    if (!steered) {
        if (jump && here && here->statPoint > 0) {
            enter_level();
        } else if (here && here->masukLevel == Sc_levels_point::kLockedExit &&
                   input().button_down(vocab::input::Jump)) {
            // Jump at a locked exit is refused as Go is, with the sound, once per press.
            play_sfx(*this, soSfx, soBtnBlock);
        }
        return;
    }

    // 3. Walk there, when the network and the finished levels allow it.
    if (t != Sc_levels_point::kNoNeighbour && point(t) && cek_boleh_jalan(lastPos, t)) {
        play_sfx(*this, soSfx, soJalan);
        lastPos = t;
        set_hero_points(t);
    }

    // 4. Jump in the same frame enters the point now targeted.
    Sc_levels_point* now = scLvlPoint.get();
    if (jump && now && now->statPoint > 0) enter_level();
}

bool Sc_hero_maps::cek_boleh_jalan(int c, int t) const {
    const Sc_levels_point* from = point(c);
    const Sc_levels_point* to = point(t);
    if (!to) return false;
    if (!from || from->statPoint != Sc_levels_point::kLevelOpen ||
        to->statPoint > Sc_levels_point::kLevelOpen)
        return true;
    if (to->masukLevel != Sc_levels_point::kPassThrough) return false;
    const Sc_levels_point* beyond = point(to->next_point_from(point_number(posLevelPointsCurrent)));
    return beyond && beyond->statPoint > Sc_levels_point::kLevelOpen;
}

Sc_levels_point* Sc_hero_maps::point(int n) const {
    GameObject* parent = objLevelsPoint.get();
    if (!parent || n < 0) return nullptr;
    GameObject* child = parent->find_child(std::string(vocab::obj::levels_point) + std::to_string(n));
    return child ? child->get_component<Sc_levels_point>() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Entering a level

void Sc_hero_maps::btnGo_clicked() {
    enter_level();
}

void Sc_hero_maps::enter_level() {
    Sc_levels_point* p = scLvlPoint.get();
    if (!p) return;
    // A locked exit refuses; so does any other point that names no level, which would otherwise
    // load a scene such as "w1_-1" and lose the player's place on the map.
    if (p->masukLevel < 1) {
        play_sfx(*this, soSfx, soBtnBlock);
        return;
    }
    play_sfx(*this, soSfx, soHeroMasuk);
    store().set_int(key::world_active, worldActive);
    store().set_int(key::level_active_w(worldActive), p->masukLevel);
    load_scene(vocab::scene::level(worldActive, p->masukLevel));
}

void Sc_hero_maps::back_to_mainmenu() {
    load_scene(vocab::scene::menu_main);
}

// ---------------------------------------------------------------------------------------------
// The rating prompt

void Sc_hero_maps::btnRateYes_clicked() {
    play_sfx(*this, soSfx, soButton);
    app().open_url(project().store_page + app().package_identifier());
    store().set_int(key::sudah_rate, 1);
    invoke(vocab::msg::close_popup_rate, kRateCloseSeconds);
}

void Sc_hero_maps::btnRateNo_clicked() {
    play_sfx(*this, soSfx, soButton);
    show_rate_prompt(false);
}

void Sc_hero_maps::close_popup_rate() {
    show_rate_prompt(false);
}

void Sc_hero_maps::show_rate_prompt(bool shown) {
    if (Canvas* c = cvsRateus_.get()) c->set_enabled(shown);
}

void Sc_hero_maps::reset_level_active() {
    lastPos = 1;
    store().set_int(key::level_active_w(worldActive), 1);
}

STARHOP_BEHAVIOUR(Sc_hero_maps,
                  fields(lastPos, objLevelsPoint, sizeYhero, targetPoint, jalanToPoint, scLvlPoint,
                         speedTransisi, anim, worldActive, levelActive, totalStarCoins, totalScore,
                         totalSquareCoins, lifeHero, posLevelPointsCurrent, joystick, soSuara, soClip, soSfx,
                         soHeroMasuk, soBtnBlock, soJalan, soButton),
                  methods(btnGo_clicked, back_to_mainmenu, btnRateYes_clicked, btnRateNo_clicked,
                          set_hero_points, close_popup_rate, reset_level_active));

}  // namespace starhop::menus
