#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace starhop::platform {

CanvasFit fit_canvas(Vec2 reference, Vec2 screen) {
    CanvasFit f;
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return f;
    f.scale = std::min(screen.x / reference.x, screen.y / reference.y);
    f.offset = (screen - reference * f.scale) * 0.5f;
    return f;
}

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

namespace {

bool is_root(const Canvas& c) {
    const GameObject* p = c.object().parent();
    return !(p && p->get_component_in_parent<Canvas>());
}

std::vector<Canvas*> sorted(std::vector<Canvas*> v) {
    std::stable_sort(v.begin(), v.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sort_order != b->sort_order) return a->sort_order < b->sort_order;
        return a->serial() < b->serial();
    });
    return v;
}

void visit(GameObject& obj, const UiFrame& frame,
           const std::function<void(GameObject&, const UiFrame&)>& fn) {
    fn(obj, frame);
    for (GameObject* c : obj.transform().children()) {
        if (!c->active()) continue;
        if (const Canvas* sub = c->get_component<Canvas>(); sub && !sub->enabled()) continue;
        visit(*c, ui_child_frame(frame, *c), fn);
    }
}

}  // namespace

std::vector<Canvas*> UiSystem::screen_canvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases_.items()) {
        if (c->is_live() && !c->world_space && is_root(*c)) out.push_back(c);
    }
    return sorted(std::move(out));
}

std::vector<Canvas*> UiSystem::world_canvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases_.items()) {
        if (c->is_live() && c->world_space && is_root(*c)) out.push_back(c);
    }
    return sorted(std::move(out));
}

CanvasFit UiSystem::fit(const Canvas& c) const {
    const AppServices& app = engine_.app();
    return fit_canvas(c.reference_resolution,
                      {static_cast<float>(app.screen_width()), static_cast<float>(app.screen_height())});
}

void UiSystem::for_each_element(const Canvas& canvas,
                                const std::function<void(GameObject&, const UiFrame&)>& fn) {
    UiFrame root;
    root.size = canvas.root_size();
    visit(canvas.object(), root, fn);
}

GameObject* UiSystem::hit(Vec2 screen) const {
    std::vector<Canvas*> list = screen_canvases();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const Canvas& canvas = **it;
        Vec2 p = fit(canvas).to_canvas(screen);
        // Later elements are drawn on top: the last one under the point takes the press.
        GameObject* top = nullptr;
        for_each_element(canvas, [&](GameObject& o, const UiFrame& f) {
            bool target = false;
            if (auto* b = o.get_component<Button>(); b && b->enabled()) target = true;
            if (auto* j = o.get_component<Joystick>(); j && j->enabled()) target = true;
            if (auto* im = o.get_component<Image>(); im && im->enabled() && im->raycast_target) target = true;
            if (auto* ri = o.get_component<RawImage>(); ri && ri->enabled() && ri->raycast_target)
                target = true;
            if (target && o.get_component<UiRect>() && f.rect().contains(p)) top = &o;
        });
        if (top) return top;
    }
    return nullptr;
}

GameObject* UiSystem::control_at(Vec2 screen) const {
    for (GameObject* o = hit(screen); o; o = o->parent()) {
        if (auto* j = o->get_component<Joystick>(); j && j->is_live()) return o;
        if (auto* b = o->get_component<Button>(); b && b->is_live()) return o;
        bool root_canvas =
            o->get_component<Canvas>() && !(o->parent() && o->parent()->get_component_in_parent<Canvas>());
        if (root_canvas) break;
    }
    return nullptr;
}

void UiSystem::pointer_down(int id, Vec2 screen) {
    if (captures_.count(id)) pointer_up(id, screen);
    GameObject* o = control_at(screen);
    if (!o) return;
    if (auto* j = o->get_component<Joystick>(); j && j->is_live()) {
        const Canvas* canvas = o->get_component_in_parent<Canvas>();
        j->set_drag(j->drag_value(fit(*canvas).to_canvas(screen)));
        captures_[id] = {o->ref(), true};
        return;
    }
    if (auto* b = o->get_component<Button>()) {
        captures_[id] = {o->ref(), false};
        b->pointer_down();
    }
}

void UiSystem::pointer_move(int id, Vec2 screen) {
    auto it = captures_.find(id);
    if (it == captures_.end() || !it->second.joystick) return;
    GameObject* o = it->second.object.get();
    Joystick* j = o ? o->get_component<Joystick>() : nullptr;
    const Canvas* canvas = o ? o->get_component_in_parent<Canvas>() : nullptr;
    if (!j || !canvas) return;
    j->set_drag(j->drag_value(fit(*canvas).to_canvas(screen)));
}

void UiSystem::pointer_up(int id, Vec2 screen) {
    auto it = captures_.find(id);
    if (it == captures_.end()) return;
    Capture cap = it->second;
    captures_.erase(it);
    GameObject* o = cap.object.get();
    if (!o) return;
    if (cap.joystick) {
        if (auto* j = o->get_component<Joystick>()) j->end_drag();
        return;
    }
    if (auto* b = o->get_component<Button>()) b->pointer_up(control_at(screen) == o);
}

void UiSystem::release_all() {
    std::vector<int> ids;
    for (const auto& [id, cap] : captures_)
        ids.push_back(id);
    for (int id : ids) {
        Capture cap = captures_[id];
        captures_.erase(id);
        GameObject* o = cap.object.get();
        if (!o) continue;
        if (cap.joystick) {
            if (auto* j = o->get_component<Joystick>()) j->end_drag();
        } else if (auto* b = o->get_component<Button>()) {
            b->pointer_up(false);
        }
    }
}

void UiSystem::update_knobs() {
    for (Joystick* j : joysticks_.items()) {
        GameObject* k = j->knob.get();
        UiRect* kr = k ? k->get_component<UiRect>() : nullptr;
        const UiRect* jr = j->object().get_component<UiRect>();
        if (!kr || !jr || !j->is_live()) continue;
        float radius =
            0.5f * std::min(jr->size.x, jr->size.y) * (j->handle_range > 0 ? j->handle_range : 1.0f);
        kr->anchored_position = j->value() * radius;
    }
}

void UiSystem::clear() {
    captures_.clear();
}

}  // namespace starhop::platform
