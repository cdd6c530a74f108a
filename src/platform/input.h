// Player input as behaviours see it: named axes and buttons from key bindings, raw keys, the
// primary pointer, and the feed of the on-screen joystick.
//
// Devices (keyboard, gamepad, mouse and touch in the window; the scripted timeline headless) only
// report key states and pointer events; begin_frame() turns them into "pressed this frame",
// "released this frame", "held" and the smoothed axes.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace starhop::platform {

enum class Key {
    Left,
    Right,
    Up,
    Down,
    Space,
    LShift,
    W,
    A,
    S,
    D,
    Escape,
    Enter,
    X,
    Z,
    LCtrl,
    P,
    F11,
    F12,
    // The rest of the keyboard a player may bind in the user settings.
    B,
    C,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    Q,
    R,
    T,
    U,
    V,
    Y,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Tab,
    Backspace,
    RShift,
    RCtrl,
    LAlt,
    RAlt,
    Count
};

// "left" -> Key::Left ...; false when unknown.
bool parse_key(std::string_view text, Key& out);
const char* key_name(Key k);

// A smoothed axis bound to keys: ramps towards the pressed direction at `sensitivity` units per
// second and back to zero at `gravity` units per second, snapping to zero on reversal.
struct AxisBinding {
    std::string name;
    std::vector<Key> negative;
    std::vector<Key> positive;
    float gravity = 3.0f;
    float sensitivity = 3.0f;
    float dead = 0.001f;
    bool snap = true;
};

struct ButtonBinding {
    std::string name;
    std::vector<Key> keys;
};

// What the player last used. Only the drawing follows it: the on-screen controls show for a touch
// player, the UI's focus highlight for a keyboard or gamepad player.
enum class InputDevice { None, Keyboard, Gamepad, Mouse, Touch };

class Input {
  public:
    Input();

    // Bindings (from the project settings).
    void set_bindings(std::vector<AxisBinding> axes, std::vector<ButtonBinding> buttons);
    const std::vector<AxisBinding>& axes() const { return axes_; }
    const std::vector<ButtonBinding>& buttons() const { return buttons_; }

    // --- What behaviours read.
    float axis(std::string_view name) const;        // smoothed
    float axis_raw(std::string_view name) const;    // -1, 0 or 1
    bool button(std::string_view name) const;       // held
    bool button_down(std::string_view name) const;  // pressed this frame
    bool button_up(std::string_view name) const;    // released this frame
    bool key(Key k) const { return cur_[idx(k)]; }
    bool key_down(Key k) const { return cur_[idx(k)] && !prev_[idx(k)]; }
    bool key_up(Key k) const { return !cur_[idx(k)] && prev_[idx(k)]; }
    bool pointer_pressed() const { return pointer_pressed_; }  // primary pointer pressed this frame
    Vec2 pointer_position() const { return pointer_pos_; }     // screen pixels from the bottom left
    // What the on-screen joystick shows when nobody drags it: a stick value (the scripted one, else
    // the gamepad's), else the arrow keys.
    Vec2 stick_feed() const;

    // --- What devices report. A key going down counts as use of `from`.
    void set_key(Key k, bool down, InputDevice from = InputDevice::Keyboard) {
        dev_[idx(k)] = down;
        if (down) note_device(from);
    }
    // Logical buttons pressed directly ("Jump", "Fire1"), without any key or on-screen control.
    void set_logical_button(std::string_view name, bool down);
    void set_script_stick(Vec2 v) { script_stick_ = v; }
    void set_gamepad_stick(Vec2 v) {
        pad_stick_ = v;
        if (v != Vec2(0, 0)) note_device(InputDevice::Gamepad);
    }
    void press_pointer(Vec2 screen) {
        pointer_pressed_next_ = true;
        pointer_pos_ = screen;
    }
    void set_pointer_position(Vec2 screen) { pointer_pos_ = screen; }

    // --- Who is playing: touches show the on-screen controls, keys and the gamepad hide them again
    // (the mouse leaves them as they are); a pointer hides the focus highlight, keys and the gamepad
    // show it. Neither changes what the game does: hidden controls stay live and keep being fed.
    void note_device(InputDevice d);
    InputDevice last_device() const { return last_device_; }
    bool touch_controls_shown() const { return touch_controls_shown_; }
    bool focus_highlight_shown() const { return focus_highlight_shown_; }

    // --- Keys the UI takes. Once per frame, after the keys are sampled and before the axes and
    // buttons are worked out, the key filter looks at the keys and may take some (`take`): a taken
    // key reads as up to everything else, axes and buttons included, until it is released.
    using KeyFilter = std::function<void(Input&)>;
    void set_key_filter(KeyFilter f) { filter_ = std::move(f); }
    void take(Key k);

    // Samples device state for a new frame of `dt` seconds.
    void begin_frame(float dt);
    // Buttons whose binding keys went down / up this frame (for mirroring onto on-screen controls).
    std::vector<std::string> buttons_pressed_by_keys() const;
    std::vector<std::string> buttons_released_by_keys() const;

  private:
    static size_t idx(Key k) { return static_cast<size_t>(k); }
    const AxisBinding* find_axis(std::string_view name) const;
    const ButtonBinding* find_button(std::string_view name) const;
    bool binding_held(const ButtonBinding& b,
                      const std::array<bool, static_cast<size_t>(Key::Count)>& s) const;
    int logical_index(std::string_view name) const;
    bool logical_held(std::string_view name, bool previous) const;
    bool button_state(std::string_view name, bool previous) const;

    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    std::array<bool, kKeys> dev_{};
    std::array<bool, kKeys> cur_{};
    std::array<bool, kKeys> prev_{};
    std::array<bool, kKeys> taken_{};
    KeyFilter filter_;
    InputDevice last_device_ = InputDevice::None;
    bool touch_controls_shown_ = false;
    bool focus_highlight_shown_ = true;
    std::vector<AxisBinding> axes_;
    std::vector<float> axis_values_;
    std::vector<ButtonBinding> buttons_;
    // Logical buttons: device state, and this/previous frame.
    std::vector<std::string> logical_names_;
    std::vector<bool> logical_dev_, logical_cur_, logical_prev_;
    Vec2 script_stick_{0, 0};
    Vec2 pad_stick_{0, 0};
    Vec2 pointer_pos_{0, 0};
    bool pointer_pressed_ = false;
    bool pointer_pressed_next_ = false;
};

}  // namespace starhop::platform
