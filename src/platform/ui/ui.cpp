#include "platform/ui/ui.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"

namespace starhop::platform {

Rect UiRect::canvas_rect() const {
    Rect parent_rect{{0, 0}, {1280, 720}};
    GameObject* p = object().parent();
    if (p) {
        if (auto* pr = p->get_component<UiRect>()) {
            parent_rect = pr->canvas_rect();
        } else if (auto* c = p->get_component<Canvas>()) {
            parent_rect = {{0, 0}, c->reference_resolution};
        }
    } else if (auto* c = object().get_component<Canvas>()) {
        return {{0, 0}, c->reference_resolution};
    }
    Vec3 s = object().transform().local_scale();
    Vec2 sz{size.x * s.x, size.y * s.y};
    Vec2 anchor_pt = parent_rect.min + anchor * parent_rect.size();
    Vec2 lo = anchor_pt + anchored_position - pivot * sz;
    return {glm::min(lo, lo + sz), glm::max(lo, lo + sz)};
}

void Button::pointer_down() {
    if (!interactable || !is_live()) return;
    pressed = true;
    if (!down_method.empty()) engine().send(target ? target.get() : &object(), down_method, {});
}

void Button::pointer_up() {
    if (!is_live()) return;
    bool was = pressed;
    pressed = false;
    if (!interactable) return;
    if (!up_method.empty()) engine().send(target ? target.get() : &object(), up_method, {});
    if (was && !click_method.empty()) engine().send(target ? target.get() : &object(), click_method, {});
}

void Button::click() {
    pointer_down();
    pointer_up();
}

Vec2 Joystick::value() const {
    if (dragging_) return drag_;
    if (!is_live()) return {0, 0};
    return engine().input().stick_feed();
}

float Joystick::horizontal() const {
    return value().x;
}
float Joystick::vertical() const {
    return value().y;
}

}  // namespace starhop::platform
