// Scene-file loaders of the UI components (keys in docs/rendering.md).
#include <nlohmann/json.hpp>

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/render/component_keys.h"
#include "platform/ui/ui.h"

namespace starhop::platform {

namespace {

using nlohmann::json;

// A button name or a list of them.
bool read_names(const json& v, std::vector<std::string>& out) {
    // Names read before a bad entry stay in `out` when this returns false, so a caller that gets
    // false has to empty the list itself, as load_focus does.
    out.clear();
    if (v.is_string()) {
        out.push_back(v.get<std::string>());
        return !out.back().empty();
    }
    // An empty list is refused like a wrong type, so leaving the key out is the way to ask for no
    // names.
    if (!v.is_array() || v.empty()) return false;
    for (const auto& n : v) {
        if (!n.is_string() || n.get<std::string>().empty()) return false;
        out.push_back(n.get<std::string>());
    }
    return true;
}

// "focus": {"order": [...], "back": "btnNo" or [...], "tab_only": true}. Every name must be a
// button under the canvas, or the key or the press would silently do nothing.
void load_focus(ComponentKeys& k, Canvas& c) {
    k.seen("focus");
    if (!k.doc().contains("focus")) return;
    const json& f = k.doc()["focus"];
    if (!f.is_object()) {
        k.error("'focus': expected an object with 'order', 'back' and 'tab_only'");
        return;
    }
    for (const auto& [key, v] : f.items()) {
        if (key == "order" || key == "back") {
            // Both keys take the same form, so the reference picks the list to fill and one branch
            // serves the two.
            std::vector<std::string>& names = key == "order" ? c.focus.order : c.focus.back;
            if (!read_names(v, names)) {
                k.error("'focus." + key + "': expected a button name or a list of them");
                // ["btnYes", 3] fails at the 3 with btnYes already stored; clearing keeps the
                // deferred check below from looking up names of a rejected list.
                names.clear();
            }
        } else if (key == "tab_only") {
            if (v.is_boolean())
                c.focus.tab_only = v.get<bool>();
            else
                k.error("'focus.tab_only': expected true or false");
        } else if (key != "comment") {
            k.error("'focus." + key + "': unknown key (order, back, tab_only)");
        }
    }
    GameObject& owner = k.object();
    ObjRef self = owner.ref();
    LoadContext& ctx = k.context();
    // The names refer to objects below the canvas, which may not be there yet while the canvas
    // itself is loading, so the lookup waits. `self` is resolved before `c` is touched, because
    // `c` is a plain reference to a component of that object.
    ctx.defer([&c, self, &ctx] {
        GameObject* o = self.get();
        if (!o) return;
        for (const auto* list : {&c.focus.order, &c.focus.back}) {
            for (const std::string& name : *list) {
                GameObject* b = nullptr;
                // A name with a slash is a path from the canvas object; a plain name is searched
                // for through the whole subtree.
                if (name.find('/') != std::string::npos) {
                    b = o->find_child(name);
                } else {
                    // An explicit stack replaces recursion. Only children are compared, so the
                    // canvas object's own name never matches.
                    std::vector<GameObject*> todo{o};
                    while (!todo.empty() && !b) {
                        GameObject* cur = todo.back();
                        todo.pop_back();
                        for (GameObject* ch : cur->transform().children()) {
                            if (ch->name() == name) b = ch;
                            todo.push_back(ch);
                        }
                    }
                }
                // An object of the right name without a Button is reported just like a missing
                // one, since neither could take the focus or a press.
                if (!b || !b->get_component<Button>())
                    ctx.error(o, "Canvas: 'focus': no button '" + name + "' under '" + o->path() + "'");
            }
        }
    });
}

// Values with a limit are read into a local that starts from the component's current value and are
// copied back only after the check, so a refused value leaves the default in place. The other
// loaders here do the same for their hand-checked values.
void load_canvas(const json& j, GameObject& obj, LoadContext& ctx) {
    auto* c = obj.add_component<Canvas>();
    ComponentKeys k(j, obj, ctx, "Canvas");
    k.enabled(*c);
    Vec2 res = c->reference_resolution;
    if (k.get("reference_resolution", res)) {
        // The lower limit matters to fit_canvas, which divides the screen size by this resolution.
        if (res.x >= 1 && res.y >= 1 && res.x <= 16384 && res.y <= 16384)
            c->reference_resolution = res;
        else
            k.error("'reference_resolution': expected [width, height] from 1 to 16384");
    }
    k.get("sort_order", c->sort_order);
    k.get("world_space", c->world_space);
    float px = c->world_pixel_size;
    if (k.get("world_pixel_size", px)) {
        if (px > 0)
            c->world_pixel_size = px;
        else
            k.error("'world_pixel_size': expected a number above 0");
    }
    load_focus(k, *c);
    k.finish();
}

// A size of 0 on either axis is accepted here, unlike in a canvas's resolution; only negative
// sizes are refused. No enabled switch is read for this component.
void load_rect(const json& j, GameObject& obj, LoadContext& ctx) {
    auto* r = obj.add_component<UiRect>();
    ComponentKeys k(j, obj, ctx, "UiRect");
    k.get("anchor", r->anchor);
    k.get("pivot", r->pivot);
    k.get("position", r->anchored_position);
    Vec2 size = r->size;
    if (k.get("size", size)) {
        if (size.x >= 0 && size.y >= 0)
            r->size = size;
        else
            k.error("'size': expected [width, height] of at least 0");
    }
    k.finish();
}

void load_text(const json& j, GameObject& obj, LoadContext& ctx) {
    auto* t = obj.add_component<Text>();
    ComponentKeys k(j, obj, ctx, "Text");
    k.enabled(*t);
    std::string s;
    // The text goes through the setter, and only when the key gave a value; otherwise the
    // component keeps the text it was created with.
    if (k.get("text", s)) t->set_text(s);
    k.get("color", t->color);
    k.get_in("font_size", t->font_size, 1, 1000);
    k.get_enum("align", t->align,
               {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}});
    k.finish();
}

void load_image(const json& j, GameObject& obj, LoadContext& ctx) {
    auto* im = obj.add_component<Image>();
    ComponentKeys k(j, obj, ctx, "Image");
    k.enabled(*im);
    k.get("sprite", im->sprite);
    k.get("color", im->color);
    k.get_enum("fill_method", im->fill_method,
               {{"none", FillMethod::None},
                {"horizontal", FillMethod::Horizontal},
                {"vertical", FillMethod::Vertical},
                {"radial", FillMethod::Radial}});
    k.get_in("fill_amount", im->fill_amount, 0, 1);
    k.get("raycast_target", im->raycast_target);
    k.finish();
}

void load_raw_image(const json& j, GameObject& obj, LoadContext& ctx) {
    auto* im = obj.add_component<RawImage>();
    ComponentKeys k(j, obj, ctx, "RawImage");
    k.enabled(*im);
    k.get("texture", im->texture);
    k.get("color", im->color);
    k.get("raycast_target", im->raycast_target);
    k.finish();
}

// A method name a button calls must exist on some behaviour of its target, or the press would
// silently do nothing.
bool has_method(const GameObject& o, Name method) {
    // One behaviour with a method of that name is enough. Only the name is looked up, so a match
    // says nothing about the parameters.
    for (const auto& c : o.components()) {
        if (Behaviour* b = c->as_behaviour(); b && b->class_info().find_method(method)) return true;
    }
    return false;
}

// The fields are read at once, but the three method names are checked in deferred work, because
// they have to be looked up on the target and that reference is not resolved until later.
void load_button(const json& j, GameObject& obj, LoadContext& ctx) {
    auto* b = obj.add_component<Button>();
    ComponentKeys k(j, obj, ctx, "Button");
    k.enabled(*b);
    k.get_ref("target", &b->target);
    k.get("on_click", b->click_method);
    k.get("on_down", b->down_method);
    k.get("on_up", b->up_method);
    k.get("mirror_button", b->mirror_button);
    k.get("interactable", b->interactable);
    k.get("pressed_tint", b->pressed_tint);
    k.get("disabled_tint", b->disabled_tint);
    k.get("pressed_sprite", b->pressed_sprite);
    k.get("touch_control", b->touch_control);
    k.get("focusable", b->focusable);
    k.finish();
    // After the target reference is resolved (deferred work runs in order).
    ObjRef self = obj.ref();
    ctx.defer([b, self, &ctx] {
        GameObject* owner = self.get();
        if (!owner) return;
        // Without a target the button's own object is the one searched for the methods.
        const GameObject* target = b->target ? b->target.get() : owner;
        if (!target) return;
        const std::pair<const char*, Name> methods[] = {
            {"on_click", b->click_method}, {"on_down", b->down_method}, {"on_up", b->up_method}};
        for (const auto& [key, m] : methods) {
            // An empty name means nothing is to be called for that event and is no error. The
            // three are tested separately, so one button can report up to three errors.
            if (!m.empty() && !has_method(*target, m)) {
                ctx.error(owner, std::string("Button: '") + key + "': no behaviour on '" + target->path() +
                                     "' has a method '" + m.str() + "'");
            }
        }
    });
}

void load_joystick(const json& j, GameObject& obj, LoadContext& ctx) {
    auto* js = obj.add_component<Joystick>();
    ComponentKeys k(j, obj, ctx, "Joystick");
    k.enabled(*js);
    // UiSystem::update_knobs multiplies half the joystick's smaller side by this value to get the
    // knob's travel, so 0 would pin the knob to the centre and a negative value would turn it
    // round.
    float range = js->handle_range;
    if (k.get("handle_range", range)) {
        if (range > 0)
            js->handle_range = range;
        else
            k.error("'handle_range': expected a number above 0");
    }
    k.get_ref("knob", &js->knob);
    k.get("touch_control", js->touch_control);
    k.finish();
}

}  // namespace

}  // namespace starhop::platform

// These stand at global scope and can still name the loaders as starhop::platform::load_...,
// because members of an unnamed namespace are visible through the one that encloses it.
STARHOP_COMPONENT_LOADER(Canvas, starhop::platform::load_canvas)
STARHOP_COMPONENT_LOADER(UiRect, starhop::platform::load_rect)
STARHOP_COMPONENT_LOADER(Text, starhop::platform::load_text)
STARHOP_COMPONENT_LOADER(Image, starhop::platform::load_image)
STARHOP_COMPONENT_LOADER(RawImage, starhop::platform::load_raw_image)
STARHOP_COMPONENT_LOADER(Button, starhop::platform::load_button)
STARHOP_COMPONENT_LOADER(Joystick, starhop::platform::load_joystick)
