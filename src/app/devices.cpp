/*
 * Turns SDL keyboard, mouse, touch and gamepad events into the game's input in two steps: handle
 * translates them into a queue, and feed applies that queue to the engine frame by frame. Keys
 * have two sources, keyboard (0) and pads (1), merged through held_ so that a key goes up only
 * when both have let go. Scene requests and the forced releases of release_all join the same queue
 * and so keep their order among the inputs. set_mapping has to come before pointer events, whose
 * positions depend on it.
 */
#include "app/devices.h"

#include <SDL.h>

#include <array>
#include <cmath>

#include "app/recorder.h"
#include "platform/engine.h"
#include "platform/render/render_services.h"
#include "platform/ui/ui_system.h"

namespace starhop::app {

using platform::Key;
using platform::Vec2;

namespace {

constexpr float kStickDead = 0.2f;
constexpr float kStickAsKeys = 0.5f;

// Returns false for a key not in the table and leaves out unset, so the caller must check the
// result before using it. Several SDL keys may share one Key, as Return and the keypad's Enter do.
bool key_of(SDL_Keycode k, Key& out) {
    struct Pair {
        SDL_Keycode sdl;
        Key key;
    };
    static const Pair table[] = {
        {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},
        {SDLK_SPACE, Key::Space},
        {SDLK_LSHIFT, Key::LShift},
        {SDLK_RSHIFT, Key::RShift},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_AC_BACK, Key::Escape},
        {SDLK_RETURN, Key::Enter},
        {SDLK_KP_ENTER, Key::Enter},
        {SDLK_LCTRL, Key::LCtrl},
        {SDLK_RCTRL, Key::RCtrl},
        {SDLK_LALT, Key::LAlt},
        {SDLK_RALT, Key::RAlt},
        {SDLK_TAB, Key::Tab},
        {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_a, Key::A},
        {SDLK_b, Key::B},
        {SDLK_c, Key::C},
        {SDLK_d, Key::D},
        {SDLK_e, Key::E},
        {SDLK_f, Key::F},
        {SDLK_g, Key::G},
        {SDLK_h, Key::H},
        {SDLK_i, Key::I},
        {SDLK_j, Key::J},
        {SDLK_k, Key::K},
        {SDLK_l, Key::L},
        {SDLK_m, Key::M},
        {SDLK_n, Key::N},
        {SDLK_o, Key::O},
        {SDLK_q, Key::Q},
        {SDLK_r, Key::R},
        {SDLK_s, Key::S},
        {SDLK_t, Key::T},
        {SDLK_u, Key::U},
        {SDLK_v, Key::V},
        {SDLK_w, Key::W},
        {SDLK_x, Key::X},
        {SDLK_y, Key::Y},
        {SDLK_z, Key::Z},
        {SDLK_0, Key::Num0},
        {SDLK_1, Key::Num1},
        {SDLK_2, Key::Num2},
        {SDLK_3, Key::Num3},
        {SDLK_4, Key::Num4},
        {SDLK_5, Key::Num5},
        {SDLK_6, Key::Num6},
        {SDLK_7, Key::Num7},
        {SDLK_8, Key::Num8},
        {SDLK_9, Key::Num9},
    };
    for (const Pair& p : table) {
        if (p.sdl == k) {
            out = p.key;
            return true;
        }
    }
    return false;
}

// Maps a raw reading to -1..1 with a dead zone: 16384 is about 0.5 and gives (0.5 - 0.2) / 0.8 =
// 0.375, while 6000 is about 0.18 and gives 0.
float axis_value(Sint16 v) {
    float f = static_cast<float>(v) / 32767.0f;
    // The raw range reaches -32768, which divides to slightly below -1.
    f = std::clamp(f, -1.0f, 1.0f);
    if (std::fabs(f) < kStickDead) return 0;
    // Rescale past the dead zone so a small push starts from zero.
    return (f - std::copysign(kStickDead, f)) / (1 - kStickDead);
}

}  // namespace

Devices::Devices(platform::Engine& engine) : engine_(engine) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) {
            // Pads are keyed by instance id, which stays the same while a pad is connected; the
            // device index used to open it can shift as others come and go.
            if (SDL_GameController* c = SDL_GameControllerOpen(i))
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
        }
    }
}

// Needs SDL's controller subsystem to be still running.
Devices::~Devices() {
    for (auto& [id, c] : pads_)
        SDL_GameControllerClose(c);
}

void Devices::set_mapping(const platform::ScreenMapping& m, Vec2 window_to_output) {
    mapping_ = m;
    window_to_output_ = window_to_output;
}

// Fills screen even when it returns false, so a drag that leaves the mapped area still gets
// positions while a press there can be refused.
bool Devices::to_screen(Vec2 window, Vec2& screen) const {
    Vec2 target = window * window_to_output_;
    screen = mapping_.to_screen(target);
    return mapping_.inside(target);
}

// Takes the first key bound to the named button, so the pad follows the input settings. The
// fallback serves when the button is absent or has no keys.
Key Devices::bound_key(const char* button, Key fallback) const {
    for (const auto& b : engine_.input().buttons()) {
        if (b.name == button && !b.keys.empty()) return b.keys.front();
    }
    return fallback;
}

// Records the key for one source and queues an event only if the merged state changes. With Space
// held on the keyboard, pressing and releasing Space from the pad queues nothing; the up comes
// when the keyboard lets go.
void Devices::set_source_key(int source, Key k, bool down) {
    size_t i = static_cast<size_t>(k);
    bool before = held_[0][i] || held_[1][i];
    held_[static_cast<size_t>(source)][i] = down;
    bool after = held_[0][i] || held_[1][i];
    // This also makes repeated calls with an unchanged state harmless, which stick relies on.
    if (before == after) return;
    Event e;
    e.kind = Event::Kind::Key;
    e.key = k;
    e.down = after;
    e.from = source == 1 ? platform::InputDevice::Gamepad : platform::InputDevice::Keyboard;
    queue_.push_back(e);
}

void Devices::stick(float x, float y) {
    pad_stick_ = {x, y};
    Event e;
    e.kind = Event::Kind::Stick;
    e.pos = pad_stick_;
    queue_.push_back(e);
    // On the desktop the hero steers by the keyboard axes: a pushed stick presses the arrows.
    if (engine_.app().platform() == platform::Platform::Desktop) {
        // All four arrows are set at each move, so coming back past the threshold lets go: x going
        // from 0.6 to 0.4 sends Right up.
        set_source_key(1, Key::Left, x < -kStickAsKeys);
        set_source_key(1, Key::Right, x > kStickAsKeys);
        set_source_key(1, Key::Down, y < -kStickAsKeys);
        set_source_key(1, Key::Up, y > kStickAsKeys);
    }
}

// Gives a finger the lowest number from 1 upwards that no other finger has, 0 being the mouse's:
// with 1 and 3 in use the next finger gets 2. A finger already known keeps its number, and an
// unknown one gets -1 unless create is set.
int Devices::touch_id(int64_t finger, bool create) {
    auto it = touches_.find(finger);
    if (it != touches_.end()) return it->second;
    if (!create) return -1;
    int id = 1;
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [f, n] : touches_)
            taken = taken || n == id;
        if (taken) ++id;
    }
    touches_[finger] = id;
    return id;
}

void Devices::handle(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is no new press; the key stays held from its first down to its up.
            if (ev.key.repeat) return;
            Key k;
            if (key_of(ev.key.keysym.sym, k)) set_source_key(0, k, ev.type == SDL_KEYDOWN);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // Here which is a device index, while in the removal and axis events it is the
            // instance id.
            if (SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which)) {
                SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                // SDL also announces pads present at start-up, which the constructor may have
                // opened already. Opening a pad again adds a reference, so the extra one is closed
                // and pads_ holds just one per pad.
                if (pads_.count(id))
                    SDL_GameControllerClose(c);
                else
                    pads_[id] = c;
            }
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(ev.cdevice.which);
            if (it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            // Keys the lost pad held would otherwise stay down, with no release event to end them.
            for (size_t i = 0; i < held_[1].size(); ++i) {
                if (held_[1][i]) set_source_key(1, static_cast<Key>(i), false);
            }
            stick(0, 0);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool down = ev.type == SDL_CONTROLLERBUTTONDOWN;
            switch (ev.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    set_source_key(1, bound_key("Jump", Key::Space), down);
                    break;
                case SDL_CONTROLLER_BUTTON_X:
                    set_source_key(1, bound_key("Fire1", Key::X), down);
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                case SDL_CONTROLLER_BUTTON_BACK:
                    set_source_key(1, Key::Escape, down);
                    break;
                case SDL_CONTROLLER_BUTTON_Y:
                    set_source_key(1, Key::Enter, down);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    set_source_key(1, Key::Left, down);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    set_source_key(1, Key::Right, down);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    set_source_key(1, Key::Up, down);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    set_source_key(1, Key::Down, down);
                    break;
                // The shoulders step through a screen's buttons as Tab and Shift+Tab do.
                case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
                    // Shift is queued ahead of Tab, so that Tab does not go down without it and
                    // move the focus forwards.
                    set_source_key(1, Key::RShift, down);
                    set_source_key(1, Key::Tab, down);
                    break;
                case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                    set_source_key(1, Key::Tab, down);
                    break;
                default:
                    break;
            }
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(ev.caxis.which);
            if (it == pads_.end()) return;
            if (ev.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && ev.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
                return;
            SDL_GameController* c = it->second;
            // The event reports a single axis, so both are read from the pad to form a whole
            // position.
            float x = axis_value(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
            // The pad's y grows downwards, the game's upwards.
            float y = -axis_value(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
            // Jitter inside the dead zone comes out as (0, 0) each time and queues nothing.
            if (Vec2(x, y) != pad_stick_) stick(x, y);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also report a touch as a mouse event with this id; the finger cases handle
            // touches, and taking both would double each tap.
            if (ev.button.button != SDL_BUTTON_LEFT || ev.button.which == SDL_TOUCH_MOUSEID) return;
            Vec2 p;
            bool inside = to_screen({static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)}, p);
            Event e;
            e.pointer = 0;
            e.pos = p;
            if (ev.type == SDL_MOUSEBUTTONDOWN) {
                // A press outside the mapped area leaves mouse_down_ false, so its release is
                // dropped too. A drag begun inside is followed to its end, wherever that is.
                if (!inside) return;
                mouse_down_ = true;
                e.kind = Event::Kind::PointerDown;
            } else {
                if (!mouse_down_) return;
                mouse_down_ = false;
                e.kind = Event::Kind::PointerUp;
            }
            queue_.push_back(e);
            return;
        }
        case SDL_MOUSEMOTION: {
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
            if (!mouse_down_) {
                // A player reaching for the mouse: the focus highlight goes (once per move).
                if (!hovered_) {
                    // Stays set until feed takes the Hover, however many moves arrive in between.
                    hovered_ = true;
                    Event e;
                    e.kind = Event::Kind::Hover;
                    queue_.push_back(e);
                }
                return;
            }
            Event e;
            e.kind = Event::Kind::PointerMove;
            to_screen({static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)}, e.pos);
            queue_.push_back(e);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch points are fractions of the window.
            Vec2 out{static_cast<float>(mapping_.target_w), static_cast<float>(mapping_.target_h)};
            // Scaled straight to the target size, so window_to_output_ plays no part: 0.5 of a
            // target 1280 wide is 640.
            Vec2 target{ev.tfinger.x * out.x, ev.tfinger.y * out.y};
            Event e;
            e.pos = mapping_.to_screen(target);
            if (ev.type == SDL_FINGERDOWN) {
                // A finger that lands outside gets no number, so its later moves and lift find -1
                // and are ignored.
                if (!mapping_.inside(target)) return;
                e.kind = Event::Kind::PointerDown;
                e.pointer = touch_id(ev.tfinger.fingerId, true);
            } else {
                e.pointer = touch_id(ev.tfinger.fingerId, false);
                if (e.pointer < 0) return;
                e.kind = ev.type == SDL_FINGERUP ? Event::Kind::PointerUp : Event::Kind::PointerMove;
                // Erased once e.pointer holds the number, which the next finger may then reuse.
                if (ev.type == SDL_FINGERUP) touches_.erase(ev.tfinger.fingerId);
            }
            queue_.push_back(e);
            return;
        }
        default:
            return;
    }
}

// Applies events in order until one has to wait, then keeps that one and all behind it. With Space
// down, Space up, X down in the queue, this frame gets Space down and the next gets the other two.
// Stopping, rather than skipping the release, keeps later events from overtaking it.
void Devices::feed(platform::Engine& engine) {
    platform::Input& input = engine.input();
    // These list only what went down during this call; the release of something pressed in an
    // earlier frame is not held back.
    std::vector<size_t> keys_down;
    std::vector<int> pointers_down;
    size_t used = 0;
    for (; used < queue_.size(); ++used) {
        const Event& e = queue_[used];
        // Down and up in one frame would never be seen held: leave the rest for the next frame.
        if (e.kind == Event::Kind::Key && !e.down &&
            std::find(keys_down.begin(), keys_down.end(), static_cast<size_t>(e.key)) != keys_down.end())
            break;
        // Shift let go in the frame Tab went down (a quick Shift+Tab): the frame must still see it
        // held, or the focus would go forwards.
        bool shift = e.key == Key::LShift || e.key == Key::RShift;
        if (e.kind == Event::Kind::Key && !e.down && shift &&
            std::find(keys_down.begin(), keys_down.end(), static_cast<size_t>(Key::Tab)) != keys_down.end())
            break;
        // The same rule for pointers: a tap that begins and ends between two frames is spread over
        // both.
        if (e.kind == Event::Kind::PointerUp &&
            std::find(pointers_down.begin(), pointers_down.end(), e.pointer) != pointers_down.end())
            break;
        // The recorder gets the frame in which an event is applied, so a release held back is
        // recorded in the later frame.
        const uint64_t frame = engine.time().frame;
        const int screen_h = engine.app().screen_height();
        auto pointer = [&](PointerPhase phase) {
            apply_pointer(engine, phase, e.pointer, e.pos);
            if (recorder_) recorder_->pointer(frame, phase, e.pointer, e.pos, screen_h);
        };
        switch (e.kind) {
            case Event::Kind::Key:
                input.set_key(e.key, e.down, e.from);
                if (e.down) keys_down.push_back(static_cast<size_t>(e.key));
                if (recorder_) recorder_->key(frame, e.key, e.down);
                break;
            case Event::Kind::Stick:
                input.set_gamepad_stick(e.pos);
                if (recorder_) recorder_->stick(frame, e.pos);
                break;
            case Event::Kind::PointerDown:
                pointers_down.push_back(e.pointer);
                pointer(PointerPhase::Down);
                break;
            case Event::Kind::PointerMove:
                pointer(PointerPhase::Move);
                break;
            case Event::Kind::PointerUp:
                pointer(PointerPhase::Up);
                break;
            case Event::Kind::Hover:
                // From here on a mouse move without a button may queue a Hover again.
                hovered_ = false;
                input.note_device(platform::InputDevice::Mouse);
                break;
            case Event::Kind::Scene:
                engine.request_scene(e.scene);
                if (recorder_) recorder_->scene(frame, e.scene);
                break;
        }
    }
    // After a break, used is the index of the waiting event, so exactly the applied ones go.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(used));
}

// Queued rather than passed to the engine at once, so the change comes after the input already
// waiting and is recorded with its frame.
void Devices::request_scene(const std::string& name) {
    Event e;
    e.kind = Event::Kind::Scene;
    e.scene = name;
    queue_.push_back(e);
}

// Queues a release for whatever is still held; the engine sees them once feed has run. A key held
// by both keyboard and pad goes up once, when the second source is cleared.
void Devices::release_all() {
    for (int source = 0; source < 2; ++source) {
        for (size_t i = 0; i < held_[static_cast<size_t>(source)].size(); ++i) {
            if (held_[static_cast<size_t>(source)][i]) set_source_key(source, static_cast<Key>(i), false);
        }
    }
    // On the desktop the loop above has already let go of the arrows, so this adds only the Stick
    // event.
    if (pad_stick_ != Vec2(0, 0)) stick(0, 0);
    if (mouse_down_) {
        mouse_down_ = false;
        Event e;
        e.kind = Event::Kind::PointerUp;
        e.pointer = 0;
        // A point off the screen, so that the forced release does not land on a button.
        e.pos = {-1, -1};
        queue_.push_back(e);
    }
    for (const auto& [finger, id] : touches_) {
        Event e;
        e.kind = Event::Kind::PointerUp;
        e.pointer = id;
        e.pos = {-1, -1};
        queue_.push_back(e);
    }
    // With the map empty, a late lift of one of these fingers gets -1 from touch_id and queues no
    // second release.
    touches_.clear();
}

}  // namespace starhop::app
