// What every enemy of the game shares: how it faces and turns, walks and probes for ledges, keeps
// its state in its sprite's alpha, remembers its start point and comes back there once the hide of
// its death has landed, finds the hero, and tells ground from other enemies on contact.
//
// Enemy behaviours do not inherit from one another. Each one holds its own fields (the scene sets
// them by name) and calls these free functions, plus an EnemyBody for the engine parts it switches
// on death and revive and a PendingHides for its revive. A new enemy's file is then only what makes
// it different.
#pragma once

#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/value.h"

namespace starhop::platform {
struct Collision;
class Transform;
}  // namespace starhop::platform

namespace starhop::enemies {

// --- Facing.
// An enemy faces left at 0 degrees about the vertical axis and right at 180, and walks along its
// own -x, so a half turn makes it walk right. (The hero is the other way round.) Enemies are only
// ever set to exactly those two angles; the tolerance absorbs float noise in the read-back.
inline constexpr float kFacingTolerance = 1e-3f;

// The world rotation about the vertical axis, degrees in [0, 360).
float facing_angle(const platform::Transform& t);
bool faces_left(const platform::Transform& t);   // 0 degrees
bool faces_right(const platform::Transform& t);  // 180 degrees
// The rule of every enemy's putarArah(sizeY): face right (180) if the angle passed is 0, else left (0).
void putar_arah(platform::Transform& t, float sizeY);
// Faces right (180) or left (0) whatever it faced before: for enemies that face a target every
// frame rather than turn.
void set_facing(platform::Transform& t, bool right);

// --- Walking.
// One frame of walking: `speed` units per second along the own -x axis.
void walk(platform::Transform& t, float speed, float dt);
// The ledge probe's horizontal part with its sign taken from the facing: positive facing left,
// negative otherwise; the magnitude is kept.
float arah_ray_from_facing(float arahRay, const platform::Transform& t);
// True when a ray from `from` diagonally down and ahead, direction (-arahRay, dy), meets anything on
// `mask` within `length`. No ground there means a ledge ahead.
bool ground_ahead(const platform::Behaviour& c, platform::Vec3 from, float arahRay, float dy, float length,
                  platform::LayerMask mask);
// True when a ray from `from` straight ahead (direction (-arahRay, 0)) meets anything on `mask`
// within `length`: the sight of enemies that charge at a hero in front of them.
bool sees_ahead(const platform::Behaviour& c, platform::Vec3 from, float arahRay, float length,
                platform::LayerMask mask);

// --- The shot spin: a flung enemy turns about z every frame (not scaled by the frame time).
inline constexpr float kShotSpinPerFrame = 10;
void spin_shot(platform::Transform& t);

// --- Frame counters that act "on the frame on which the counter was 1": decreases the counter and
// tells whether this was that frame. A counter already at 0 or below runs on without acting.
bool counted_down(int& counter);

// --- State kept in the sprite's material alpha (red, green and blue are kept).
inline constexpr float kAlphaNormal = 1;
inline constexpr float kAlphaStomped = 0.5f;  // also "blinking after a hit" for enemies with hit points
inline constexpr float kAlphaShot = 0.8f;
float alpha(const platform::SpriteRenderer* s);
void set_alpha(platform::SpriteRenderer* s, float a);
// Members with hit points take damage only above 0.9 and blink at exactly 0.5.
bool open_to_damage(const platform::SpriteRenderer* s);
bool blinking(const platform::SpriteRenderer* s);
// A revive sets plain white, which also clears a fire trap's tint.
void set_white(platform::SpriteRenderer* s);

// --- The hero.
// The scene's choice if it set one, else the object named "hero".
platform::ObjRef hero_or_find(const platform::Behaviour& b, platform::ObjRef hero);
// Activation: the hero horizontally nearer than `jarak` (strict). No hero: false.
bool hero_within(const platform::Transform& t, platform::ObjRef hero, float jarak);
// Faces the hero: left (0) when the hero is to its left, else right (180). No hero: unchanged.
void face_hero(platform::Transform& t, platform::ObjRef hero);

// --- Start point and revive.
// Recorded on the first frame: world position and local Euler angles.
void record_start(const platform::Transform& t, platform::Vec3& posAwalMusuh, platform::Vec3& rotAwalMusuh);
// The revive test: the hero horizontally farther than `jarak` from the start x (strict). It uses
// the start point, not where the enemy lies now. No hero: false.
bool hero_far_from_start(platform::Vec3 posAwalMusuh, platform::ObjRef hero, float jarak);
// Back at the start point, with the start angles added as a turn to the current rotation (an
// enemy whose start angles are all zero keeps the facing it died with).
void back_to_start(platform::Transform& t, platform::Vec3 posAwalMusuh, platform::Vec3 rotAwalMusuh);

// The hide that follows a death (a delayed `musuh_mati`, which nothing cancels) and the revive that
// waits for it. Without the wait, an enemy killed while its start is already beyond the revive
// distance would be back at its start on the next frame and then vanish when the old hide lands,
// walking on invisible with its collider on. With it the player sees the death, the enemy vanishes,
// and only then does it walk again at its start. Each enemy that revives holds one: it schedules
// its hides through it, calls landed() first thing in musuh_mati, and revives only when none() holds.
class PendingHides {
  public:
    void schedule(platform::Behaviour& b, float seconds);
    // The same for an enemy whose hide has another name (the worm's `invisible_enemy`).
    void schedule(platform::Behaviour& b, float seconds, platform::Name hide);
    void landed() {
        if (count_ > 0) --count_;
    }
    bool none() const { return count_ == 0; }
    int count() const { return count_; }

  private:
    int count_ = 0;
};

// --- Effects: a copy of `tmpl` at `at` with the template's own rotation, removed after `life`
// seconds (splashes, puffs). No template: nothing.
void spawn_effect(const platform::Behaviour& b, const platform::TemplateRef& tmpl, platform::Vec3 at,
                  float life);
// The puff over a stomped enemy: a copy of `tmpl` half a unit above the enemy's centre, unturned,
// removed after 0.3 s. No template: nothing.
void spawn_stomp_fx(const platform::Behaviour& b, const platform::TemplateRef& tmpl);

// --- Contacts.
bool is_enemy(const platform::GameObject* o);   // tag "musuh": walkers turn at each other
bool is_ground(const platform::GameObject* o);  // tag "ground"
// A hopping walker's solid contact (the counter-hopper, the splitter): another enemy turns it,
// ground ends its hop ("isJump" off).
void hop_contact(platform::Transform& t, const platform::GameObject* other,
                 const platform::CompRef<platform::Animator>& anim, bool& statJump);

// The contact damage of enemies that hurt on any touch, from above too (the snakes, the weapon
// thrower): the hero is knocked away sideways, left when the enemy is to its right, else right.
void hit_hero_sideways(const platform::Behaviour& b, platform::GameObject& hero, int damage);

// --- The snakes' pop-up timer: a frame counter that shows the snake on the frame it reaches 0 and
// hides it on the frame it reaches `lamaMuncul` (negative: the snake is up for -lamaMuncul
// frames), when the next wait starts: `delayMuncul` frames, or 150 to 499 with `randomDelay`.
enum class PopUp { Stay, Show, Hide };
PopUp pop_up_tick(const platform::Behaviour& b, int& countMuncul, int lamaMuncul, bool randomDelay,
                  int delayMuncul);

// Whether the enemy stands on ground. It counts the ground colliders touched, so walking from one
// piece of ground onto the next (two contacts for a moment, then one ends) keeps it on the ground.
struct GroundContacts {
    int touching = 0;
    bool begin() { return ++touching > 0; }
    bool end() {
        if (touching > 0) --touching;
        return touching > 0;
    }
};

// --- The engine parts an enemy switches through its life: its sprite, its rigid body and its one
// solid collider, taken once on the first frame. Every call is safe on missing parts.
struct EnemyBody {
    platform::CompRef<platform::SpriteRenderer> sprite;
    platform::CompRef<platform::RigidBody> body;
    platform::CompRef<platform::Collider> collider;

    // The object's own sprite and body, and its first collider of kind C.
    template <class C = platform::CapsuleCollider>
    static EnemyBody of(const platform::GameObject& o) {
        EnemyBody b;
        b.sprite = platform::CompRef<platform::SpriteRenderer>(o.ref());
        b.body = platform::CompRef<platform::RigidBody>(o.ref());
        int index = 0;
        for (platform::Collider* c : o.get_components<platform::Collider>()) {
            if (dynamic_cast<C*>(c)) {
                b.collider = platform::CompRef<platform::Collider>(o.ref(), index);
                break;
            }
            ++index;
        }
        return b;
    }

    float alpha() const { return enemies::alpha(sprite.get()); }
    void set_alpha(float a) const { enemies::set_alpha(sprite.get(), a); }
    void set_white() const { enemies::set_white(sprite.get()); }
    void show(bool shown) const;
    void collider_on(bool on) const;
    // Kinematic and still (a stomped enemy hangs where it died), or dynamic again.
    void set_kinematic(bool on) const;
    void freeze_rotation(bool on) const;
    void add_force(platform::Vec2 f) const;
    void set_velocity(platform::Vec2 v) const;
    // The hide of a death: the sprite off, and the body held still. A flung enemy has its collider
    // off and would otherwise go on falling for ever once it is out of sight.
    void hide() const;
};

// --- The shot of an enemy that does not come back (the splitter, the shell enemy, the exploder,
// the charger): flung straight up at 8 units per second, free to spin, its capsule removed so it
// falls through the floor, faded to `shotAlpha`, and destroyed 2 s later.
inline constexpr platform::Vec2 kFlingLeap{0, 8};
inline constexpr float kFlingLife = 2;
void fling_for_good(platform::Behaviour& b, const EnemyBody& parts, float shotAlpha);

}  // namespace starhop::enemies
