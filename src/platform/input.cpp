/*
 * Turns raw device reports into per-frame input. Setters write device state at any time;
 * begin_frame() copies it into the current state, keeps the old one as the previous state, lets
 * the key filter take keys and then moves the smoothed axes. The held, pressed and released
 * queries compare those two states, so their answers change only with begin_frame() or a key being
 * taken. Logical buttons run through the same stages beside the keys and are merged in by name.
 */
#include "platform/input.h"

#include <cmath>

namespace starhop::platform {

namespace {

// The rows serve both directions, text to key and key to text, so a new Key needs one row in
// either table.
struct KeyName {
    const char* name;
    Key key;
};

constexpr KeyName kKeyNames[] = {
    {"left", Key::Left},   {"right", Key::Right},   {"up", Key::Up},         {"down", Key::Down},
    {"space", Key::Space}, {"lshift", Key::LShift}, {"w", Key::W},           {"a", Key::A},
    {"s", Key::S},         {"d", Key::D},           {"escape", Key::Escape}, {"enter", Key::Enter},
    {"x", Key::X},         {"z", Key::Z},           {"lctrl", Key::LCtrl},   {"p", Key::P},
    {"f11", Key::F11},     {"f12", Key::F12},
};

// The rest of the keyboard, for players' own bindings.
constexpr KeyName kMoreKeyNames[] = {
    {"b", Key::B},
    {"c", Key::C},
    {"e", Key::E},
    {"f", Key::F},
    {"g", Key::G},
    {"h", Key::H},
    {"i", Key::I},
    {"j", Key::J},
    {"k", Key::K},
    {"l", Key::L},
    {"m", Key::M},
    {"n", Key::N},
    {"o", Key::O},
    {"q", Key::Q},
    {"r", Key::R},
    {"t", Key::T},
    {"u", Key::U},
    {"v", Key::V},
    {"y", Key::Y},
    {"0", Key::Num0},
    {"1", Key::Num1},
    {"2", Key::Num2},
    {"3", Key::Num3},
    {"4", Key::Num4},
    {"5", Key::Num5},
    {"6", Key::Num6},
    {"7", Key::Num7},
    {"8", Key::Num8},
    {"9", Key::Num9},
    {"tab", Key::Tab},
    {"rshift", Key::RShift},
    {"rctrl", Key::RCtrl},
    {"lalt", Key::LAlt},
    {"ralt", Key::RAlt},
    {"backspace", Key::Backspace},
};

}  // namespace

// Matching is exact and case-sensitive: "Left" is unknown. On failure `out` keeps its old value.
bool parse_key(std::string_view text, Key& out) {
    for (const auto& k : kKeyNames) {
        if (text == k.name) {
            out = k.key;
            return true;
        }
    }
    for (const auto& k : kMoreKeyNames) {
        if (text == k.name) {
            out = k.key;
            return true;
        }
    }
    return false;
}

// An unlisted key gives "?", which parse_key() does not accept back.
const char* key_name(Key k) {
    for (const auto& n : kKeyNames) {
        if (n.key == k) return n.name;
    }
    for (const auto& n : kMoreKeyNames) {
        if (n.key == k) return n.name;
    }
    return "?";
}

Input::Input() {
    // Defaults; the project settings replace them.
    set_bindings(
        {
            {"Horizontal", {Key::Left, Key::A}, {Key::Right, Key::D}},
            {"Vertical", {Key::Down, Key::S}, {Key::Up, Key::W}},
            {"Jump", {}, {Key::Space}},
        },
        {
            {"Jump", {Key::Space}},
            {"Fire1", {Key::X, Key::LCtrl}},
        });
}

// axis_values_ runs parallel to axes_, so both are replaced together and the smoothed axes restart
// at zero. Key states stay: a key already held in both frames reads as held under its new button,
// not as newly pressed.
void Input::set_bindings(std::vector<AxisBinding> axes, std::vector<ButtonBinding> buttons) {
    axes_ = std::move(axes);
    axis_values_.assign(axes_.size(), 0.0f);
    buttons_ = std::move(buttons);
}

int Input::logical_index(std::string_view name) const {
    for (size_t i = 0; i < logical_names_.size(); ++i) {
        if (logical_names_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// The first use of a name, even with `down` false, adds an entry to all four parallel vectors.
// Names are never removed, so indexes stay valid. The new entry starts as up in both frames, which
// makes a first press show as button_down() after the next begin_frame().
void Input::set_logical_button(std::string_view name, bool down) {
    int i = logical_index(name);
    if (i < 0) {
        logical_names_.emplace_back(name);
        logical_dev_.push_back(false);
        logical_cur_.push_back(false);
        logical_prev_.push_back(false);
        i = static_cast<int>(logical_names_.size() - 1);
    }
    logical_dev_[static_cast<size_t>(i)] = down;
}

bool Input::logical_held(std::string_view name, bool previous) const {
    int i = logical_index(name);
    if (i < 0) return false;
    return previous ? logical_prev_[static_cast<size_t>(i)] : logical_cur_[static_cast<size_t>(i)];
}

// The pointer leads into axes_ and is valid only until the next set_bindings().
const AxisBinding* Input::find_axis(std::string_view name) const {
    for (const auto& a : axes_) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

const ButtonBinding* Input::find_button(std::string_view name) const {
    for (const auto& b : buttons_) {
        if (b.name == name) return &b;
    }
    return nullptr;
}

bool Input::binding_held(const ButtonBinding& b, const std::array<bool, kKeys>& s) const {
    for (Key k : b.keys) {
        if (s[idx(k)]) return true;
    }
    return false;
}

void Input::note_device(InputDevice d) {
    last_device_ = d;
    switch (d) {
        case InputDevice::Keyboard:
        case InputDevice::Gamepad:
            touch_controls_shown_ = false;
            focus_highlight_shown_ = true;
            break;
        case InputDevice::Touch:
            touch_controls_shown_ = true;
            focus_highlight_shown_ = false;
            break;
        case InputDevice::Mouse:
            focus_highlight_shown_ = false;
            break;
        case InputDevice::None:
            break;
    }
}

// Clearing cur_ makes the key read as up at once; the taken_ mark keeps it so in later frames
// while the device still holds it. Logical buttons are not affected.
void Input::take(Key k) {
    taken_[idx(k)] = true;
    cur_[idx(k)] = false;
}

// The previous state must be saved before the current one is overwritten, or no press or release
// would ever be seen.
void Input::begin_frame(float dt) {
    prev_ = cur_;
    for (size_t i = 0; i < kKeys; ++i) {
        // The mark goes only once the device reports the key up, so a taken key has to be pressed
        // again to count.
        if (!dev_[i]) taken_[i] = false;
        cur_[i] = dev_[i] && !taken_[i];
    }
    logical_prev_ = logical_cur_;
    logical_cur_ = logical_dev_;
    // A press is latched until the next frame starts and then shows for exactly one frame, however
    // short it was.
    pointer_pressed_ = pointer_pressed_next_;
    pointer_pressed_next_ = false;
    // Runs after sampling, so the filter sees this frame's keys, and before the axes, so a taken
    // key does not move them. axis() still returns last frame's value in here.
    if (filter_) filter_(*this);
    for (size_t i = 0; i < axes_.size(); ++i) {
        const AxisBinding& a = axes_[i];
        float target = axis_raw(a.name);
        float& v = axis_values_[i];
        if (target != 0) {
            // With the default sensitivity of 3 and a frame of 1/60 s a step is 0.05: an axis at
            // -0.6 with target 1 drops to 0 first and ends the frame at 0.05. Without snap it
            // would end at -0.55.
            if (a.snap && v * target < 0) v = 0;
            v = approach(v, target, a.sensitivity * dt);
        } else {
            v = approach(v, 0.0f, a.gravity * dt);
        }
        // Applied after the step, so a step from rest smaller than `dead` is wiped every frame and
        // the axis never starts moving.
        if (std::fabs(v) < a.dead) v = 0;
    }
}

float Input::axis(std::string_view name) const {
    for (size_t i = 0; i < axes_.size(); ++i) {
        if (axes_[i].name == name) return axis_values_[i];
    }
    return 0;
}

// Several keys on one side count once, and opposite sides cancel to 0. A held logical button then
// still yields 1, since it is asked whenever the keys sum to 0.
float Input::axis_raw(std::string_view name) const {
    const AxisBinding* a = find_axis(name);
    if (!a) return 0;
    float v = 0;
    for (Key k : a->negative) {
        if (cur_[idx(k)]) {
            v -= 1;
            break;
        }
    }
    for (Key k : a->positive) {
        if (cur_[idx(k)]) {
            v += 1;
            break;
        }
    }
    // A logical button of the same name (the scripted "jump") also drives the axis.
    if (v == 0 && logical_held(name, false)) v = 1;
    return v;
}

// Keys and the logical button are merged before the two frames are compared. Pressing a bound key
// while the logical button is already held therefore gives no second button_down().
bool Input::button_state(std::string_view name, bool previous) const {
    const ButtonBinding* b = find_button(name);
    bool keys = b && binding_held(*b, previous ? prev_ : cur_);
    return keys || logical_held(name, previous);
}

bool Input::button(std::string_view name) const {
    return button_state(name, false);
}

bool Input::button_down(std::string_view name) const {
    return button_state(name, false) && !button_state(name, true);
}

bool Input::button_up(std::string_view name) const {
    return !button_state(name, false) && button_state(name, true);
}

// Looks at bindings only, leaving logical buttons out. With X and LCtrl on one button, pressing
// LCtrl while X is held reports nothing.
std::vector<std::string> Input::buttons_pressed_by_keys() const {
    std::vector<std::string> out;
    for (const auto& b : buttons_) {
        if (binding_held(b, cur_) && !binding_held(b, prev_)) out.push_back(b.name);
    }
    return out;
}

std::vector<std::string> Input::buttons_released_by_keys() const {
    std::vector<std::string> out;
    for (const auto& b : buttons_) {
        if (!binding_held(b, cur_) && binding_held(b, prev_)) out.push_back(b.name);
    }
    return out;
}

// The first non-zero source wins; sources are not added up. Sticks are clamped per component, and
// the arrow keys can give (1, 1) on a diagonal, so the length may exceed 1. Keys are read from
// cur_, so a taken arrow key does not count.
Vec2 Input::stick_feed() const {
    // A recorded gamepad stick replays as the scripted one, so both rank alike.
    if (script_stick_ != Vec2(0, 0)) return glm::clamp(script_stick_, Vec2(-1), Vec2(1));
    if (pad_stick_ != Vec2(0, 0)) return glm::clamp(pad_stick_, Vec2(-1), Vec2(1));
    Vec2 v{0, 0};
    if (cur_[idx(Key::Left)]) v.x -= 1;
    if (cur_[idx(Key::Right)]) v.x += 1;
    if (cur_[idx(Key::Down)]) v.y -= 1;
    if (cur_[idx(Key::Up)]) v.y += 1;
    return v;
}

}  // namespace starhop::platform
