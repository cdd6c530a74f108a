// The window's devices, fed SDL events by hand: keys, gamepad buttons, the mouse through the
// letterbox, and two fingers at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/devices.h"
#include "platform/reflection.h"
#include "platform/render/render_services.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace starhop::app {
namespace {

using namespace starhop::platform;

// Builds SDL events in memory, hands them to Devices::handle, and checks what the engine's input
// and UI make of them once frames have run. The fixture installs a feeder that calls
// Devices::feed, so the checks come after frames(n) and not straight after handle. Buttons made by
// the fixture target one probe component, which appends a word to calls for each method called on
// it; comparing that list checks both which calls came and their order.
class Sc_device_probe : public Behaviour {
  public:
    std::vector<std::string> calls;
    void clicked() { calls.push_back("click"); }
    void jump_down() { calls.push_back("jump_down"); }
    void jump_up() { calls.push_back("jump_up"); }
};
// Buttons name their methods as strings, so each string here must match what a test puts in
// click_method, down_method or up_method. The logged word can differ: "clicked" logs "click".
STARHOP_REGISTER(Sc_device_probe) {
    r.method("clicked", &Sc_device_probe::clicked);
    r.method("jump_down", &Sc_device_probe::jump_down);
    r.method("jump_up", &Sc_device_probe::jump_up);
}

SDL_Event key_event(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    return e;
}

SDL_Event pad_button(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    return e;
}

SDL_Event mouse(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// x and y run from 0 to 1 across the window, as SDL reports touches, so callers divide pixels by
// the window size. The id tells fingers apart, so a finger keeps the same one from down through
// motion to up.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class DevicesTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->app().set_screen_size(1280, 720);
        devices = std::make_unique<Devices>(*engine);
        devices->set_mapping(map_screen(1280, 720, 1280, 720), {1, 1});
        // The lambda reads devices through this on each call, so devices must exist for as long as
        // the feeder is installed.
        engine->set_input_feeder([this](Engine& e, uint64_t) { devices->feed(e); });
        GameObject& p = scene().create_object("hero");
        p.attach_component(ClassRegistry::instance().create("Sc_device_probe"));
        scene().start_running(p);
        probe = p.get_component<Sc_device_probe>();
    }
    void TearDown() override {
        // The feeder goes first: once devices is reset, a call to it would go through a null
        // pointer.
        engine->set_input_feeder({});
        devices.reset();
    }
    Button* button(GameObject& canvas, Vec2 anchor, Vec2 size) {
        GameObject& o = scene().create_object("btn", &canvas);
        auto* r = o.add_component<UiRect>();
        // One value serves as anchor and pivot, so the button sits flush in that corner: {1, 0}
        // with size {200, 200} covers x 1080 to 1280 and the bottom 200 pixels of a 1280x720
        // canvas. No method is named here; each test sets those it wants logged.
        r->anchor = r->pivot = anchor;
        r->size = size;
        o.add_component<Image>();
        auto* b = o.add_component<Button>();
        b->target = probe->self();
        return b;
    }

    std::unique_ptr<Devices> devices;
    Sc_device_probe* probe = nullptr;
};

TEST_F(DevicesTest, KeysReachTheGameAndATapBetweenFramesIsStillSeen) {
    devices->handle(key_event(SDLK_SPACE, true));
    frames(1);
    EXPECT_TRUE(engine->input().button_down("Jump"));
    devices->handle(key_event(SDLK_SPACE, false));
    frames(1);
    EXPECT_TRUE(engine->input().button_up("Jump"));

    // Down and up before the next frame: held for one frame, released the next.
    devices->handle(key_event(SDLK_x, true));
    devices->handle(key_event(SDLK_x, false));
    frames(1);
    EXPECT_TRUE(engine->input().button_down("Fire1"));
    frames(1);
    EXPECT_TRUE(engine->input().button_up("Fire1"));

    devices->handle(key_event(SDLK_LEFT, true));
    // A held key makes the system send more downs with repeat set. The one here and the F13 press
    // must leave Left held and the axis negative.
    SDL_Event repeat = key_event(SDLK_LEFT, true);
    repeat.key.repeat = 1;
    devices->handle(repeat);
    devices->handle(key_event(SDLK_F13, true));  // not one of the game's keys
    frames(1);
    EXPECT_TRUE(engine->input().key(Key::Left));
    EXPECT_LT(engine->input().axis("Horizontal"), 0);
}

TEST_F(DevicesTest, GamepadButtonsPressTheBoundKeysAndSharedKeysStayHeld) {
    devices->handle(pad_button(SDL_CONTROLLER_BUTTON_A, true));
    devices->handle(pad_button(SDL_CONTROLLER_BUTTON_X, true));
    devices->handle(pad_button(SDL_CONTROLLER_BUTTON_B, true));
    devices->handle(pad_button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));
    frames(1);
    EXPECT_TRUE(engine->input().button("Jump"));
    EXPECT_TRUE(engine->input().button("Fire1"));
    EXPECT_TRUE(engine->input().key_down(Key::Escape));
    EXPECT_TRUE(engine->input().key(Key::Right));

    // Jump now has two holders, Space and A, so letting go of A must not end it.
    devices->handle(key_event(SDLK_SPACE, true));
    devices->handle(pad_button(SDL_CONTROLLER_BUTTON_A, false));
    frames(1);
    EXPECT_TRUE(engine->input().button("Jump")) << "the keyboard still holds it";
    // Neither Space nor the D-pad gets an up event; release_all alone has to let go of both.
    devices->release_all();
    frames(1);
    EXPECT_FALSE(engine->input().button("Jump"));
    EXPECT_FALSE(engine->input().key(Key::Right));

    // A quick Shift+Tab: Shift is let go before the frame that sees Tab, and still counts.
    devices->handle(key_event(SDLK_LSHIFT, true));
    frames(1);
    devices->handle(key_event(SDLK_TAB, true));
    devices->handle(key_event(SDLK_LSHIFT, false));
    devices->handle(key_event(SDLK_TAB, false));
    frames(1);
    EXPECT_TRUE(engine->input().key_down(Key::Tab));
    EXPECT_TRUE(engine->input().key(Key::LShift));
    frames(1);
    EXPECT_FALSE(engine->input().key(Key::LShift));
    EXPECT_FALSE(engine->input().key(Key::Tab));

    // The shoulders step through a menu as Tab and Shift+Tab.
    devices->handle(pad_button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true));
    frames(1);
    EXPECT_TRUE(engine->input().key_down(Key::Tab));
    EXPECT_TRUE(engine->input().key(Key::RShift));
    devices->handle(pad_button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false));
    frames(1);
    devices->handle(pad_button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true));
    frames(1);
    EXPECT_TRUE(engine->input().key_down(Key::Tab));
    EXPECT_FALSE(engine->input().key(Key::RShift));
}

TEST_F(DevicesTest, WhatIsDrawnFollowsTheDeviceLastUsed) {
    const Input& in = engine->input();
    EXPECT_FALSE(in.touch_controls_shown()) << "no touch yet";
    EXPECT_TRUE(in.focus_highlight_shown());
    devices->handle(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    devices->handle(finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
    frames(1);
    EXPECT_TRUE(in.touch_controls_shown());
    EXPECT_FALSE(in.focus_highlight_shown());
    devices->handle(pad_button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
    frames(1);
    EXPECT_EQ(in.last_device(), InputDevice::Gamepad);
    EXPECT_FALSE(in.touch_controls_shown());
    EXPECT_TRUE(in.focus_highlight_shown());
    // Motion without a button is enough to put the highlight out; the controls were hidden by the
    // gamepad just before, so they stay hidden.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 10;
    move.motion.y = 10;
    devices->handle(move);
    frames(1);
    EXPECT_FALSE(in.focus_highlight_shown()) << "the mouse moved: no highlight";
    EXPECT_FALSE(in.touch_controls_shown()) << "and the on-screen controls stay as they were";
    devices->handle(key_event(SDLK_TAB, true));
    frames(1);
    EXPECT_EQ(in.last_device(), InputDevice::Keyboard);
    EXPECT_TRUE(in.focus_highlight_shown());
}

TEST_F(DevicesTest, TheMouseClicksThroughTheLetterbox) {
    GameObject& c = scene().create_object("cvs");
    c.add_component<Canvas>();
    Button* b = button(c, {0.5f, 0.5f}, {200, 100});
    b->click_method = "clicked";
    scene().start_running(c);
    // A 1920x1200 window: the screen is scaled by 1.5 with 60-pixel bars above and below.
    devices->set_mapping(map_screen(1280, 720, 1920, 1200), {1, 1});
    // Window (960, 600) is (960 / 1.5, (600 - 60) / 1.5) = (640, 360) on the screen, the button's
    // centre. Both events come before one frame, so the press is seen in the first frame and the
    // release, which makes the click, in the second.
    devices->handle(mouse(960, 600, true));
    devices->handle(mouse(960, 600, false));
    frames(1);
    EXPECT_TRUE(engine->input().pointer_pressed());
    EXPECT_TRUE(probe->calls.empty()) << "the release waits a frame, like the script's pointer";
    frames(1);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"click"}));

    // 1120 / 1.5 is about 746.7, past the button's right edge at 640 + 100 = 740. In the next line
    // y 30 lies within the top 60-pixel bar.
    devices->handle(mouse(960 + 160, 600, true));  // just beyond the scaled button
    devices->handle(mouse(960, 30, true));         // in the bar
    frames(2);
    EXPECT_EQ(probe->calls.size(), 1u);
}

TEST_F(DevicesTest, OneFingerSteersWhileAnotherHoldsJump) {
    GameObject& c = scene().create_object("cvs_ui");
    c.add_component<Canvas>();
    GameObject& j = scene().create_object("Joystick", &c);
    auto* jr = j.add_component<UiRect>();
    jr->anchor = jr->pivot = {0, 0};
    jr->size = {200, 200};
    auto* js = j.add_component<Joystick>();
    Button* jump = button(c, {1, 0}, {200, 200});
    jump->down_method = "jump_down";
    jump->up_method = "jump_up";
    scene().start_running(c);

    // Touch points are fractions of the window; screen y grows downwards here.
    devices->handle(finger(SDL_FINGERDOWN, 11, 100 / 1280.0f, 620 / 720.0f));
    devices->handle(finger(SDL_FINGERMOTION, 11, 200 / 1280.0f, 620 / 720.0f));
    devices->handle(finger(SDL_FINGERDOWN, 12, 1180 / 1280.0f, 620 / 720.0f));
    frames(1);
    EXPECT_NEAR(js->horizontal(), 1, 1e-5f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"jump_down"}));
    devices->handle(finger(SDL_FINGERUP, 12, 1180 / 1280.0f, 620 / 720.0f));
    frames(1);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"jump_down", "jump_up"}));
    EXPECT_TRUE(js->dragging()) << "the first finger still steers";
    // Finger 11 never sends an up event, so the drag ends through release_all alone.
    devices->release_all();
    frames(1);
    EXPECT_FALSE(js->dragging());
}

}  // namespace
}  // namespace starhop::app
