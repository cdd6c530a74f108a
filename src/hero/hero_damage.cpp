#include <sstream>
#include <string>

#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "hero/Sc_hero.h"
#include "hero/hero_damage.h"
#include "hero/hero_movement.h"
#include "platform/app_services.h"
#include "platform/reflection.h"
#include "platform/render/camera.h"
#include "platform/store.h"

namespace starhop::hero {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

// The damage state, kept in the sprite's material alpha and compared exactly.
constexpr float kAlphaVulnerable = 1;
constexpr float kAlphaKebal = 0.8f;  // invulnerable until told otherwise (doors, the finish)
constexpr float kAlphaHit = 0.5f;    // invulnerable for delayGetHit frames after a hit
constexpr float kAlphaDead = 0.4f;
constexpr float kTakesHealthAbove = 0.9f;
constexpr int kHitFrames = 100;
constexpr int kStartHealth = 3;
constexpr int kCrushDamage = 10;
constexpr float kKnockBack = 10;  // units per second
constexpr float kDeathLeap = 25;  // units per second, up, before the fall out of the level
// Seconds.
constexpr float kBackToMapDelay = 1.3f;
constexpr float kGameOverDelay = 1;
constexpr float kFallToMapDelay = 1;
constexpr float kTransitionTime = 1.5f;

// Numbers in the debug log as short as they read: 1, 0.8, 28.5.
std::string number_text(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Invulnerability and the damage state

void Sc_hero::invulnerability_off() {
    if (rules().invulnerableLayers) {
        for (int other : {layerIdxMusuh, layerIdxMusuhFix, layerIdxTrap})
            set_layers_collide(layerIdxHero, other, true);
    }
    set_damage_alpha(kAlphaVulnerable);
}

void Sc_hero::invulnerability_on() {
    if (rules().invulnerableLayers) {
        for (int other : {layerIdxMusuh, layerIdxMusuhFix, layerIdxTrap})
            set_layers_collide(layerIdxHero, other, false);
    }
    set_damage_alpha(kAlphaKebal);
}

float Sc_hero::damage_alpha() const {
    if (SpriteRenderer* s = spRender.get()) return s->material_color().a;
    return alphaWithoutSprite_;
}

void Sc_hero::set_damage_alpha(float a) {
    alphaWithoutSprite_ = a;
    if (SpriteRenderer* s = spRender.get()) {
        Color c = s->material_color();
        c.a = a;
        s->set_material_color(c);
    }
}

void Sc_hero::invulnerability_countdown() {
    // Only the interval after a hit counts down; the door's and the finish's invulnerability (0.8)
    // lasts until it is switched off.
    if (damage_alpha() != kAlphaHit) return;
    delayGetHit--;
    if (delayGetHit <= 0) {
        set_damage_alpha(kAlphaVulnerable);
        // The lighter controllers leave the hit pose to the hit animation's own event.
        if (rules().hitPoseEndsItself) selesai_kena_musuh();
    }
}

void Sc_hero::selesai_kena_musuh() {
    set_anim_bool(anim, anim_p::isHit, false);
    invulnerability_off();
}

// ---------------------------------------------------------------------------------------------
// Hits

void Sc_hero::hero_get_hit(int damage) {
    // The hit sounds play even when the hit takes nothing.
    send_sound(vocab::msg::sfx_kenaMusuh);
    send_sound(vocab::msg::sfx_voiceKenaMusuh);
    log("HERO GET HIT::::" + std::to_string(darahHero) + " :: Efek kena:" + std::to_string(damage) +
        " alpha: " + number_text(damage_alpha()));
    if (!(damage_alpha() > kTakesHealthAbove)) return;

    delayGetHit = kHitFrames;
    // The lighter controllers count hits, not damage.
    darahHero -= rules().hitTakesDamage ? damage : 1;
    set_anim_bool(anim, anim_p::isHit, true);
    invulnerability_on();
    set_damage_alpha(kAlphaHit);
    if (rules().hudHealth) send(cvs_ui, vocab::msg::update_darah, darahHero);
    if (darahHero > 0) return;
    if (rules().diesOfHealth) {
        hero_mati();
    } else {
        log("Hero Die");
    }
}

void Sc_hero::directional_hit(int damage, const char* word, Vec2 knock) {
    // A sliding hero ploughs through: no sound, no damage, no knock-back.
    if (rules().slideIgnoresSideHits && anim_bool(anim, anim_p::isSlide)) return;
    log(std::string("Hero Get Hit ") + word + " : " + std::to_string(damage));
    hero_get_hit(damage);
    // Also while invulnerable: the hazard still pushes the hero away.
    if (darahHero > 0) {
        if (RigidBody* body = rb.get()) body->set_velocity(knock);
    }
}

void Sc_hero::hero_get_hit_left(int damage) {
    directional_hit(damage, "LEFT", {-kKnockBack, 0});
}

void Sc_hero::hero_get_hit_right(int damage) {
    directional_hit(damage, "RIGHT", {kKnockBack, 0});
}

void Sc_hero::hero_get_hit_down(int damage) {
    directional_hit(damage, "BOTTOM", {0, -kKnockBack});
}

void Sc_hero::hero_kebal_aktif() {
    invulnerability_on();
}

void Sc_hero::hero_kebal_nonaktif() {
    invulnerability_off();
}

void Sc_hero::hero_kejepit_ground() {
    log("HERO KEJEPIT");
    darahHero -= kCrushDamage;
    send(cvs_ui, vocab::msg::update_darah, darahHero);
    hero_mati();
}

void Sc_hero::tambah_darah(int n) {
    darahHero += n;
    send(cvs_ui, vocab::msg::update_darah, darahHero);
}

void Sc_hero::level_finished() {
    levelFinished = true;
    if (rules().finishInvulnerable) invulnerability_on();
    if (RigidBody* body = rb.get()) body->set_type(BodyType::Kinematic);
}

// ---------------------------------------------------------------------------------------------
// Checkpoints

void Sc_hero::update_pos_checkpoint(Vec2 point) {
    posLastCheckPoint = point;
    log("Called update_pos_checkpoint: (" + number_text(point.x) + ", " + number_text(point.y) + ")");
}

void Sc_hero::isi_boss_checkpoint(ObjRef boss) {
    checkpointBoss = boss;
}

void Sc_hero::checkpoint_in_water() {
    statCheckpointInWater = true;
    if (RigidBody* body = rb.get()) body->set_mass(HeroSwim::kWaterMass);
    set_anim_bool(anim, anim_p::isSwim, true);
    if (Animator* a = anim.get()) a->play(anim_p::hero_swim);
}

// ---------------------------------------------------------------------------------------------
// Death and its way out

void Sc_hero::touched_die_line() {
    switch (rules().fallOut) {
        case FallOut::DieLine:
            log("Hero Mati Jatuh!!!");
            hero_mati();
            return;
        case FallOut::DieLineToWorldMap:
            // A life is taken and play goes back to the map, even from the last life.
            if (statMati) return;
            log("Hero Mati Jatuh!!!");
            statMati = true;
            set_anim_bool(anim, anim_p::isDie, true);
            send(cvs_ui, vocab::msg::update_hero_life, -1);
            send(cvs_ui, vocab::msg::save_squarecoins_lifehero, -1);
            invoke(vocab::msg::tampil_worldmap, kFallToMapDelay);
            return;
        case FallOut::BelowBottomBound:
            return;
    }
}

void Sc_hero::check_fall_below_bottom() {
    if (rules().fallOut != FallOut::BelowBottomBound || statMati) return;
    const GameObject* bottom = batasBawah.get();
    if (!bottom || transform().position().y >= bottom->transform().position().y) return;
    log("Hero Mati Jatuh!!!");
    statMati = true;
}

void Sc_hero::hero_mati() {
    if (statMati) return;
    log("Suara SFX Hero Mati");
    send_sound(vocab::msg::sfx_heroMati);
    statMati = true;
    set_anim_bool(anim, anim_p::isDie, true);
    set_damage_alpha(kAlphaDead);
    // The hero falls out of the level through everything: the normal capsule goes, and so does the
    // sliding one when the hero dies mid-slide.
    if (CapsuleCollider* c = object().get_component<CapsuleCollider>()) c->set_enabled(false);
    if (CapsuleCollider* c = colLowFriction.get()) c->set_enabled(false);
    if (RigidBody* body = rb.get()) body->set_velocity({0, kDeathLeap});

    // The HUD stores the lost life at once.
    send(cvs_ui, vocab::msg::update_hero_life, -1);
    if (app().network_reachable()) {
        if (store().get_int(vocab::key::life_hero) != 0) {
            if (show_continue_dialog()) return;
            // Without a dialog nobody could answer it: leave the way an offline death does.
            log("No continue dialog (" + std::string(vocab::obj::Cvs_rewardads) +
                ") in this scene: back to the world map");
            send(cvs_ui, vocab::msg::save_squarecoins_lifehero, -1);
            invoke(vocab::msg::back_to_worldmap, kBackToMapDelay);
            return;
        }
        invoke(vocab::msg::tampil_scene_gameover, kGameOverDelay);
        return;
    }
    send(cvs_ui, vocab::msg::save_squarecoins_lifehero, -1);
    invoke(vocab::msg::back_to_worldmap, kBackToMapDelay);
}

bool Sc_hero::show_continue_dialog() {
    GameObject* dialog = find(vocab::obj::Cvs_rewardads).get();
    Canvas* canvas = dialog ? dialog->get_component<Canvas>() : nullptr;
    if (!canvas) return false;
    canvas->set_enabled(true);
    return true;
}

void Sc_hero::cancel_ads_rewards() {
    send(cvs_ui, vocab::msg::save_squarecoins_lifehero, -1);
    invoke(vocab::msg::back_to_worldmap, kBackToMapDelay);
}

void Sc_hero::back_to_worldmap() {
    if (store().get_int(vocab::key::life_hero) == 0) {
        invoke(vocab::msg::tampil_scene_gameover, kGameOverDelay);
        return;
    }
    std::string map = vocab::scene::world_map(store().get_int(vocab::key::world_active));
    log("Back To World Level: " + map);
    load_scene(map);
}

void Sc_hero::tampil_worldmap() {
    std::string map = vocab::scene::world_map(store().get_int(vocab::key::world_active));
    log("Back To World Level: " + map);
    load_scene(map);
}

void Sc_hero::tampil_scene_gameover() {
    load_scene(vocab::scene::menu_gameover);
}

// ---------------------------------------------------------------------------------------------
// Respawn

void Sc_hero::restart_from_checkpoint() {
    // 1. A short overlay hides the jump to the checkpoint.
    ObjRef overlay = spawn(cvsTransisi, {0, 0, 0}, quat_identity());
    destroy(overlay, kTransitionTime);
    // 2.
    statMati = false;
    set_anim_bool(anim, anim_p::isDie, false);
    set_anim_bool(anim, anim_p::isSwim, false);
    Animator* a = anim.get();
    if (a) a->play(anim_p::dog_idle);
    // 3.
    set_damage_alpha(kAlphaVulnerable);
    if (CapsuleCollider* c = object().get_component<CapsuleCollider>()) c->set_enabled(true);
    // 4.
    darahHero = kStartHealth;
    send(cvs_ui, vocab::msg::update_darah, darahHero);
    // 5.
    invulnerability_off();
    // 6. Facing right.
    transform().set_rotation(kFaceRight);
    // 7. The rewarded ad hid the HUD.
    if (GameObject* ui = cvs_ui.get()) {
        if (Canvas* c = ui->get_component<Canvas>()) c->set_enabled(true);
    }
    // 8.
    RigidBody* body = rb.get();
    if (body) body->set_velocity({0, 0});
    // 9.
    send_sound(vocab::msg::play_music);
    // 10. Set down by whatever carried it (the platform it died on), so nothing moves it from there.
    transform().set_parent(nullptr);
    transform().set_position({posLastCheckPoint.x, posLastCheckPoint.y, 0});
    // 11. The camera waited where the hero died.
    if (Camera* cam = main_camera()) {
        Vec3 p = transform().position();
        cam->transform().set_position({p.x, p.y, 0});
        // An auto-scroll's death line waited where it caught the hero, maybe just under the checkpoint.
        send(&cam->object(), vocab::msg::place_scroll_bounds);
    }
    // 12. A boss checkpoint starts the fight afresh.
    if (checkpointBoss) {
        send(checkpointBoss, vocab::msg::reset_boss);
        set_anim_bool(anim, anim_p::isSwim, false);
        if (ObjRef door = find(vocab::obj::boss_door_parent)) send(door, vocab::msg::reset_door);
    }
    // 13. Under water: swimming, and the water puts itself back.
    if (statCheckpointInWater) {
        set_anim_bool(anim, anim_p::isSwim, true);
        set_anim_bool(anim, anim_p::isJump, false);
        statJumpButtonUpDown = 0;
        statJumpButtonHold = false;
        if (a) a->play(anim_p::hero_swim);
        send(watergroup, vocab::msg::checkpoint_dalam_air);
    }
}

STARHOP_PART(Sc_hero, register_hero_damage,
             methods(hero_get_hit, hero_get_hit_left, hero_get_hit_right, hero_get_hit_down, hero_kebal_aktif,
                     hero_kebal_nonaktif, hero_kejepit_ground, tambah_darah, level_finished,
                     update_pos_checkpoint, isi_boss_checkpoint, checkpoint_in_water, restart_from_checkpoint,
                     cancel_ads_rewards, selesai_kena_musuh, hero_mati, back_to_worldmap,
                     tampil_scene_gameover));

}  // namespace starhop::hero
