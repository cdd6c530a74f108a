#include <cmath>
#include <string>
#include <string_view>

#include "frame/vocabulary.h"
#include "hero/Sc_detect_wall_hero.h"
#include "hero/Sc_hero.h"
#include "hero/hero_movement.h"
#include "platform/app_services.h"
#include "platform/input.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/reflection.h"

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
constexpr int kHitWatchdogFrames = 50;
// The corner rays: a quarter unit either side of the centre, down to 0.05 under the feet (which are
// half a unit below the centre). The capsule's round bottom (radius 0.35) rests on a corner held by
// friction up to about 0.19 from its centre on ordinary ground (friction 1 against 0.4), 0.25 on the
// grippiest (1 against 1, 45 degrees).
constexpr float kFootReach = 0.25f;
constexpr float kFootRayLength = 0.55f;
// A hero rising past a corner does not stand on it.
constexpr float kRestingSpeed = 0.1f;
// A contact whose normal is this near the horizontal (within about 25 degrees) is a wall at the
// capsule's side; ramps and the corners a walk steps over touch it lower down, more steeply.
constexpr float kWallNormal = 0.9f;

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

}  // namespace

// ---------------------------------------------------------------------------------------------
// The late update's steps

void Sc_hero::read_input() {
    h = input().axis(vocab::input::Horizontal);
    v = input().axis_raw(vocab::input::Vertical);
    // The touch layout steers with the on-screen joystick. Without one in the scene the keyboard
    // axes still steer, so a level without a HUD stays playable.
    if (rules().onScreenControls && app().platform() == Platform::Android) {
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
        if (!statRun) set_anim_bool(anim, anim_p::isRun, false);
        set_anim_bool(anim, anim_p::isWalk, false);
        delayDust = 0;
    } else if (anim_bool(anim, anim_p::isSwim)) {
        swimming.stroke_check(*this);
    } else {
        delayDust++;
        if (delayDust == 1 && rules().dust) {
            if (ParticleSystem* d = dust.get()) d->play();
        }
        if (delayDust >= kDustFrames) {
            if (ParticleSystem* d = dust.get()) d->stop();
        }
        if (statRun) {
            set_anim_bool(anim, anim_p::isRun, true);
        } else {
            set_anim_bool(anim, anim_p::isRun, false);
            set_anim_bool(anim, anim_p::isWalk, true);
        }
    }
}

void Sc_hero::face_and_walk() {
    Sc_detect_wall_hero* sensor = scDetectWall.get();
    SpriteRenderer* bg = bgroundGerak ? bgRender.get() : nullptr;
    if (h > 0) {
        transform().set_rotation(kFaceRight);
        reset_perosot();
        if (wallAtRight_ || (sensor && sensor->detect_wall_right())) {
            h = 0;
        } else if (bg) {
            bg->set_texture_offset(bg->texture_offset() + Vec2(speedBg * dt(), 0));
        }
    } else if (h < 0) {
        transform().set_rotation(kFaceLeft);
        reset_perosot();
        if (wallAtLeft_ || (sensor && sensor->detect_wall_left())) {
            h = 0;
        } else if (bg) {
            bg->set_texture_offset(bg->texture_offset() - Vec2(speedBg * dt(), 0));
        }
    }
    // 5. Any input walks at the full speed, along the facing; the body keeps its vertical speed. The
    // lighter controllers walk slower with a lighter push.
    float push = rules().fullSpeedWalk ? std::ceil(std::fabs(h)) : std::fabs(h);
    float step = kecepatan * dt() * push;
    if (step != 0) transform().translate({step, 0, 0}, Space::Self);
}

void Sc_hero::jump() {
    if (anim_bool(anim, anim_p::isSwim)) {
        swimming.jump_out(*this);
        return;
    }
    RigidBody* body = rb.get();
    if (detect_ground_below()) {
        set_anim_bool(anim, anim_p::isJump, false);
        set_anim_bool(anim, anim_p::isClimb, false);
        jumpTimeCounter = jumpTime;
        if (jump_pressed()) {
            if (ParticleSystem* d = dust.get()) d->stop();
            if (ParticleSystem* d = dustJump.get(); d && rules().dust) d->play();
            if (body) body->set_velocity({0, powerLompat});
            set_anim_bool(anim, anim_p::isJump, true);
            isJumping = true;
            if (!anim_bool(anim, anim_p::isSwim)) send_sound(vocab::msg::sfx_jump);
        }
        return;
    }
    set_anim_bool(anim, anim_p::isJump, true);
    if (!rules().jumpHold) return;
    if (input().button_up(vocab::input::Jump) || statJumpButtonUpDown == 0) isJumping = false;
    bool held = input().button(vocab::input::Jump) || statJumpButtonHold;
    if (held && jumpTimeCounter > 0 && isJumping) {
        if (body) body->set_velocity({0, powerLompat});
        if (ParticleSystem* d = dustJump.get()) d->play();
        jumpTimeCounter -= dt();
    }
}

bool Sc_hero::jump_pressed() const {
    switch (rules().jumpControl) {
        case JumpControl::JumpButtonOrOnScreen:
            return input().button_down(vocab::input::Jump) || statJumpButtonUpDown == 1;
        case JumpControl::JumpButton:
            return input().button_down(vocab::input::Jump);
        case JumpControl::SpaceKey:
            return input().key_down(Key::Space);
    }
    return false;
}

bool Sc_hero::detect_ground_below() {
    Vec3 p = transform().position();
    auto hit = raycast({p.x, p.y}, {0, -1}, panjangRay, groundMask.bits);
    if (!hit || !is_ground(*hit->object)) hit = corner_under_feet(p);
    if (!hit) return false;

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

// The capsule's round bottom rests on a corner held by its friction while the centre's ray passes
// beside it (the centre up to about a quarter unit past a ledge's edge). Standing there is standing:
// the hero can jump off it instead of hanging in the falling pose, unable to jump.
std::optional<RayHit> Sc_hero::corner_under_feet(Vec3 at) const {
    const RigidBody* body = rb.get();
    if (body && body->velocity().y > kRestingSpeed) return std::nullopt;
    for (float side : {-kFootReach, kFootReach}) {
        auto foot = raycast({at.x + side, at.y}, {0, -1}, kFootRayLength, groundMask.bits);
        if (foot && is_ground(*foot->object)) return foot;
    }
    return std::nullopt;
}

// The walk moves the transform, so walking into a wall presses the capsule into it every frame. The
// front ray, at the centre's height, misses a wall whose top corner is a little lower, beside the
// capsule's round bottom; pushed there, the hero was lifted as much as it fell and hung in the air.
// A wall the capsule touches stops the walk like one the ray sees.
void Sc_hero::note_wall_contact(const Collision& c) {
    if (!c.other->compare_tag(vocab::tag::ground) && !c.other->compare_tag(vocab::tag::musuh_kuat)) return;
    for (const ContactPoint& k : c.contacts) {
        if (k.normal.x > kWallNormal) wallAtRight_ = true;
        if (k.normal.x < -kWallNormal) wallAtLeft_ = true;
    }
}

void Sc_hero::stomp_ray() {
    if (!bolehInjak) return;
    Vec3 p = transform().position();
    Vec2 origin{p.x - 0.5f, p.y - 0.5f * heroScaleY - 0.05f};
    // The nearest enemy under the feet. Hazards on "trap" that are no enemies (spike and chain balls,
    // drills, crushers, ice spikes) share the ray's layers with the rolling stone: the ray looks
    // through them, so such a hazard in front of an enemy never hides it. Anything else that is no
    // enemy still ends the search, as the nearest hit always did.
    GameObject* found = nullptr;
    for (const RayHit& hit : raycast_all(origin, {1, 0}, panjangRay, musuhMask.bits)) {
        if (is_stompable(*hit.object)) {
            found = hit.object;
            break;
        }
        if (hit.object->layer() != layerIdxTrap) break;
    }
    if (!found) return;

    ObjRef enemy = found->ref();
    Vec3 at = found->transform().position();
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
    if (!rules().slides || !(v < rules().slideRequest || heroSliding)) return;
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
    set_anim_bool(anim, anim_p::isSlide, true);
    if (CapsuleCollider* c = colBigFriction.get()) c->set_enabled(false);
    if (CapsuleCollider* c = colLowFriction.get()) c->set_enabled(true);
    if (RigidBody* body = rb.get()) body->set_mass(kSlideMass);
}

void Sc_hero::reset_perosot() {
    // Slides neither start nor end in water.
    if (anim_bool(anim, anim_p::isSwim)) return;
    statSlide = 0;
    set_anim_bool(anim, anim_p::isSlide, false);
    statSfxPersot = false;
    heroSliding = false;
    if (CapsuleCollider* c = colBigFriction.get()) c->set_enabled(true);
    if (CapsuleCollider* c = colLowFriction.get()) c->set_enabled(false);
    delayPerosot = 0;
    if (RigidBody* body = rb.get()) body->set_mass(defMassHero);
}

void Sc_hero::hit_animation_watchdog() {
    if (!rules().hitPoseEndsItself || !anim_bool(anim, anim_p::isHit)) return;
    delayForceIsHit--;
    if (delayForceIsHit <= 0) {
        set_anim_bool(anim, anim_p::isHit, false);
        delayForceIsHit = kHitWatchdogFrames;
    }
}

// ---------------------------------------------------------------------------------------------
// Messages and the on-screen jump button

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
    if (anim_bool(anim, anim_p::isSwim)) {
        send_sound(vocab::msg::sfx_swimUp);
        delaySFXswim = 20;
    }
}

void Sc_hero::btnJumpJoystick_up() {
    statJumpButtonUpDown = 0;
    statJumpButtonHold = false;
}

STARHOP_PART(Sc_hero, register_hero_movement,
             methods(setAnimCinematic, setAnimSpeed, forceStopDust, sentuh_tembok, btnJumpJoystick_down,
                     btnJumpJoystick_up));

}  // namespace starhop::hero
