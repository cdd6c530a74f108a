#include "menus/Sc_hero_maps1.h"

#include <string>

#include "frame/vocabulary.h"
#include "platform/reflection.h"
#include "platform/render/sprite_renderer.h"

namespace starhop::menus {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
constexpr float kEaseRate = 3;  // share of the remaining way covered per second
constexpr float kWalkDepth = 1;
}  // namespace

void Sc_hero_maps1::on_first_frame() {
    if (!objLevelsPoint) objLevelsPoint = find(vocab::obj::levels_point);
    if (auto* sprite = object().get_component_in_children<SpriteRenderer>(true))
        sizeYhero = sprite->bounds().size().y;
    GameObject* points = objLevelsPoint.get();
    GameObject* p = points
                        ? points->find_child(std::string(vocab::obj::levels_point) + std::to_string(lastPos))
                        : nullptr;
    if (!p) return;
    if (!targetPoint) targetPoint = p->ref();
    const Vec3 at = p->transform().position();
    transform().set_position({at.x, at.y + sizeYhero / 2, transform().position().z});
}

void Sc_hero_maps1::on_update() {
    if (!jalanToPoint) return;
    GameObject* t = targetPoint.get();
    if (!t) return;
    const Vec3 at = t->transform().position();
    const Vec3 spot{at.x, at.y + sizeYhero / 2, kWalkDepth};
    transform().set_position(lerp(transform().position(), spot, clamp01(kEaseRate * dt())));
    // Done only on the point itself, which the marker standing above it does not reach: a marker
    // set walking keeps easing.
    if (transform().position() == at) jalanToPoint = false;
}

STARHOP_BEHAVIOUR(Sc_hero_maps1, fields(lastPos, objLevelsPoint, sizeYhero, targetPoint, jalanToPoint));

}  // namespace starhop::menus
