/*
 * Turns a ray hit into a sentuh_tembok message for the parent or the object itself. Nothing here
 * remembers the last hit, so the message repeats each frame until the receiver turns or the wall
 * leaves the ray.
 */
#include "enemies/Sc_detect_wall.h"

#include "enemies/enemy_common.h"
#include "frame/vocabulary.h"
#include "platform/physics/physics_world.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {

// The rays start half a unit out from the pivot, so they begin near the front of the body.
constexpr float kProbeStart = 0.5f;
constexpr float kBottomRaise = 0.5f;

bool is_wall(const GameObject& o) {
    return o.compare_tag(vocab::tag::ground) || o.compare_tag(vocab::tag::musuh_kuat);
}

}  // namespace

void Sc_detect_wall::on_first_frame() {
    sprRender = CompRef<SpriteRenderer>(self());
}

void Sc_detect_wall::on_update() {
    if (!wall_right() && !wall_left()) return;
    GameObject* to = hasParent ? object().parent() : &object();
    send(to, vocab::msg::sentuh_tembok);
}

// Facing is tested first, so no ray is cast on the side the enemy looks away from.
bool Sc_detect_wall::wall_right() const {
    return faces_right(transform()) && probe(1);
}

bool Sc_detect_wall::wall_left() const {
    return faces_left(transform()) && probe(-1);
}

// With the pivot at x 4 and the default length 0.2, side 1 covers x 4.5 to 4.7 and side -1 covers
// 3.5 to 3.3. A hit has to pass both the layer mask and the tag test.
bool Sc_detect_wall::probe(float side) const {
    Vec3 p = transform().position();
    float h = posanchor == posAnchor::bawah ? kBottomRaise : 0.0f;
    auto hit = raycast({p.x + side * kProbeStart, p.y + h}, {side, 0}, panjangRay, groundMask.bits);
    return hit && is_wall(*hit->object);
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_detect_wall;

STARHOP_BEHAVIOUR(Sc_detect_wall, fields(groundMask, panjangRay, posanchor, sprRender, hasParent));
