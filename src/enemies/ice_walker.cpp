/*
 * Steps shared by enemies that patrol, blink after a hit, die by stomps and revive, or are flung
 * away by a shot. The functions keep no state: the caller passes in its hit points, blink counter
 * and state word, and the sprite's alpha doubles as the damage gate. take_hit lowers that alpha
 * and starts the counter, and blink_tick has to run each frame afterwards to open the gate again.
 */
#include "enemies/ice_walker.h"

#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

constexpr float kHideAfterStomp = 0.4f;
constexpr float kHideAfterShot = 2;
const Vec2 kShotLeap{0, 8};
// The bullet flies along its own up axis: a quarter turn on from the facing points it ahead.
constexpr float kShotTurn = 90;

}  // namespace

void patrol_walk(Behaviour& b, Transform& mover, CompRef<Animator> anim, bool stay, float speed,
                 float& arahRay) {
    set_anim_bool(anim, anim_p::isWalk, !stay);
    if (!stay) walk(mover, speed, b.dt());
    arahRay = arah_ray_from_facing(arahRay, mover);
}

void blink_tick(const EnemyBody& parts, int& delayInjak) {
    if (!blinking(parts.sprite.get())) return;
    if (counted_down(delayInjak)) parts.set_alpha(kAlphaNormal);
}

bool take_hit(const EnemyBody& parts, int& darah, int& delayInjak, int blinkFrames, std::string& stat) {
    if (!open_to_damage(parts.sprite.get())) return false;
    darah -= 1;
    // Paired with the lowered alpha below: further stomps are refused until blink_tick has run
    // this counter down.
    delayInjak = blinkFrames;
    parts.set_alpha(kAlphaStomped);
    stat = kStatFire;
    return true;
}

void die_stomped(Behaviour& b, const EnemyBody& parts, CompRef<Animator> anim, PendingHides& hides) {
    set_anim_bool(anim, anim_p::isDie, true);
    parts.collider_on(false);
    // With its collider off a dynamic body would drop through the floor, so it is made kinematic.
    parts.set_kinematic(true);
    hides.schedule(b, kHideAfterStomp);
}

void fling_shot(Behaviour& b, const EnemyBody& parts, PendingHides& hides) {
    parts.set_kinematic(false);
    if (RigidBody* body = parts.body.get()) body->set_velocity(kShotLeap);
    parts.freeze_rotation(false);
    if (Collider* c = parts.collider.get()) b.destroy(*c);
    parts.set_alpha(kAlphaShot);
    hides.schedule(b, kHideAfterShot);
}

// Undoes die_stomped and the hide. Hit points, blink counter and state word are not touched here
// and stay with the caller.
void revive_walker(Transform& mover, const EnemyBody& parts, CompRef<Animator> anim, Vec3 posAwalMusuh,
                   Vec3 rotAwalMusuh, bool stay) {
    parts.set_alpha(kAlphaNormal);
    parts.show(true);
    parts.freeze_rotation(true);
    // Moved before the collider comes back on, so it cannot touch anything where it died.
    back_to_start(mover, posAwalMusuh, rotAwalMusuh);
    parts.collider_on(true);
    parts.set_kinematic(false);
    parts.set_white();
    set_anim_bool(anim, anim_p::isWalk, !stay);
    set_anim_bool(anim, anim_p::isDie, false);
}

ObjRef spawn_facing_shot(const Behaviour& b, const TemplateRef& bullet, Vec3 at, float facing) {
    // Facing 0 gives 90 degrees, which turns up into left; facing 180 gives 270, which turns up
    // into right.
    return b.spawn(bullet, at, quat_from_euler({0, 0, facing + kShotTurn}));
}

}  // namespace starhop::enemies
