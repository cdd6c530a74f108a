/*
 * Gives enemies their common moves and bookkeeping as free functions that work on the caller's own
 * transform, fields and parts. Facing is the base: walk() follows it, arah_ray_from_facing() signs
 * the ray probes by it, and hop_contact() and face_hero() change it. A death books its hide
 * through PendingHides, and record_start(), hero_far_from_start() and back_to_start() serve the
 * revive that follows. The functions keep no state of their own between calls; counters and flags
 * live with the caller.
 */
#include "enemies/enemy_common.h"

#include <cmath>

#include "frame/vocabulary.h"
#include "platform/physics/physics_world.h"
#include "platform/random.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {

// delta_angle() takes the short way round, so a read-back of 359.9999 is only 0.0001 from 0 and
// still counts as facing left.
bool is_angle(float deg, float target) {
    return std::fabs(delta_angle(deg, target)) < kFacingTolerance;
}

}  // namespace

// --- Facing

float facing_angle(const Transform& t) {
    return t.euler_angles().y;
}

bool faces_left(const Transform& t) {
    return is_angle(facing_angle(t), 0);
}

bool faces_right(const Transform& t) {
    return is_angle(facing_angle(t), 180);
}

// Given facing_angle(t) this is a half turn: 0 becomes 180, and 180 becomes 0.
void putar_arah(Transform& t, float sizeY) {
    t.set_euler_angles({0, is_angle(sizeY, 0) ? 180.0f : 0.0f, 0});
}

void set_facing(Transform& t, bool right) {
    t.set_euler_angles({0, right ? 180.0f : 0.0f, 0});
}

// --- Walking

void walk(Transform& t, float speed, float dt) {
    t.translate({-speed * dt, 0, 0}, Space::Self);
}

float arah_ray_from_facing(float arahRay, const Transform& t) {
    float magnitude = std::fabs(arahRay);
    return faces_left(t) ? magnitude : -magnitude;
}

// arahRay is positive when facing left, so it is negated here: 0.5 with dy -1 probes down and to
// the left.
bool ground_ahead(const Behaviour& c, Vec3 from, float arahRay, float dy, float length, LayerMask mask) {
    return c.raycast({from.x, from.y}, {-arahRay, dy}, length, mask.bits).has_value();
}

bool sees_ahead(const Behaviour& c, Vec3 from, float arahRay, float length, LayerMask mask) {
    return ground_ahead(c, from, arahRay, 0, length, mask);
}

void spin_shot(Transform& t) {
    t.rotate({0, 0, kShotSpinPerFrame});
}

bool counted_down(int& counter) {
    // Set to 3, the counter answers true on the third call and is left at 0.
    return counter-- == 1;
}

// --- Alpha as state

float alpha(const SpriteRenderer* s) {
    // A missing sprite reads as 1, so open_to_damage() is then true and blinking() false.
    return s ? s->material_color().a : kAlphaNormal;
}

void set_alpha(SpriteRenderer* s, float a) {
    if (!s) return;
    Color c = s->material_color();
    c.a = a;
    s->set_material_color(c);
}

bool open_to_damage(const SpriteRenderer* s) {
    return alpha(s) > 0.9f;
}

bool blinking(const SpriteRenderer* s) {
    // 0.5 is exact in binary floating point, so the comparison uses no tolerance.
    return alpha(s) == kAlphaStomped;
}

void set_white(SpriteRenderer* s) {
    if (s) s->set_material_color(Color::white());
}

// --- The hero

ObjRef hero_or_find(const Behaviour& b, ObjRef hero) {
    return hero ? hero : b.find(vocab::obj::hero);
}

bool hero_within(const Transform& t, ObjRef hero, float jarak) {
    GameObject* h = hero.get();
    return h && std::fabs(t.position().x - h->transform().position().x) < jarak;
}

void face_hero(Transform& t, ObjRef hero) {
    if (GameObject* h = hero.get()) set_facing(t, !(h->transform().position().x < t.position().x));
}

// --- Start point and revive

void record_start(const Transform& t, Vec3& posAwalMusuh, Vec3& rotAwalMusuh) {
    posAwalMusuh = t.position();
    rotAwalMusuh = t.local_euler_angles();
}

bool hero_far_from_start(Vec3 posAwalMusuh, ObjRef hero, float jarak) {
    GameObject* h = hero.get();
    return h && std::fabs(posAwalMusuh.x - h->transform().position().x) > jarak;
}

void back_to_start(Transform& t, Vec3 posAwalMusuh, Vec3 rotAwalMusuh) {
    t.set_position(posAwalMusuh);
    t.rotate(rotAwalMusuh, Space::Self);
}

void PendingHides::schedule(Behaviour& b, float seconds) {
    schedule(b, seconds, vocab::msg::musuh_mati);
}

void PendingHides::schedule(Behaviour& b, float seconds, Name hide) {
    // Each hide booked here must be matched by one landed(), or none() stays false and the enemy
    // never revives.
    ++count_;
    b.invoke(hide, seconds);
}

// --- Effects

void spawn_effect(const Behaviour& b, const TemplateRef& tmpl, Vec3 at, float life) {
    ObjRef fx = b.spawn(tmpl, at);
    b.destroy(fx, life);
}

void spawn_stomp_fx(const Behaviour& b, const TemplateRef& tmpl) {
    constexpr float kRise = 0.5f;
    constexpr float kLife = 0.3f;
    Vec3 p = b.transform().position();
    ObjRef fx = b.spawn(tmpl, {p.x, p.y + kRise, 0}, quat_identity());
    b.destroy(fx, kLife);
}

// --- Contacts

bool is_enemy(const GameObject* o) {
    return o && o->compare_tag(vocab::tag::musuh);
}

bool is_ground(const GameObject* o) {
    return o && o->compare_tag(vocab::tag::ground);
}

void hop_contact(Transform& t, const GameObject* other, const CompRef<Animator>& anim, bool& statJump) {
    if (is_enemy(other)) {
        putar_arah(t, facing_angle(t));
    } else if (is_ground(other)) {
        statJump = false;
        set_anim_bool(anim, vocab::anim::isJump, false);
    }
}

void hit_hero_sideways(const Behaviour& b, GameObject& hero, int damage) {
    // At equal x the enemy does not count as being to the right, so the hero is knocked right.
    bool enemy_right = b.transform().position().x > hero.transform().position().x;
    b.send(&hero, enemy_right ? vocab::msg::hero_get_hit_left : vocab::msg::hero_get_hit_right, damage);
}

// --- The pop-up timer

PopUp pop_up_tick(const Behaviour& b, int& countMuncul, int lamaMuncul, bool randomDelay, int delayMuncul) {
    constexpr int kRandomWaitFrom = 150;
    constexpr int kRandomWaitTo = 500;  // not drawn
    // With lamaMuncul -400 and delayMuncul 400: was 1 shows the snake and leaves 0; 400 calls
    // later was -399 hides it and sets 400, and the 400th call after that shows it again.
    const int was = countMuncul--;
    if (was == 1) return PopUp::Show;
    // With a negative lamaMuncul, a counter that starts at or below it meets neither mark and just
    // runs on down.
    if (was == lamaMuncul + 1) {
        countMuncul = randomDelay ? b.random().range(kRandomWaitFrom, kRandomWaitTo) : delayMuncul;
        return PopUp::Hide;
    }
    return PopUp::Stay;
}

// --- EnemyBody

void EnemyBody::show(bool shown) const {
    if (SpriteRenderer* s = sprite.get()) s->set_enabled(shown);
}

void EnemyBody::collider_on(bool on) const {
    if (Collider* c = collider.get()) c->set_enabled(on);
}

void EnemyBody::set_kinematic(bool on) const {
    RigidBody* b = body.get();
    if (!b) return;
    b->set_type(on ? BodyType::Kinematic : BodyType::Dynamic);
    // A kinematic body keeps its velocity; a dead enemy must hang still.
    if (on) b->set_velocity({0, 0});
}

void EnemyBody::freeze_rotation(bool on) const {
    if (RigidBody* b = body.get()) b->set_freeze_rotation(on);
}

void EnemyBody::add_force(Vec2 f) const {
    if (RigidBody* b = body.get()) b->add_force(f);
}

void EnemyBody::set_velocity(Vec2 v) const {
    if (RigidBody* b = body.get()) b->set_velocity(v);
}

void EnemyBody::hide() const {
    show(false);
    set_kinematic(true);
}

// --- The shot of an enemy that does not come back

void fling_for_good(Behaviour& b, const EnemyBody& parts, float shotAlpha) {
    // The body type is left alone, so the body must already be dynamic for the leap to end in a
    // fall.
    parts.set_velocity(kFlingLeap);
    parts.freeze_rotation(false);
    if (auto* capsule = b.object().get_component<CapsuleCollider>()) b.destroy(*capsule);
    parts.set_alpha(shotAlpha);
    b.destroy(b.self(), kFlingLife);
}

}  // namespace starhop::enemies
