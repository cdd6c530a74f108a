/*
 * Moves a falling object by its own arithmetic rather than by physics, and ends it in a burst.
 * Each update clears the body's velocity, spins and shifts the object, and stores the resulting
 * position in line_. Contacts and overlaps both lead to touched(), which bursts at most once. A
 * solid contact with anything else restores line_ and keeps the solid collider off until the
 * overlap with that object ends.
 */
#include "level/Sc_batu_jatuh.h"

#include <algorithm>

#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/random.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {

// An object can hold several colliders, so the reference needs this one's index in the list of its
// own object.
CompRef<Collider> collider_ref(Collider& c) {
    auto all = c.object().get_components<Collider>();
    int index = static_cast<int>(std::find(all.begin(), all.end(), &c) - all.begin());
    return CompRef<Collider>(c.object().ref(), index);
}

}  // namespace

void Sc_batu_jatuh::on_created() {
    if (!soSfx) soSfx = CompRef<AudioSource>(self());
}

void Sc_batu_jatuh::on_first_frame() {
    line_ = transform().position();
    objFx = spawn(fireFx, line_, quat_identity(), &object());
    hero = find(vocab::obj::hero);
    objSoundManager = find(vocab::obj::sound_manager);
    float s = random().range(kScaleMin, kScaleMax);
    transform().set_local_scale({s, s, 0});
    // The scene's value is the fastest fall: with -5 the draw lies between -5 and -1.
    pos.y = random().range(pos.y, kSlowestFall);
    if (vocab::sound_on(store())) {
        if (AudioSource* a = soSfx.get()) {
            a->set_clip(clipMeteor);
            a->play();
        }
    }
}

void Sc_batu_jatuh::on_update() {
    // The meteor moves itself: a contact's push must not carry it along.
    if (RigidBody* b = object().get_component<RigidBody>()) b->set_velocity({0, 0});
    transform().rotate({0, 0, rotateSpeed});
    // World space, since the spin would otherwise bend the path.
    transform().translate({pos.x * dt(), pos.y * dt(), 0}, Space::World);
    line_ = transform().position();
    // The trail is turned back by the quaternion's z part read as degrees: never more than 1
    // degree off upright, whatever the spin.
    if (GameObject* fx = objFx.get())
        fx->transform().set_rotation(quat_from_euler({0, 0, -transform().rotation().z}));
}

bool Sc_batu_jatuh::bursts_on(const GameObject& other) const {
    return other.name() == vocab::obj::hero || other.tag() == vocab::tag::ground ||
           other.name() == vocab::obj::batas_bawah;
}

void Sc_batu_jatuh::on_contact_begin(const Collision& c) {
    if (!c.other) return;
    if (bursts_on(*c.other)) {
        touched(*c.other);
    } else if (c.collider && !burst_) {
        // Through it, as if the step had not pushed it out.
        c.collider->set_enabled(false);
        // line_ is the position from before the push, so the fall resumes on its old line.
        transform().set_position(line_);
        passing_solid_ = collider_ref(*c.collider);
        passing_ = c.other->ref();
    }
}

void Sc_batu_jatuh::on_overlap_begin(Collider& other) {
    touched(other.object());
}

void Sc_batu_jatuh::on_overlap_end(Collider& other) {
    // Leaving some other object must not switch the solid collider back on while the meteor is
    // still inside this one.
    if (!passing_ || other.object().ref() != passing_) return;
    if (Collider* solid = passing_solid_.get()) solid->set_enabled(true);
    passing_ = ObjRef();
}

void Sc_batu_jatuh::touched(GameObject& other) {
    if (burst_ || !bursts_on(other)) return;
    bool is_hero = other.name() == vocab::obj::hero;
    // Set before anything is spawned or sent, so a second touch in the same step neither bursts
    // again nor hurts the hero twice.
    burst_ = true;
    send(objSoundManager, vocab::msg::sfx_ledakkanMeteor);
    destroy(spawn(ledakkanBatu, transform().position(), quat_identity()), kBurstLifetime);
    destroy(self());
    if (is_hero) send(&other, vocab::msg::hero_get_hit, 1);
}

}  // namespace starhop::level

using starhop::level::Sc_batu_jatuh;

STARHOP_BEHAVIOUR(Sc_batu_jatuh, fields(pos, rotateSpeed, fireFx, ledakkanBatu, objFx, hero, soSfx,
                                        clipMeteor, objSoundManager));
