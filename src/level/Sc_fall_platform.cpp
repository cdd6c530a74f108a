#include "level/Sc_fall_platform.h"

#include "frame/vocabulary.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"
#include "platform/tween/tween_system.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
constexpr float kFallSpeed = 7;       // units per second
constexpr float kBackAfter = 5;       // seconds from the start of the fall
constexpr float kShakeAmount = 0.1f;  // units, sideways
constexpr float kShakeTime = 0.2f;

bool is_ground(const GameObject& o) {
    return o.compare_tag(vocab::tag::ground);
}
}  // namespace

void Sc_fall_platform::on_first_frame() {
    Vec3 p = transform().position();
    posAwal = {p.x, p.y};
    delayJatuhAwal_ = delayJatuh;
    rb = CompRef<RigidBody>(self());
    if (RigidBody* body = rb.get()) body->set_type(BodyType::Static);
    colider = CompRef<BoxCollider>(self());
}

void Sc_fall_platform::on_contact_begin(const Collision& c) {
    if (!c.other) return;
    if (c.other->name() == vocab::obj::hero) statKeInjek = true;
    if (is_ground(*c.other)) {
        if (BoxCollider* col = colider.get()) col->set_enabled(false);
    }
}

void Sc_fall_platform::on_update() {
    if (statKeInjek) {
        int was = delayJatuh--;
        if (was == 1) {
            log("Jatuh....!!!");
            isFalling = true;
            invoke(vocab::msg::reset_posisi, kBackAfter);
        } else if (delayJatuh > 0) {
            // Asked every frame; the tween library ignores the request while one is shaking.
            start_tween(Tween::shake_position(self(), {kShakeAmount, 0, 0}, kShakeTime).only(kAxisX));
        }
    }
    if (isFalling) {
        transform().translate({0, -kFallSpeed * dt(), 0}, Space::World);
        pass_through_ground();
    }
}

// Ground never touches a platform moved by its transform on a static body (the physics reports
// contacts only where a dynamic body takes part), so the falling platform looks for itself.
void Sc_fall_platform::pass_through_ground() {
    BoxCollider* col = colider.get();
    if (!col || !col->enabled()) return;
    for (Collider* other : overlap_box(col->bounds(), ~0u)) {
        if (&other->object() == &object() || other->is_trigger() || !is_ground(other->object())) continue;
        col->set_enabled(false);
        return;
    }
}

void Sc_fall_platform::reset_posisi() {
    transform().set_position({posAwal.x, posAwal.y, 0});
    // The scene's setting again, not a fixed 100, so a quicker platform stays quick.
    delayJatuh = delayJatuhAwal_;
    statKeInjek = false;
    if (BoxCollider* col = colider.get()) col->set_enabled(true);
    isFalling = false;
}

void Sc_fall_platform::platform_zigzag_jalan() {}

}  // namespace starhop::level

using starhop::level::Sc_fall_platform;

STARHOP_BEHAVIOUR(Sc_fall_platform, fields(posAwal, statKeInjek, delayJatuh, rb, colider, isFalling),
                  methods(reset_posisi, platform_zigzag_jalan));
