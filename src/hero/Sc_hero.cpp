#include "hero/Sc_hero.h"

#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "hero/Sc_detect_wall_hero.h"
#include "platform/app_services.h"
#include "platform/frame_time.h"
#include "platform/input.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/reflection.h"
#include "platform/render/camera.h"
#include "platform/store.h"

namespace starhop::hero {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

// Slope rules of the ground ray, degrees: steeper than this starts a slide ...
constexpr float kSlideSlope = 20;
// ... and this flat or flatter counts towards ending one.
constexpr float kFlatGround = 5;
constexpr int kSlideEndFrames = 10;
// A sliding body is heavy, so enemies and crates do not stop it.
constexpr float kSlideMass = 2000;
// Walking dust only puffs at the start of a walk.
constexpr int kDustFrames = 100;
// Down on the stick or keys asks for a slide.
constexpr float kSlideRequest = -0.7f;
constexpr float kDeathSpin = -20;  // degrees per frame
constexpr int kHitWatchdogFrames = 50;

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
constexpr float kWaterMass = 0.1f;
// Seconds.
constexpr float kBackToMapDelay = 1.3f;
constexpr float kGameOverDelay = 1;
constexpr float kTransitionTime = 1.5f;

const Quat kFaceRight = quat_identity();
const Quat kFaceLeft = quat_from_euler({0, 180, 0});

bool is_ground(const GameObject& o) {
    return o.compare_tag(vocab::tag::ground) || o.compare_tag(vocab::tag::movingplatform);
}

bool is_stompable(const GameObject& o) {
    return o.compare_tag(vocab::tag::musuh) || o.compare_tag(vocab::tag::musuh_kuat);
}

// The score label's text may sit directly under the label or deeper in its canvas.
Text* find_text_child(GameObject& root, std::string_view name) {
    if (GameObject* c = root.find_child(name)) return c->get_component<Text>();
    for (GameObject* c : root.transform().children()) {
        if (Text* t = find_text_child(*c, name)) return t;
    }
    return nullptr;
}

// Numbers in the debug log as short as they read: 1, 0.8, 28.5.
std::string number_text(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

void Sc_hero::on_created() {
    anim = CompRef<Animator>(self());
}

void Sc_hero::on_first_frame() {
    // 1. The on-screen joystick, unless the scene named one.
    if (!joystick) {
        if (GameObject* ui = find(vocab::obj::cvs_ui).get()) {
            if (Joystick* j = ui->get_component_in_children<Joystick>()) {
                auto all = j->object().get_components<Joystick>();
                int index = 0;
                while (all[static_cast<size_t>(index)] != j)
                    ++index;
                joystick = CompRef<Joystick>(j->object().ref(), index);
            }
        }
    }
    // 2. A death before any checkpoint respawns at the level start.
    Vec3 p = transform().position();
    posLastCheckPoint = {p.x, p.y};

    // 3. Well-known objects and own components.
    objSoundManager = find(vocab::obj::sound_manager);
    bgRender = CompRef<SpriteRenderer>(find(vocab::obj::bground));
    Vec3 scale = transform().local_scale();
    heroScaleX = scale.x;
    heroScaleY = scale.y;
    newPosYHero = p.y;
    rb = CompRef<RigidBody>(self());
    if (RigidBody* body = rb.get()) DefGravScale = body->gravity_scale();
    scDetectWall = CompRef<Sc_detect_wall_hero>(self());
    spRender = CompRef<SpriteRenderer>(self());
    batasBawah = find(vocab::obj::batas_bawah);
    cvs_ui = find(vocab::obj::cvs_ui);
    if (ObjRef water = find(vocab::obj::water_group)) watergroup = water;
    timeScale = time().time_scale;

    // 4. The sprite mask only shows inside "platform_mask" areas.
    set_sprite_mask(false);

    // 5.
    delayInjak = defDelayInjak;
    send(cvs_ui, vocab::msg::update_darah, darahHero);

    // 6.
    die_line = find(vocab::obj::die_line);
    layerIdxHero = layer_of(vocab::layer::hero);
    layerIdxMusuh = layer_of(vocab::layer::musuh);
    layerIdxMusuhFix = layer_of(vocab::layer::musuhFix);
    layerIdxTrap = layer_of(vocab::layer::trap);

    // 7.
    invulnerability_off();
}

// ---------------------------------------------------------------------------------------------
// The late update

void Sc_hero::on_late_update() {
    // 1. Gate: dead heroes spin and fall; cinematics and a finished level hold the controls.
    if (statMati) {
        transform().rotate({0, 0, kDeathSpin});
        return;
    }
    if (isAnimCinmeatic || levelFinished) return;

    read_input();               // 2.
    walk_animation_and_dust();  // 3.
    face_and_walk();            // 4. and 5.
    jump();                     // 6.
    if (Animator* a = anim.get()) {
        if (RigidBody* body = rb.get()) a->set_float(anim_p::velo_jump, body->velocity().y);  // 7.
    }
    stomp_ray();                      // 8.
    invulnerability_countdown();      // 9.
    stomp_cool_down();                // 10.
    slide();                          // 11.
    fire_button();                    // 12.
    Vec3 p = transform().position();  // 13. the hero is drawn in front of the level
    transform().set_position({p.x, p.y, -1});
    hit_animation_watchdog();  // 14.
}

void Sc_hero::read_input() {
    h = input().axis(vocab::input::Horizontal);
    v = input().axis_raw(vocab::input::Vertical);
    // The touch layout steers with the on-screen joystick. Without one in the scene the keyboard
    // axes still steer, so a level without a HUD stays playable.
    if (app().platform() == Platform::Android) {
        if (Joystick* j = joystick.get()) {
            h = j->horizontal();
            v = j->vertical();
        }
    }
    if (input().key_down(Key::LShift)) statRun = true;
    if (input().key_up(Key::LShift)) statRun = false;
}

void Sc_hero::walk_animation_and_dust() {
    if (h == 0) {
        if (!statRun) set_anim_bool(anim_p::isRun, false);
        set_anim_bool(anim_p::isWalk, false);
        delayDust = 0;
    } else if (anim_bool(anim_p::isSwim)) {
        swim_stroke_check();
    } else {
        delayDust++;
        if (delayDust == 1) {
            if (ParticleSystem* d = dust.get()) d->play();
        }
        if (delayDust >= kDustFrames) {
            if (ParticleSystem* d = dust.get()) d->stop();
        }
        if (statRun) {
            set_anim_bool(anim_p::isRun, true);
        } else {
            set_anim_bool(anim_p::isRun, false);
            set_anim_bool(anim_p::isWalk, true);
        }
    }
}

void Sc_hero::face_and_walk() {
    Sc_detect_wall_hero* sensor = scDetectWall.get();
    SpriteRenderer* bg = bgroundGerak ? bgRender.get() : nullptr;
    if (h > 0) {
        transform().set_rotation(kFaceRight);
        reset_perosot();
        if (sensor && sensor->detect_wall_right()) {
            h = 0;
        } else if (bg) {
            bg->set_texture_offset(bg->texture_offset() + Vec2(speedBg * dt(), 0));
        }
    } else if (h < 0) {
        transform().set_rotation(kFaceLeft);
        reset_perosot();
        if (sensor && sensor->detect_wall_left()) {
            h = 0;
        } else if (bg) {
            bg->set_texture_offset(bg->texture_offset() - Vec2(speedBg * dt(), 0));
        }
    }
    // 5. Any input walks at the full speed, along the facing; the body keeps its vertical speed.
    float step = kecepatan * dt() * std::ceil(std::fabs(h));
    if (step != 0) transform().translate({step, 0, 0}, Space::Self);
}

void Sc_hero::jump() {
    if (anim_bool(anim_p::isSwim)) {
        swim_jump_out();
        return;
    }
    RigidBody* body = rb.get();
    if (detect_ground_below()) {
        set_anim_bool(anim_p::isJump, false);
        set_anim_bool(anim_p::isClimb, false);
        jumpTimeCounter = jumpTime;
        if (input().button_down(vocab::input::Jump) || statJumpButtonUpDown == 1) {
            if (ParticleSystem* d = dust.get()) d->stop();
            if (ParticleSystem* d = dustJump.get()) d->play();
            if (body) body->set_velocity({0, powerLompat});
            set_anim_bool(anim_p::isJump, true);
            isJumping = true;
            if (!anim_bool(anim_p::isSwim)) send_sound(vocab::msg::sfx_jump);
        }
        return;
    }
    set_anim_bool(anim_p::isJump, true);
    if (input().button_up(vocab::input::Jump) || statJumpButtonUpDown == 0) isJumping = false;
    bool held = input().button(vocab::input::Jump) || statJumpButtonHold;
    if (held && jumpTimeCounter > 0 && isJumping) {
        if (body) body->set_velocity({0, powerLompat});
        if (ParticleSystem* d = dustJump.get()) d->play();
        jumpTimeCounter -= dt();
    }
}

bool Sc_hero::detect_ground_below() {
    Vec3 p = transform().position();
    auto hit = raycast({p.x, p.y}, {0, -1}, panjangRay, groundMask.bits);
    if (!hit || !is_ground(*hit->object)) return false;

    // Touching ground ends a stomp chain.
    pointInjak = 0;
    float angle = std::fabs(std::atan2(hit->normal.x, hit->normal.y)) * kRad2Deg;
    angleTanahMiring = angle;
    if (angle > kSlideSlope) {
        statSlide = hit->normal.x > 0 ? 1 : -1;
    } else if (angle <= kFlatGround) {
        delayPerosot += 1;
        if (delayPerosot % kSlideEndFrames == 0) reset_perosot();
    }
    newPosYHero = p.y;
    return true;
}

void Sc_hero::stomp_ray() {
    Vec3 p = transform().position();
    Vec2 origin{p.x - 0.5f, p.y - 0.5f * heroScaleY - 0.05f};
    auto hit = raycast(origin, {1, 0}, panjangRay, musuhMask.bits);
    if (!hit || !is_stompable(*hit->object) || !bolehInjak) return;

    ObjRef enemy = hit->object->ref();
    Vec3 at = hit->object->transform().position();
    send_sound(vocab::msg::sfx_musuhKenaInjak);
    if (RigidBody* body = rb.get()) body->set_velocity({0, powerLompat * lompatAfterInjak});
    if (ParticleSystem* d = dust.get()) d->stop();
    pointInjak += 100;
    show_score_popup(at);
    send(cvs_ui, vocab::msg::update_skor, pointInjak);
    send(enemy, vocab::msg::kena_injak);
    bolehInjak = false;
}

void Sc_hero::show_score_popup(Vec3 at) {
    ObjRef label = spawn(pointMusuhInjak, at, quat_identity());
    GameObject* o = label.get();
    if (!o) return;
    if (Text* t = find_text_child(*o, vocab::obj::txtPointEnemy)) t->set_text(std::to_string(pointInjak));
}

void Sc_hero::stomp_cool_down() {
    if (bolehInjak) return;
    delayInjak--;
    if (delayInjak <= 0) {
        bolehInjak = true;
        delayInjak = defDelayInjak;
    }
}

void Sc_hero::slide() {
    if (!(v < kSlideRequest || heroSliding)) return;
    if (!heroSliding) {
        heroSliding = true;
        delayPerosot = 0;
    }
    if (statSlide == 0) return;
    transform().set_rotation(statSlide == 1 ? kFaceRight : kFaceLeft);
    if (!statSfxPersot) {
        send_sound(vocab::msg::sfx_sliding);
        statSfxPersot = true;
    }
    set_anim_bool(anim_p::isSlide, true);
    if (CapsuleCollider* c = colBigFriction.get()) c->set_enabled(false);
    if (CapsuleCollider* c = colLowFriction.get()) c->set_enabled(true);
    if (RigidBody* body = rb.get()) body->set_mass(kSlideMass);
}

void Sc_hero::reset_perosot() {
    // Slides neither start nor end in water.
    if (anim_bool(anim_p::isSwim)) return;
    statSlide = 0;
    set_anim_bool(anim_p::isSlide, false);
    statSfxPersot = false;
    heroSliding = false;
    if (CapsuleCollider* c = colBigFriction.get()) c->set_enabled(true);
    if (CapsuleCollider* c = colLowFriction.get()) c->set_enabled(false);
    delayPerosot = 0;
    if (RigidBody* body = rb.get()) body->set_mass(defMassHero);
}

void Sc_hero::hit_animation_watchdog() {
    if (!anim_bool(anim_p::isHit)) return;
    delayForceIsHit--;
    if (delayForceIsHit <= 0) {
        set_anim_bool(anim_p::isHit, false);
        delayForceIsHit = kHitWatchdogFrames;
    }
}

// ---------------------------------------------------------------------------------------------
// Contacts

void Sc_hero::on_contact_begin(const Collision& c) {
    if (!c.other) return;
    if (c.other->compare_tag(vocab::tag::musuh) && anim_bool(anim_p::isSlide)) {
        send_sound(vocab::msg::sfx_musuhKenaInjak);
        send(c.other, vocab::msg::mati_mental);
    }
    if (c.other->name() == vocab::obj::die_line) touched_die_line();
}

void Sc_hero::on_overlap_begin(Collider& other) {
    GameObject& o = other.object();
    if (o.compare_tag(vocab::tag::platform_mask)) set_sprite_mask(true);
    if (o.name() == vocab::obj::water_group) water_overlap_begin();
}

void Sc_hero::on_overlap_continue(Collider& other) {
    if (other.object().name() == vocab::obj::water_group) water_overlap_continue();
}

void Sc_hero::on_overlap_end(Collider& other) {
    GameObject& o = other.object();
    if (o.compare_tag(vocab::tag::platform_mask)) set_sprite_mask(false);
    if (o.name() == vocab::obj::water_group) water_overlap_end();
}

// ---------------------------------------------------------------------------------------------
// Messages and buttons

void Sc_hero::setAnimCinematic(bool on) {
    isAnimCinmeatic = on;
}

void Sc_hero::setAnimSpeed(bool running) {
    if (Animator* a = anim.get()) a->set_speed(running ? 1.0f : 0.0f);
}

void Sc_hero::forceStopDust() {
    if (ParticleSystem* d = dust.get()) d->stop();
    if (ParticleSystem* d = dustJump.get()) d->stop();
}

// The walls already stop the walk through the sensor queries; the message is for enemies.
void Sc_hero::sentuh_tembok() {}

void Sc_hero::btnJumpJoystick_down() {
    statJumpButtonUpDown = 1;
    statJumpButtonHold = true;
    if (anim_bool(anim_p::isSwim)) {
        send_sound(vocab::msg::sfx_swimUp);
        delaySFXswim = 20;
    }
}

void Sc_hero::btnJumpJoystick_up() {
    statJumpButtonUpDown = 0;
    statJumpButtonHold = false;
}

void Sc_hero::btnFireJoystick_down() {
    statFireButtonDown = true;
}

void Sc_hero::btnFireJoystick_up() {
    statFireButtonDown = false;
}

// ---------------------------------------------------------------------------------------------
// Helpers

void Sc_hero::set_sprite_mask(bool shown) {
    if (GameObject* mask = object().find_child(vocab::obj::sprite_mask)) mask->set_active(shown);
}

bool Sc_hero::anim_bool(const char* name) const {
    Animator* a = anim.get();
    return a && a->get_bool(name);
}

void Sc_hero::set_anim_bool(const char* name, bool on) {
    if (Animator* a = anim.get()) a->set_bool(name, on);
}

void Sc_hero::send_sound(Name cue) {
    send(objSoundManager, cue);
}

// ---------------------------------------------------------------------------------------------
// Damage and respawn

void Sc_hero::invulnerability_off() {
    for (int other : {layerIdxMusuh, layerIdxMusuhFix, layerIdxTrap})
        set_layers_collide(layerIdxHero, other, true);
    set_damage_alpha(kAlphaVulnerable);
}

void Sc_hero::invulnerability_on() {
    for (int other : {layerIdxMusuh, layerIdxMusuhFix, layerIdxTrap})
        set_layers_collide(layerIdxHero, other, false);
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
        selesai_kena_musuh();
    }
}

void Sc_hero::selesai_kena_musuh() {
    set_anim_bool(anim_p::isHit, false);
    invulnerability_off();
}

void Sc_hero::hero_get_hit(int damage) {
    // The hit sounds play even when the hit takes nothing.
    send_sound(vocab::msg::sfx_kenaMusuh);
    send_sound(vocab::msg::sfx_voiceKenaMusuh);
    log("HERO GET HIT::::" + std::to_string(darahHero) + " :: Efek kena:" + std::to_string(damage) +
        " alpha: " + number_text(damage_alpha()));
    if (!(damage_alpha() > kTakesHealthAbove)) return;

    delayGetHit = kHitFrames;
    darahHero -= damage;
    set_anim_bool(anim_p::isHit, true);
    invulnerability_on();
    set_damage_alpha(kAlphaHit);
    send(cvs_ui, vocab::msg::update_darah, darahHero);
    if (darahHero <= 0) hero_mati();
}

void Sc_hero::directional_hit(int damage, const char* word, Vec2 knock) {
    // A sliding hero ploughs through: no sound, no damage, no knock-back.
    if (anim_bool(anim_p::isSlide)) return;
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
    invulnerability_on();
    if (RigidBody* body = rb.get()) body->set_type(BodyType::Kinematic);
}

void Sc_hero::update_pos_checkpoint(Vec2 point) {
    posLastCheckPoint = point;
    log("Called update_pos_checkpoint: (" + number_text(point.x) + ", " + number_text(point.y) + ")");
}

void Sc_hero::isi_boss_checkpoint(ObjRef boss) {
    checkpointBoss = boss;
}

void Sc_hero::checkpoint_in_water() {
    statCheckpointInWater = true;
    if (RigidBody* body = rb.get()) body->set_mass(kWaterMass);
    set_anim_bool(anim_p::isSwim, true);
    if (Animator* a = anim.get()) a->play(anim_p::hero_swim);
}

void Sc_hero::touched_die_line() {
    log("Hero Mati Jatuh!!!");
    hero_mati();
}

void Sc_hero::hero_mati() {
    if (statMati) return;
    log("Suara SFX Hero Mati");
    send_sound(vocab::msg::sfx_heroMati);
    statMati = true;
    set_anim_bool(anim_p::isDie, true);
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

void Sc_hero::tampil_scene_gameover() {
    load_scene(vocab::scene::menu_gameover);
}

void Sc_hero::restart_from_checkpoint() {
    // 1. A short overlay hides the jump to the checkpoint.
    ObjRef overlay = spawn(cvsTransisi, {0, 0, 0}, quat_identity());
    destroy(overlay, kTransitionTime);
    // 2.
    statMati = false;
    set_anim_bool(anim_p::isDie, false);
    set_anim_bool(anim_p::isSwim, false);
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
    // 10.
    transform().set_position({posLastCheckPoint.x, posLastCheckPoint.y, 0});
    // 11. The camera waited where the hero died.
    if (Camera* cam = main_camera()) {
        Vec3 p = transform().position();
        cam->transform().set_position({p.x, p.y, 0});
    }
    // 12. A boss checkpoint starts the fight afresh.
    if (checkpointBoss) {
        send(checkpointBoss, vocab::msg::reset_boss);
        set_anim_bool(anim_p::isSwim, false);
        if (ObjRef door = find(vocab::obj::boss_door_parent)) send(door, vocab::msg::reset_door);
    }
    // 13. Under water: swimming, and the water puts itself back.
    if (statCheckpointInWater) {
        set_anim_bool(anim_p::isSwim, true);
        set_anim_bool(anim_p::isJump, false);
        statJumpButtonUpDown = 0;
        statJumpButtonHold = false;
        if (a) a->play(anim_p::hero_swim);
        send(watergroup, vocab::msg::checkpoint_dalam_air);
    }
}

// ---------------------------------------------------------------------------------------------
// Swimming

void Sc_hero::swim_stroke_check() {
    // Filled in with the swimming work: the stroke animation and its splash.
}

void Sc_hero::swim_jump_out() {
    // Filled in with the swimming work: the leap out of the water at the surface.
}

void Sc_hero::water_overlap_begin() {
    // Filled in with the swimming work: entering the water.
}

void Sc_hero::water_overlap_continue() {
    // Filled in with the swimming work: swimming while inside.
}

void Sc_hero::water_overlap_end() {
    // Filled in with the swimming work: leaving the water.
}

// ---------------------------------------------------------------------------------------------
// Shooting

void Sc_hero::fire_button() {
    // Filled in with the shooting work: one star bullet per press of the on-screen fire button.
}

}  // namespace starhop::hero

using starhop::hero::Sc_hero;

// Before the camera, which follows where the hero has just moved.
STARHOP_BEHAVIOUR(Sc_hero, order(-100),
                  fields(anim, kecepatan, powerLompat, dust, dustJump, waterSplash, waterSplack,
                         lompatAfterInjak, bgRender, speedBg, heroScaleX, heroScaleY, rb, colBigFriction,
                         colLowFriction, groundMask, musuhMask, isInjakTanah, DefGravScale, statRun, h, v,
                         scDetectWall, panjangRay, darahHero, delayGetHit, spRender, pointMusuhInjak,
                         pointInjak, delayInjak, defDelayInjak, bolehInjak, batasBawah, newPosYHero,
                         bgroundGerak, delayDust, statMati, isAnimCinmeatic, levelFinished, statSlide,
                         heroSliding, angleTanahMiring, delayPerosot, topWaterSurface, cvs_ui, watergroup,
                         die_line, fireball, objFireBall, activeFireBall, isRenangBawah, bulletStar, jumpTime,
                         jumpTimeCounter, isJumping, layerIdxHero, layerIdxMusuh, layerIdxMusuhFix,
                         layerIdxTrap, timeScale, delayForceIsHit, joystick, statJumpButtonUpDown,
                         statJumpButtonHold, statFireButtonDown, objSoundManager, statSfxPersot, delaySFXswim,
                         posLastCheckPoint, cvsTransisi, checkpointBoss, statCheckpointInWater),
                  methods(setAnimCinematic, setAnimSpeed, forceStopDust, sentuh_tembok, hero_get_hit,
                          hero_get_hit_left, hero_get_hit_right, hero_get_hit_down, hero_kebal_aktif,
                          hero_kebal_nonaktif, hero_kejepit_ground, tambah_darah, level_finished,
                          update_pos_checkpoint, isi_boss_checkpoint, checkpoint_in_water,
                          restart_from_checkpoint, cancel_ads_rewards, selesai_kena_musuh, hero_mati,
                          back_to_worldmap, tampil_scene_gameover, btnJumpJoystick_down, btnJumpJoystick_up,
                          btnFireJoystick_down, btnFireJoystick_up));
