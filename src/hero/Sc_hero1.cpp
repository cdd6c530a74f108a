/*
 * Drives a simpler hero that walks, climbs ladders and jumps, all within the ordinary update. Wall
 * rays run first, because walking uses their flags to cancel movement into a wall. Sideways
 * movement shifts the transform directly, while climbing and jumping set the rigid body's
 * velocity. Climbing also switches gravity off and relies on the scale saved on the first frame to
 * restore it. The ground check comes last and so has the final say on the jump and climb
 * animations.
 */
#include "hero/Sc_hero1.h"

#include <cmath>

#include "frame/vocabulary.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/physics/physics_world.h"
#include "platform/reflection.h"

namespace starhop::hero {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

constexpr float kWallRay = 0.3f;
// With the ray of 0.3 this finds walls up to 0.8 from the centre.
constexpr float kWallRayFromCentre = 0.5f;
constexpr float kLadderRay = 0.6f;  // up from the centre: the ladder must be at the hero's head
constexpr float kGroundRay = 1;
constexpr float kClimbSpeed = 6;  // units per second at full vertical input

bool is_ground(const GameObject& o) {
    return o.compare_tag(vocab::tag::ground);
}

}  // namespace

void Sc_hero1::on_created() {
    anim = CompRef<Animator>(self());
}

void Sc_hero1::on_first_frame() {
    bgRender = CompRef<SpriteRenderer>(find(vocab::obj::bground));
    Vec3 scale = transform().local_scale();
    // The sign of the x scale carries the facing, so only the size is kept; a hero placed mirrored
    // at -1 still faces right with +1.
    heroScaleX = std::fabs(scale.x);
    heroScaleY = scale.y;
    rb = CompRef<RigidBody>(self());
    if (RigidBody* body = rb.get()) DefGravScale = body->gravity_scale();
}

void Sc_hero1::on_update() {
    detect_walls();     // 1.
    walk();             // 2.
    climb();            // 3.
    ground_and_jump();  // 4.
}

bool Sc_hero1::wall_ray(Vec2 origin, Vec2 direction) const {
    // The mask alone is not enough: the object hit must also carry the ground tag.
    auto hit = raycast(origin, direction, kWallRay, groundMask.bits);
    return hit && is_ground(*hit->object);
}

void Sc_hero1::detect_walls() {
    Vec3 p = transform().position();
    isHitRightWall = wall_ray({p.x + kWallRayFromCentre, p.y}, {1, 0});
    isHitLeftWall = wall_ray({p.x - kWallRayFromCentre, p.y}, {-1, 0});
}

void Sc_hero1::walk() {
    h = input().axis(vocab::input::Horizontal);
    v = input().axis_raw(vocab::input::Vertical);
    // Set before the wall test can zero h, so the run animation keeps playing while the player
    // pushes against a wall.
    set_anim_bool(anim, anim_p::isRun, h != 0);
    // A null background means no scrolling, whether the scene turned it off or has no such object.
    SpriteRenderer* bg = bgroundGerak ? bgRender.get() : nullptr;
    Vec3 scale = transform().local_scale();
    if (h > 0) {
        transform().set_local_scale({heroScaleX, scale.y, scale.z});
        // The hero still turns towards the wall, but neither it nor the background moves.
        if (isHitRightWall) {
            h = 0;
        } else if (bg) {
            bg->set_texture_offset(bg->texture_offset() + Vec2(speedBg * dt(), 0));
        }
    } else if (h < 0) {
        transform().set_local_scale({-heroScaleX, scale.y, scale.z});
        if (isHitLeftWall) {
            h = 0;
        } else if (bg) {
            bg->set_texture_offset(bg->texture_offset() - Vec2(speedBg * dt(), 0));
        }
    }
    // With h 0.5, kecepatan 4 and a frame of 0.02 s the step is 0.04 units. World space keeps the
    // hero's own rotation out of the direction.
    if (h != 0) transform().translate({h * kecepatan * dt(), 0, 0}, Space::World);
}

void Sc_hero1::climb() {
    RigidBody* body = rb.get();
    Vec3 p = transform().position();
    auto hit = raycast({p.x, p.y}, {0, 1}, kLadderRay, ladderMask.bits);
    const bool ladder = hit && hit->object->compare_tag(vocab::tag::tangga);
    if (!ladder) isClimbing = false;
    // W is needed only to start. Climbing then lasts until the ray loses the ladder, so with no
    // vertical input the hero hangs still: velocity 0 and no gravity.
    if (ladder && input().key(Key::W)) isClimbing = true;
    if (isClimbing) {
        if (body) {
            body->set_velocity({0, kClimbSpeed * v});
            body->set_gravity_scale(0);
        }
        set_anim_bool(anim, anim_p::isClimb, true);
        return;
    }
    set_anim_bool(anim, anim_p::isClimb, false);
    // Runs on every frame without climbing, so gravity returns in the same update in which the
    // ladder is lost.
    if (body) body->set_gravity_scale(DefGravScale);
}

void Sc_hero1::ground_and_jump() {
    Vec3 p = transform().position();
    auto hit = raycast({p.x, p.y}, {0, -1}, kGroundRay, groundMask.bits);
    // No ground within one unit means airborne, and returning here is what prevents a jump in
    // mid-air.
    if (!hit || !is_ground(*hit->object)) {
        set_anim_bool(anim, anim_p::isJump, true);
        return;
    }
    set_anim_bool(anim, anim_p::isJump, false);
    set_anim_bool(anim, anim_p::isClimb, false);
    if (input().key_down(Key::Space)) {
        // Zeroing the x velocity does not stop walking, which moves the transform instead.
        if (RigidBody* body = rb.get()) body->set_velocity({0, powerLompat});
        set_anim_bool(anim, anim_p::isJump, true);
    }
}

STARHOP_BEHAVIOUR(Sc_hero1, fields(anim, kecepatan, powerLompat, bgRender, speedBg, heroScaleX, heroScaleY,
                                   rb, groundMask, h, v, DefGravScale, bgroundGerak, isHitRightWall,
                                   isHitLeftWall, isClimbing, ladderMask));

}  // namespace starhop::hero
