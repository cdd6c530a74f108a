/*
 * Turns pointer positions and key presses into button presses, joystick drags and focus moves on
 * the canvases of the scene. A pointer press is tested against the canvases from the topmost down,
 * and the control it reaches is captured under the pointer's id until release. Keys take two
 * steps: the input's key filter picks at most one command and takes the keys it used, then
 * on_frame_start carries that command out. The focus canvas and its order are worked out afresh at
 * each query; only the last focused button per canvas is remembered. Objects are held between
 * calls as ObjRef and resolved again before use.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace starhop::platform {

// The smaller ratio wins so that the whole reference area fits, and the space left over is split
// evenly. A 1920x1080 reference on a 1280x1024 screen gives min(0.667, 0.948) = 0.667, a used
// height of 720 and an offset of (0, 152).
CanvasFit fit_canvas(Vec2 reference, Vec2 screen) {
    CanvasFit f;
    // A size of zero or less yields the default fit, scale 1 without offset, which keeps to_canvas
    // from dividing by zero.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return f;
    f.scale = std::min(screen.x / reference.x, screen.y / reference.y);
    f.offset = (screen - reference * f.scale) * 0.5f;
    return f;
}

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    engine_.add_hook(this);
    engine_.input().set_key_filter([this](Input& in) { read_keys(in); });
}

// The engine drops its hooks with itself; the input outlives this.
UiSystem::~UiSystem() {
    // The filter holds `this`; left in place, it would call into a destroyed object at the next
    // key read.
    engine_.input().set_key_filter({});
}

namespace {

bool is_root(const Canvas& c) {
    // The search starts at the parent so that the canvas cannot count as its own ancestor.
    const GameObject* p = c.object().parent();
    return !(p && p->get_component_in_parent<Canvas>());
}

std::vector<Canvas*> sorted(std::vector<Canvas*> v) {
    // Ascending, so the last canvas in the result is drawn on top. With equal sort orders the
    // lower serial comes first and ends up beneath.
    std::stable_sort(v.begin(), v.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sort_order != b->sort_order) return a->sort_order < b->sort_order;
        return a->serial() < b->serial();
    });
    return v;
}

bool is_touch_control(const GameObject& o) {
    if (const Button* b = o.get_component<Button>(); b && b->touch_control) return true;
    if (const Joystick* j = o.get_component<Joystick>(); j && j->touch_control) return true;
    return false;
}

void visit(GameObject& obj, const UiFrame& frame, const std::function<void(GameObject&, const UiFrame&)>& fn,
           bool touch_shown) {
    // The parent is reported before its children, which gives the drawing order. The starting
    // object is not checked for being active or enabled, so that is up to the caller.
    fn(obj, frame);
    for (GameObject* c : obj.transform().children()) {
        // Each of these skips drops the whole subtree: a hidden joystick takes its knob along, and
        // a nested canvas that is off takes everything under it.
        if (!c->active()) continue;
        if (const Canvas* sub = c->get_component<Canvas>(); sub && !sub->enabled()) continue;
        if (!touch_shown && is_touch_control(*c)) continue;
        visit(*c, ui_child_frame(frame, *c), fn, touch_shown);
    }
}

// The root screen canvas a button takes input on; null when a canvas on the way is switched off.
Canvas* input_canvas(const GameObject& o) {
    // Overwritten at each canvas on the way up, so it ends as the outermost one. A button in a
    // nested canvas therefore belongs to the root canvas, and only the root's world_space decides.
    Canvas* root = nullptr;
    for (const GameObject* p = &o; p; p = p->parent()) {
        if (auto* c = const_cast<GameObject*>(p)->get_component<Canvas>()) {
            if (!c->enabled()) return nullptr;
            root = c;
        }
    }
    return root && root->is_live() && !root->world_space ? root : nullptr;
}

bool above(const Canvas& a, const Canvas& b) {
    if (a.sort_order != b.sort_order) return a.sort_order > b.sort_order;
    return a.serial() > b.serial();
}

// An object under `root` by path ("box/btnYes") or, for a plain name, anywhere in the subtree.
GameObject* find_under(const GameObject& root, const std::string& name) {
    if (name.find('/') != std::string::npos) return root.find_child(name);
    // Depth first, with each child compared before its own subtree, so the first match in that
    // order wins when names repeat. `root` itself is never matched.
    for (GameObject* c : root.transform().children()) {
        if (c->name() == name) return c;
        if (GameObject* deeper = find_under(*c, name)) return deeper;
    }
    return nullptr;
}

// Screen order: rows from the top, each from the left. An element joins a row when its centre lies
// within half the smaller height of the row's first element.
void screen_sort(std::vector<GameObject*>& v) {
    struct Item {
        GameObject* o;
        Vec2 centre;
        float height;
    };
    std::vector<Item> items;
    for (GameObject* o : v) {
        Rect r = ui_frame_of(*o).rect();
        items.push_back({o, r.center(), r.size().y});
    }
    // Screen y grows upward, so the larger centre comes first.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.centre.y > b.centre.y; });
    v.clear();
    for (size_t i = 0; i < items.size();) {
        size_t end = i + 1;
        // Each candidate is compared with the row's first element, not with its neighbour, so a
        // slanting line cannot drift into one row. With heights of 40 and centres at 300, 285 and
        // 270, the second joins (15 <= 20) and the third, 30 away, starts a new row.
        while (end < items.size() &&
               items[i].centre.y - items[end].centre.y <= 0.5f * std::min(items[i].height, items[end].height))
            ++end;
        std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(i),
                         items.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Item& a, const Item& b) { return a.centre.x < b.centre.x; });
        for (size_t k = i; k < end; ++k)
            v.push_back(items[k].o);
        i = end;
    }
}

// Direction of a stick value: 0 none, 1 up, 2 down, 3 left, 4 right.
int direction_of(Vec2 v) {
    constexpr float kPush = 0.5f;
    // The larger axis has to reach 0.5, which keeps small stick movements from moving the focus.
    if (std::max(std::fabs(v.x), std::fabs(v.y)) < kPush) return 0;
    // A tie goes to the vertical axis: W and D together give (1, 1), which reads as up.
    if (std::fabs(v.y) >= std::fabs(v.x)) return v.y > 0 ? 1 : 2;
    return v.x < 0 ? 3 : 4;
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
    // Taken from the current screen size at each call, so a resize needs no update here.
    const AppServices& app = engine_.app();
    return fit_canvas(c.reference_resolution,
                      {static_cast<float>(app.screen_width()), static_cast<float>(app.screen_height())});
}

void UiSystem::for_each_element(const Canvas& canvas,
                                const std::function<void(GameObject&, const UiFrame&)>& fn, bool hidden_too) {
    UiFrame root;
    root.size = canvas.root_size();
    visit(canvas.object(), root, fn, hidden_too || canvas.engine().input().touch_controls_shown());
}

GameObject* UiSystem::hit(Vec2 screen) const {
    std::vector<Canvas*> list = screen_canvases();
    // Walks the drawing order backwards, so the topmost canvas is asked first.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const Canvas& canvas = **it;
        // Canvases may differ in reference resolution, so the point is converted anew for each.
        Vec2 p = fit(canvas).to_canvas(screen);
        // Later elements are drawn on top: the last one under the point takes the press.
        GameObject* top = nullptr;
        for_each_element(
            canvas,
            [&](GameObject& o, const UiFrame& f) {
                bool target = false;
                if (auto* b = o.get_component<Button>(); b && b->enabled()) target = true;
                if (auto* j = o.get_component<Joystick>(); j && j->enabled()) target = true;
                // An image with raycast_target counts as hit without being a control, which lets a
                // backdrop shield what is drawn beneath it.
                if (auto* im = o.get_component<Image>(); im && im->enabled() && im->raycast_target)
                    target = true;
                if (auto* ri = o.get_component<RawImage>(); ri && ri->enabled() && ri->raycast_target)
                    target = true;
                if (target && o.get_component<UiRect>() && f.rect().contains(p)) top = &o;
            },
            true);
        // The first canvas with a hit ends the search, so canvases further down never see the
        // press.
        if (top) return top;
    }
    return nullptr;
}

GameObject* UiSystem::control_at(Vec2 screen) const {
    // Climbs from the element hit to the control around it, so a press on an image inside a button
    // reaches the button. A backdrop with no control above it gives null.
    for (GameObject* o = hit(screen); o; o = o->parent()) {
        if (auto* j = o->get_component<Joystick>(); j && j->is_live()) return o;
        if (auto* b = o->get_component<Button>(); b && b->is_live()) return o;
        // The climb ends at the root canvas, after that object itself was tested; a nested canvas
        // does not stop it.
        bool root_canvas =
            o->get_component<Canvas>() && !(o->parent() && o->parent()->get_component_in_parent<Canvas>());
        if (root_canvas) break;
    }
    return nullptr;
}

void UiSystem::pointer_down(int id, Vec2 screen) {
    // A second press with an id still held first ends the old one; otherwise its capture would be
    // overwritten and the old control would never be released.
    if (captures_.count(id)) pointer_up(id, screen);
    Input& in = engine_.input();
    in.note_device(id == 0 ? InputDevice::Mouse : InputDevice::Touch);
    GameObject* o = control_at(screen);
    if (!o) return;
    // The mouse on an on-screen control plays as a finger would: the controls show.
    if (id == 0 && is_touch_control(*o)) in.note_device(InputDevice::Touch);
    // The joystick is tested before the button, as in control_at, so an object with both acts as a
    // joystick.
    if (auto* j = o->get_component<Joystick>(); j && j->is_live()) {
        const Canvas* canvas = o->get_component_in_parent<Canvas>();
        // The drag value is set from the press point at once, without waiting for a move.
        j->set_drag(j->drag_value(fit(*canvas).to_canvas(screen)));
        captures_[id] = {o->ref(), true};
        return;
    }
    if (auto* b = o->get_component<Button>()) {
        // Captured before the button is told, so the press is already on record if that call leads
        // back into this class.
        captures_[id] = {o->ref(), false};
        b->pointer_down();
    }
}

void UiSystem::pointer_move(int id, Vec2 screen) {
    auto it = captures_.find(id);
    // Moves matter only to joysticks; for a button, what counts is where the pointer is at
    // release.
    if (it == captures_.end() || !it->second.joystick) return;
    GameObject* o = it->second.object.get();
    Joystick* j = o ? o->get_component<Joystick>() : nullptr;
    const Canvas* canvas = o ? o->get_component_in_parent<Canvas>() : nullptr;
    if (!j || !canvas) return;
    // The capture decides here, not a new hit test, so the drag goes on when the pointer leaves
    // the joystick.
    j->set_drag(j->drag_value(fit(*canvas).to_canvas(screen)));
}

void UiSystem::pointer_up(int id, Vec2 screen) {
    auto it = captures_.find(id);
    if (it == captures_.end()) return;
    // Copied and erased before the control is called, so this press cannot be ended twice if the
    // call leads back here.
    Capture cap = it->second;
    captures_.erase(it);
    GameObject* o = cap.object.get();
    if (!o) return;
    if (cap.joystick) {
        if (auto* j = o->get_component<Joystick>()) j->end_drag();
        return;
    }
    // The button is told whether the release landed on the same control that took the press.
    if (auto* b = o->get_component<Button>()) b->pointer_up(control_at(screen) == o);
}

void UiSystem::release_all() {
    // The ids are copied first because the calls below may change the map while it is being worked
    // through.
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
            // False is what a release away from the button passes too.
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
        // A joystick of 200x160 with a handle_range of 0.5 gives a radius of 0.5 * 160 * 0.5 = 40,
        // so a value of (0, 1) puts the knob 40 above its anchored origin.
        float radius =
            0.5f * std::min(jr->size.x, jr->size.y) * (j->handle_range > 0 ? j->handle_range : 1.0f);
        kr->anchored_position = j->value() * radius;
    }
}

void UiSystem::clear() {
    captures_.clear();
    focus_.clear();
    // A command read from the keys but not yet carried out is dropped too, so it cannot act on the
    // next scene.
    command_ = Command::None;
    command_canvas_ = {};
}

// ---------------------------------------------------------------------------------------------
// Focus

Canvas* UiSystem::focus_canvas() const {
    Canvas* top = nullptr;
    auto consider = [&](Canvas* c) {
        // input_canvas gives null for a button with no usable screen canvas, so null has to be
        // accepted here.
        if (c && (!top || above(*c, *top))) top = c;
    };
    for (Button* b : buttons_.items()) {
        if (b->can_focus()) consider(input_canvas(b->object()));
    }
    for (Canvas* c : canvases_.items()) {
        // The name search in back_button is the costly test and comes last. It also rejects
        // canvases that are not the button's own input canvas, which rules out nested, world and
        // switched-off ones.
        if (!c->focus.back.empty() && (!top || above(*c, *top)) && back_button(*c)) consider(c);
    }
    return top;
}

std::vector<GameObject*> UiSystem::focus_order(const Canvas& canvas) const {
    std::vector<GameObject*> all;
    for (Button* b : buttons_.items()) {
        if (b->can_focus() && input_canvas(b->object()) == &canvas) all.push_back(&b->object());
    }
    screen_sort(all);
    std::vector<GameObject*> out;
    for (const std::string& name : canvas.focus.order) {
        GameObject* o = find_under(canvas.object(), name);
        // A name that finds nothing, or a button that cannot take the focus now, is not in `all`
        // and is skipped. Erasing each match stops a repeated name from listing a button twice.
        // With btnYes, btnNo, btnHelp on screen and an order of just btnNo, the result is btnNo,
        // btnYes, btnHelp.
        auto it = std::find(all.begin(), all.end(), o);
        if (it == all.end()) continue;
        out.push_back(o);
        all.erase(it);
    }
    out.insert(out.end(), all.begin(), all.end());
    return out;
}

GameObject* UiSystem::focused() const {
    const Canvas* c = focus_canvas();
    if (!c) return nullptr;
    std::vector<GameObject*> order = focus_order(*c);
    if (order.empty()) return nullptr;
    auto it = focus_.find(c->serial());
    GameObject* remembered = it == focus_.end() ? nullptr : it->second.get();
    // A remembered button that cannot take the focus now is passed over but not forgotten, so it
    // gets the focus back once it is in the order again.
    if (remembered && std::find(order.begin(), order.end(), remembered) != order.end()) return remembered;
    return order.front();
}

void UiSystem::set_focus(GameObject& button) {
    const Button* b = button.get_component<Button>();
    if (!b || !b->can_focus()) return;
    // Stored under the button's own canvas, even when another one owns the focus; it then shows
    // once its canvas is on top.
    if (const Canvas* c = input_canvas(button)) focus_[c->serial()] = button.ref();
}

GameObject* UiSystem::back_button(const Canvas& canvas) const {
    for (const std::string& name : canvas.focus.back) {
        GameObject* o = find_under(canvas.object(), name);
        const Button* b = o ? o->get_component<Button>() : nullptr;
        // The first usable name wins, so later ones act as fallbacks. can_focus is not asked, so a
        // back button need not be part of the focus order.
        if (b && b->is_live() && b->interactable && input_canvas(*o) == &canvas) return o;
    }
    return nullptr;
}

bool UiSystem::highlight(const Canvas& canvas, Rect& out) const {
    if (!engine_.input().focus_highlight_shown() || focus_canvas() != &canvas) return false;
    GameObject* f = focused();
    if (!f) return false;
    out = ui_frame_of(*f).rect();
    return true;
}

void UiSystem::read_keys(Input& in) {
    command_ = Command::None;
    command_canvas_ = {};
    Vec2 stick = in.stick_feed();
    if (in.key(Key::W)) stick.y += 1;
    if (in.key(Key::S)) stick.y -= 1;
    if (in.key(Key::A)) stick.x -= 1;
    if (in.key(Key::D)) stick.x += 1;
    const int dir = direction_of(stick);
    // Only a change of direction counts, so a held stick or key moves the focus once and has to
    // return to the centre or turn before it moves again.
    const bool turned = dir != 0 && dir != last_direction_;
    // Stored before the early returns below, so a direction already held when a popup opens is not
    // taken as a new push.
    last_direction_ = dir;
    // Most frames press nothing the focus could use: they cost nothing here.
    bool keys = turned;
    for (Key k : {Key::Escape, Key::Enter, Key::Space, Key::Tab, Key::Up, Key::Down, Key::Left, Key::Right,
                  Key::W, Key::A, Key::S, Key::D})
        keys = keys || in.key_down(k);
    if (!keys) return;

    Canvas* canvas = focus_canvas();
    if (!canvas) return;
    // A canvas can own the focus through its back action alone; Enter, Tab and the direction keys
    // then stay with the game.
    const bool can_move = !focus_order(*canvas).empty();
    const bool all_keys = !canvas->focus.tab_only;
    auto pressed = [&](Key k) { return in.key_down(k); };
    Command cmd = Command::None;
    // Escape is taken only when there is a back button to press. Back outranks the other commands,
    // followed by Press, Tab and the directions.
    if (pressed(Key::Escape) && back_button(*canvas)) {
        cmd = Command::Back;
        in.take(Key::Escape);
    }
    if (can_move) {
        const bool enter = pressed(Key::Enter), space = all_keys && pressed(Key::Space);
        if (enter) in.take(Key::Enter);
        if (space) in.take(Key::Space);
        if (cmd == Command::None && (enter || space)) cmd = Command::Press;
        if (pressed(Key::Tab)) {
            in.take(Key::Tab);
            if (cmd == Command::None)
                cmd = in.key(Key::LShift) || in.key(Key::RShift) ? Command::Previous : Command::Next;
        }
        if (all_keys) {
            // Taken even when they cause no move: W pressed while Up is held leaves the direction
            // at up, yet the game must not see the W.
            for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right, Key::W, Key::A, Key::S, Key::D}) {
                if (pressed(k)) in.take(k);
            }
            // The order is a single line, so up and left both step back while down and right both
            // step forward.
            if (turned && cmd == Command::None)
                cmd = dir == 1 || dir == 3 ? Command::Previous : Command::Next;
        }
    }
    if (cmd == Command::None) return;
    command_ = cmd;
    command_canvas_ = canvas->object().ref();
}

void UiSystem::on_frame_start() {
    // Command and canvas are cleared before anything runs, so a command is carried out at most
    // once, whatever the click sets off.
    Command cmd = command_;
    command_ = Command::None;
    GameObject* owner = command_canvas_.get();
    command_canvas_ = {};
    Canvas* canvas = owner ? owner->get_component<Canvas>() : nullptr;
    // The command is dropped if its canvas is gone or has lost the focus since the keys were read,
    // so a key meant for one canvas never acts on another.
    if (cmd == Command::None || !canvas || canvas != focus_canvas()) return;
    if (cmd == Command::Back) {
        if (GameObject* b = back_button(*canvas)) {
            Button* button = b->get_component<Button>();
            engine_.debug("focus: back " + b->name() + " -> " + button->click_method.str());
            button->click();
        }
        return;
    }
    std::vector<GameObject*> order = focus_order(*canvas);
    GameObject* cur = focused();
    if (order.empty() || !cur) return;
    // focused() returns a member of this same order, so the search succeeds and `at` is a valid
    // index.
    size_t at = static_cast<size_t>(std::find(order.begin(), order.end(), cur) - order.begin());
    if (cmd == Command::Press) {
        Button* button = cur->get_component<Button>();
        // Remembered before the click, which may change the scene. It also fixes a focus that so
        // far was only the default first button.
        focus_[canvas->serial()] = cur->ref();
        engine_.debug("focus: pressed " + cur->name() + " -> " + button->click_method.str());
        button->click();
        return;
    }
    size_t n = order.size();
    // Wraps at both ends. Adding n first keeps the unsigned value from going below zero: with n =
    // 3 and at = 0, Previous gives (0 + 3 - 1) % 3 = 2, the last button.
    size_t next = cmd == Command::Next ? (at + 1) % n : (at + n - 1) % n;
    focus_[canvas->serial()] = order[next]->ref();
}

}  // namespace starhop::platform
