/*
 * Opens on the hero's touch and runs a sequence that spawns items one at a time. The number to
 * throw is rolled on the first frame; open() passes it to throw_items, which asks draw_throw for
 * each template and velocity. opened_ is set before the sequence starts, so a second hero collider
 * finds is_open() true and starts no other.
 */
#include "level/Sc_chest.h"

#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/random.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
constexpr float kThrowInterval = 0.2f;
constexpr float kMinUp = 6, kMaxUp = 9;
constexpr float kMinSide = 1, kMaxSide = 2.5f;
}  // namespace

void Sc_chest::on_created() {
    if (!soSfx) soSfx = CompRef<AudioSource>(self());
}

void Sc_chest::on_first_frame() {
    anim = CompRef<Animator>(self());
    int count = static_cast<int>(items.size());
    // Caps the least number, not the roll: with 3 items and banyakItems 5 it becomes 3, and the
    // roll gives 3 or 4. Templates may repeat, so 4 throws from 3 items work.
    if (banyakItems > count) banyakItems = count;
    // banyakItems or banyakItems + 1.
    itemsMuncul = random().range(banyakItems, banyakItems + 2);
    if (AudioSource* s = soSfx.get()) s->set_clip(clipOpenChest);
}

bool Sc_chest::is_open() const {
    if (opened_) return true;
    // An animator that already has the parameter set also counts as open, so touching such a chest
    // throws nothing.
    return anim_bool(anim, vocab::anim::isOpen);
}

void Sc_chest::on_overlap_begin(Collider& other) {
    if (other.object().name() == vocab::obj::hero && !is_open()) open();
}

void Sc_chest::open() {
    if (AudioSource* s = soSfx.get()) s->play();
    opened_ = true;
    set_anim_bool(anim, vocab::anim::isOpen, true);
    start_sequence(throw_items(itemsMuncul));
}

Sc_chest::Throw Sc_chest::draw_throw(Random& random, int item_count, int i) {
    Throw t;
    // The upper bound is excluded, so the result is a valid index as long as item_count is at
    // least 1; throw_items checks that before calling.
    t.item = random.range(0, item_count);
    float v = random.range(kMinUp, kMaxUp);
    float h = random.range(kMinSide, kMaxSide);
    // With h 2 and v 7, throw 0 gets {2, 7} and throw 1 gets {-2, 7}.
    float side = i % 2 == 0 ? 1.0f : -1.0f;
    t.velocity = {side * h, v};
    return t;
}

Sequence Sc_chest::throw_items(int count) {
    for (int i = 0; i < count; ++i) {
        // Read again on each pass, because the sequence is suspended between throws and the list
        // is a public field that may change meanwhile.
        int n = static_cast<int>(items.size());
        // The list is scene content: an empty one throws nothing, whatever was rolled.
        if (n == 0) co_return;
        Throw t = draw_throw(random(), n, i);
        GameObject* from = object().find_child(vocab::obj::chest_obj);
        Vec3 at = from ? from->transform().position() : transform().position();
        if (GameObject* copy = spawn(items[static_cast<size_t>(t.item)], at, quat_identity()).get()) {
            // A copy without a rigid body still appears, but gets no velocity.
            if (auto* body = copy->get_component_in_children<RigidBody>()) body->set_velocity(t.velocity);
        }
        co_await wait_seconds(kThrowInterval);
    }
}

}  // namespace starhop::level

using starhop::level::Sc_chest;

STARHOP_BEHAVIOUR(Sc_chest, fields(anim, items, banyakItems, itemsMuncul, soSfx, clipOpenChest));
