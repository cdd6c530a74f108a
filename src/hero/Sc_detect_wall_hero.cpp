/*
 * Casts short rays from the hero's position, turns their hits into yes-or-no answers and, once per
 * update, into messages to the hero's own object. Nothing is cached: each query casts afresh from
 * the current position, so a call made after the hero has moved may differ from the one the update
 * used. The horizontal sensors depend on the facing, read from the rotation about y, and the
 * vertical ones on the sprite height recorded on the first frame.
 */
#include "hero/Sc_detect_wall_hero.h"

#include <cmath>
#include <optional>

#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/reflection.h"
#include "platform/render/sprite_renderer.h"

namespace starhop::hero {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {

// The hero only ever sets 0 or 180 degrees about y; the engine snaps its read-back to those, the
// tolerance only absorbs float noise.
constexpr float kFacingTolerance = 1e-3f;

// Objects tagged musuh_kuat count as walls just like ground, so they can also take part in a
// crush.
bool is_wall(const GameObject& o) {
    return o.compare_tag(vocab::tag::ground) || o.compare_tag(vocab::tag::musuh_kuat);
}

// Solid walls only: the back and head rays must not stop at a trigger or at the water's area box.
bool is_solid_wall(const RayHit& hit) {
    return !hit.collider->is_trigger() && !hit.collider->used_by_effector() && is_wall(*hit.object);
}

}  // namespace

void Sc_detect_wall_hero::on_first_frame() {
    if (auto* sprite = object().get_component<SpriteRenderer>()) {
        Vec2 size = sprite->bounds().size();
        lebarHero = size.x;
        panjangHero = size.y;
    }
}

void Sc_detect_wall_hero::on_update() {
    // At most one of the two is true, since each gives up unless the hero faces its way. The
    // message repeats every frame while the wall stays in reach.
    if (detect_wall_right() || detect_wall_left()) send(self(), vocab::msg::sentuh_tembok);

    bool front = facing_left() ? detect_wall_left() : facing_right() ? detect_wall_right() : false;
    if (front && detect_wall_hero_back()) send(self(), vocab::msg::hero_kejepit_ground);

    // Independent of the test above, so a frame in which both hold sends the crush message twice.
    if (detectKejepitAtasBawah && detect_wall_top() && detect_wall_bottom()) {
        log("Hero Kejepit atas bawah");
        send(self(), vocab::msg::hero_kejepit_ground);
    }
}

bool Sc_detect_wall_hero::facing_right() const {
    // 360 degrees is the same facing as 0, so a read-back of 359.9995 still counts as right.
    float y = transform().euler_angles().y;
    return std::fabs(y) < kFacingTolerance || std::fabs(y - 360.0f) < kFacingTolerance;
}

bool Sc_detect_wall_hero::facing_left() const {
    return std::fabs(transform().euler_angles().y - 180.0f) < kFacingTolerance;
}

namespace {

std::optional<RayHit> cast(const Behaviour& c, Vec2 origin, Vec2 dir, float length, LayerMask mask) {
    return c.raycast(origin, dir, length, mask.bits);
}

}  // namespace

bool Sc_detect_wall_hero::detect_wall_right() const {
    if (!facing_right()) return false;
    Vec3 p = transform().position();
    // The start is half a unit from the position whatever the sprite's width; with the default ray
    // of 0.2 the sensor reaches 0.7.
    auto hit = cast(*this, {p.x + 0.5f, p.y}, {1, 0}, panjangRay, groundMask);
    return hit && is_wall(*hit->object);
}

bool Sc_detect_wall_hero::detect_wall_left() const {
    if (!facing_left()) return false;
    Vec3 p = transform().position();
    auto hit = cast(*this, {p.x - 0.5f, p.y}, {-1, 0}, panjangRay, groundMask);
    return hit && is_wall(*hit->object);
}

bool Sc_detect_wall_hero::detect_wall_hero_back() const {
    Vec3 p = transform().position();
    std::optional<RayHit> hit;
    if (facing_right())
        hit = cast(*this, {p.x - 0.5f, p.y}, {-1, 0}, panjangRay, groundMask);
    else if (facing_left())
        hit = cast(*this, {p.x + 0.5f, p.y}, {1, 0}, panjangRay, groundMask);
    else
        return false;
    return hit && is_solid_wall(*hit);
}

bool Sc_detect_wall_hero::detect_wall_top() const {
    Vec3 p = transform().position();
    // Starts one ray length below the sprite's top edge and ends at that edge: with height 2 and
    // ray 0.2 it covers 0.8 to 1.0 above the position. The foot ray starts at the lower edge and
    // runs outward, 1.0 to 1.2 below.
    auto hit = cast(*this, {p.x, p.y + 0.5f * panjangHero - panjangRay}, {0, 1}, panjangRay, groundMask);
    return hit && is_solid_wall(*hit);
}

bool Sc_detect_wall_hero::detect_wall_bottom() const {
    Vec3 p = transform().position();
    auto hit = cast(*this, {p.x, p.y - 0.5f * panjangHero}, {0, -1}, panjangRay, groundMask);
    return hit && is_wall(*hit->object);
}

}  // namespace starhop::hero

using starhop::hero::Sc_detect_wall_hero;

STARHOP_BEHAVIOUR(Sc_detect_wall_hero,
                  fields(groundMask, panjangRay, lebarHero, panjangHero, detectKejepitAtasBawah));
