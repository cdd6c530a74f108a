/*
 * Runs a mine that switches between armed and spent, with isExplode as the state. An overlap with
 * the hero deals the damage, spawns the explosion and calls set_spent(true); the late update
 * watches the hero's distance and calls set_spent(false). In water, on_update moves the mine
 * through its transform, around the height stored on the first frame.
 */
#include "level/Sc_water_bom.h"

#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/render/sprite_renderer.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {

constexpr int kDamage = 2;
constexpr float kExplosionLife = 5;
constexpr float kRearmDistance = 30;

}  // namespace

void Sc_water_bom::on_created() {
    if (!soSfx) soSfx = CompRef<AudioSource>(self());
}

void Sc_water_bom::on_first_frame() {
    hero = find(vocab::obj::hero);
    posAwal = transform().position();
    if (auto* body = object().get_component<RigidBody>())
        body->set_type(inWAter ? BodyType::Kinematic : BodyType::Dynamic);
    gerakAtas = random().coin();
    if (AudioSource* s = soSfx.get()) s->set_clip(clipExplosion);
}

void Sc_water_bom::on_update() {
    if (!inWAter) return;
    Vec3 p = transform().position();
    // Taken before the turn checks, so the mine overshoots slightly. Starting at y 3 with range
    // 0.8 and steps of 0.01, it goes from 3.795 to 3.805, then to 3.815 in the frame that flips
    // the direction, and only then down.
    const float d = gerakAtas ? 1.0f : -1.0f;
    // The turn shows from the next frame: this frame still moves the old way.
    if (gerakAtas && p.y > posAwal.y + batasMax) gerakAtas = false;
    if (!gerakAtas && p.y < posAwal.y - batasMax) gerakAtas = true;
    transform().translate({0, d * speedMove * dt(), 0}, Space::World);
}

void Sc_water_bom::on_overlap_begin(Collider& other) {
    // The isExplode test is needed because trigger colliders stay enabled while spent, so the hero
    // can still overlap an invisible mine.
    if (other.object().name() != vocab::obj::hero || isExplode) return;
    send(hero, vocab::msg::hero_get_hit, kDamage);
    ObjRef fx = spawn(objExplode, transform().position(), quat_identity());
    destroy(fx, kExplosionLife);
    set_spent(true);
    if (AudioSource* s = soSfx.get()) s->play();
}

void Sc_water_bom::on_late_update() {
    if (!isExplode) return;
    GameObject* h = hero.get();
    // The distance must exceed 30, and without a hero the mine stays spent.
    if (h && distance2d(transform().position(), h->transform().position()) > kRearmDistance) set_spent(false);
}

void Sc_water_bom::set_spent(bool spent) {
    isExplode = spent;
    if (auto* sprite = object().get_component<SpriteRenderer>()) sprite->set_enabled(!spent);
    // Only solid colliders are switched; triggers keep reporting overlaps in both states.
    for (Collider* c : object().get_components<Collider>()) {
        if (!c->is_trigger()) c->set_enabled(!spent);
    }
    if (auto* body = object().get_component<RigidBody>()) {
        BodyType armed = inWAter ? BodyType::Kinematic : BodyType::Dynamic;
        // A spent mine is kinematic even on land: with its solid collider off, a dynamic body
        // would fall through the ground. The velocity is cleared as well, because a kinematic body
        // keeps moving at the speed it has.
        body->set_type(spent ? BodyType::Kinematic : armed);
        if (spent) body->set_velocity({0, 0});
    }
}

}  // namespace starhop::level

using starhop::level::Sc_water_bom;

STARHOP_BEHAVIOUR(Sc_water_bom, fields(hero, gerakAtas, posAwal, speedMove, batasMax, inWAter, objExplode,
                                       isExplode, soSfx, clipExplosion));
