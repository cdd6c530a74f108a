/*
 * Builds the row on the first frame, then works in physics steps: one callback turns the logs, the
 * other shifts the hero while contact lasts. Both rates come from kecputar, with the direction
 * taken from arahputar.
 */
#include "level/Sc_kayuputar.h"

#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
constexpr float kPushPerDegree = 0.01f;  // units per physics step, per degree of kecputar
}  // namespace

void Sc_kayuputar::on_first_frame() {
    // Turning clockwise carries to the right.
    speedRotation = arahputar == arahKayuPutar::kanan ? -kecputar : kecputar;
    Vec3 p = transform().position();
    for (int i = 0; i < banyakObj; ++i)
        spawn(kayuPutar, {p.x + static_cast<float>(i), p.y, 0}, quat_identity(), &object());
    if (BoxCollider* box = object().get_component<BoxCollider>()) {
        float n = static_cast<float>(banyakObj);
        // Logs sit at offsets 0 to n - 1, so four logs centre the box at 1.5 with width 4,
        // covering -0.5 to 3.5. The box's height and vertical offset are kept.
        box->set_offset({(n - 1) * 0.5f, box->offset().y});
        box->set_size({n, box->size().y});
    }
    hero = find(vocab::obj::hero);
}

void Sc_kayuputar::on_physics_step() {
    for (GameObject* log : transform().children())
        log->transform().rotate({0, 0, speedRotation});
}

void Sc_kayuputar::on_contact_continue(const Collision& c) {
    if (!c.other || c.other->name() != vocab::obj::hero) return;
    Transform& t = c.other->transform();
    Vec3 p = t.position();
    // The default kecputar of 10 gives 0.1 units per step. It is taken unsigned here; the next
    // line picks the direction.
    float step = kecputar * kPushPerDegree;
    p.x += arahputar == arahKayuPutar::kanan ? step : -step;
    t.set_position({p.x, p.y, 0});
}

}  // namespace starhop::level

using starhop::level::Sc_kayuputar;

STARHOP_BEHAVIOUR(Sc_kayuputar, fields(arahputar, kecputar, speedRotation, kayuPutar, banyakObj, hero));
