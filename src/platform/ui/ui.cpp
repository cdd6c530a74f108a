/*
 * Computes where UI elements sit in canvas pixels and turns pointer and stick input into messages
 * and values. ui_frame_of climbs to the outermost canvas, then ui_child_frame applies one object's
 * anchor, pivot and scale at each step back down. Canvases, buttons and joysticks join the UI
 * system's lists on attach and leave them on detach.
 */
#include "platform/ui/ui.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/render/render_services.h"
#include "platform/ui/ui_system.h"

namespace starhop::platform {

namespace {

bool under_canvas(const GameObject* o) {
    return o && o->get_component_in_parent<Canvas>() != nullptr;
}

}  // namespace

Rect UiFrame::rect() const {
    // A negative scale swaps the corners, so they are sorted again here.
    Vec2 a = origin, b = origin + scale * size;
    return {glm::min(a, b), glm::max(a, b)};
}

UiFrame ui_child_frame(const UiFrame& parent, const GameObject& child) {
    const UiRect* r = child.get_component<UiRect>();
    if (!r) return parent;
    Vec3 ls = child.transform().local_scale();
    Vec2 sc{ls.x, ls.y};
    Vec2 pivot_point = r->anchor * parent.size + r->anchored_position;
    // The pivot offset uses the scaled size, which keeps the pivot point fixed as the element
    // grows. Centred in a 1280 x 720 parent, a 100 x 100 element at scale 2 starts at 640 - 0.5 *
    // 100 * 2 = 540 and spans 540 to 740 in x.
    Vec2 origin_local = pivot_point - r->pivot * r->size * sc;
    return {parent.origin + parent.scale * origin_local, parent.scale * sc, r->size};
}

UiFrame ui_frame_of(const GameObject& obj) {
    const Canvas* c = obj.get_component<Canvas>();
    // Only the outermost canvas starts a frame; a nested one is placed like any other child.
    if (c && !under_canvas(obj.parent())) {
        UiFrame f;
        f.size = c->root_size();
        return f;
    }
    const GameObject* p = obj.parent();
    UiFrame parent = p && under_canvas(p) ? ui_frame_of(*p) : UiFrame{};
    return ui_child_frame(parent, obj);
}

Rect UiRect::canvas_rect() const {
    return ui_frame_of(object()).rect();
}

Vec2 Canvas::root_size() const {
    if (world_space && has_object()) {
        if (const UiRect* r = object().get_component<UiRect>()) return r->size;
    }
    return reference_resolution;
}

void Canvas::on_attach() {
    serial_.value = engine().render().next_serial();
    engine().render().ui().canvases().add(this);
}

void Canvas::on_detach() {
    engine().render().ui().canvases().remove(this);
}

void Button::on_attach() {
    engine().render().ui().buttons().add(this);
}

void Button::on_detach() {
    engine().render().ui().buttons().remove(this);
}

bool Button::can_focus() const {
    return focusable && !touch_control && interactable && is_live() &&
           (!click_method.empty() || !down_method.empty());
}

void Button::pointer_down() {
    if (!interactable || !is_live()) return;
    engine().render().ui().set_focus(object());
    pressed = true;
    if (!down_method.empty()) engine().send(target ? target.get() : &object(), down_method, {});
}

void Button::pointer_up(bool over_control) {
    if (!is_live()) return;
    bool was = pressed;
    // Cleared before the interactable check, so a button disabled while held does not stay drawn
    // as pressed.
    pressed = false;
    if (!interactable) return;
    if (!up_method.empty()) engine().send(target ? target.get() : &object(), up_method, {});
    // The up message goes out before the click, and a click needs a press that began on this
    // button.
    if (was && over_control && !click_method.empty())
        engine().send(target ? target.get() : &object(), click_method, {});
}

void Button::click() {
    pointer_down();
    pointer_up();
}

Vec2 Joystick::value() const {
    // A drag wins over the input feed, even when it sits at zero.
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

Vec2 Joystick::drag_value(Vec2 canvas_point) const {
    Rect r = ui_frame_of(object()).rect();
    Vec2 sz = r.size();
    // The shorter side sets the radius: a 200 x 160 joystick with handle_range 1 has radius 80, so
    // a point 40 right of centre gives 0.5, and one 120 away is cut to length 1 with its direction
    // kept.
    float radius = 0.5f * std::min(sz.x, sz.y) * (handle_range > 0 ? handle_range : 1.0f);
    if (radius <= 0) return {0, 0};
    Vec2 v = (canvas_point - r.center()) / radius;
    float len = glm::length(v);
    if (len > 1) v /= len;
    return v;
}

void Joystick::on_attach() {
    engine().render().ui().joysticks().add(this);
}

void Joystick::on_detach() {
    engine().render().ui().joysticks().remove(this);
    end_drag();
}

}  // namespace starhop::platform
