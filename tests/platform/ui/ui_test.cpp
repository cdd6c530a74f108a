// Canvas layout and scaling, pointer presses on buttons, and the on-screen joystick.
#include <gtest/gtest.h>

#include "platform/reflection.h"
#include "platform/render/render_services.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace starhop::platform {
namespace {

using test::EngineTest;

// Checks how a canvas maps onto the screen, where elements land on it, and what pointer events do
// to the buttons and joystick there. A table test calls fit_canvas alone; the others use a fixture
// that builds canvases in code and has button calls logged by one probe, whose calls list keeps
// them in order. Pointer events take effect at once, so the checks on buttons follow them
// directly; keys, the gamepad stick and the joystick's knob are checked after a frame.
class Sc_ui_probe : public Behaviour {
  public:
    std::vector<std::string> calls;
    void clicked() { calls.push_back("click"); }
    void down() { calls.push_back("down"); }
    void up() { calls.push_back("up"); }
    void jump_down() { calls.push_back("jump_down"); }
    void jump_up() { calls.push_back("jump_up"); }
};
STARHOP_REGISTER(Sc_ui_probe) {
    r.method("clicked", &Sc_ui_probe::clicked);
    r.method("down", &Sc_ui_probe::down);
    r.method("up", &Sc_ui_probe::up);
    r.method("jump_down", &Sc_ui_probe::jump_down);
    r.method("jump_up", &Sc_ui_probe::jump_up);
}

// The scale is the smaller of the two ratios, so the whole reference fits, and the offset is half
// of what is left over. For 800x600 on 1280x720 the ratios are 1.6 and 1.2: scale 1.2 makes it 960
// wide and leaves (1280 - 960) / 2 = 160 on each side.
TEST(CanvasFit, TheReferenceResolutionFitsTheScreenCentred) {
    struct Case {
        Vec2 reference, screen;
        float scale;
        Vec2 offset;
    };
    const Case cases[] = {
        {{1280, 720}, {1280, 720}, 1, {0, 0}},
        {{1280, 720}, {1920, 1080}, 1.5f, {0, 0}},
        {{1280, 720}, {1280, 1024}, 1, {0, 152}},   // taller: bars above and below
        {{800, 600}, {1280, 720}, 1.2f, {160, 0}},  // narrower: bars left and right
        {{1280, 720}, {640, 360}, 0.5f, {0, 0}},
        {{0, 720}, {1280, 720}, 1, {0, 0}},  // nonsense leaves it unscaled
    };
    for (const Case& c : cases) {
        CanvasFit f = fit_canvas(c.reference, c.screen);
        EXPECT_FLOAT_EQ(f.scale, c.scale) << c.screen.x << "x" << c.screen.y;
        EXPECT_FLOAT_EQ(f.offset.x, c.offset.x);
        EXPECT_FLOAT_EQ(f.offset.y, c.offset.y);
    }
    CanvasFit f = fit_canvas({800, 600}, {1280, 720});
    Vec2 back = f.to_canvas(f.to_screen({100, 50}));
    EXPECT_NEAR(back.x, 100, 1e-4f);
    EXPECT_NEAR(back.y, 50, 1e-4f);
}

class UiTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A screen of the fixture's default reference size makes one canvas pixel one screen
        // pixel, so tests can use the same numbers for both unless they pick another reference.
        engine->app().set_screen_size(1280, 720);
        GameObject& p = scene().create_object("hero");
        p.attach_component(ClassRegistry::instance().create("Sc_ui_probe"));
        scene().start_running(p);
        probe = p.get_component<Sc_ui_probe>();
    }

    GameObject& canvas(const std::string& name, int sort = 0, Vec2 reference = {1280, 720}) {
        GameObject& c = scene().create_object(name);
        auto* cv = c.add_component<Canvas>();
        cv->sort_order = sort;
        cv->reference_resolution = reference;
        return c;
    }
    // The anchor is also the pivot, so pos is the gap from the parent's matching point to the
    // element's own: {1, 1} with {-20, -20} puts the top right corner 20 pixels in from the
    // parent's.
    GameObject& element(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
        GameObject& o = scene().create_object(name, &parent);
        auto* r = o.add_component<UiRect>();
        r->anchor = anchor;
        r->pivot = anchor;
        r->anchored_position = pos;
        r->size = size;
        return o;
    }
    Button* button(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
        GameObject& o = element(parent, name, anchor, pos, size);
        o.add_component<Image>();
        auto* b = o.add_component<Button>();
        b->target = probe->self();
        b->click_method = "clicked";
        b->down_method = "down";
        b->up_method = "up";
        return b;
    }
    // No frame runs between or after the two events; whatever they cause on a button is already in
    // calls when this returns.
    void tap(Vec2 p) {
        engine->pointer_event(p, true);
        engine->pointer_event(p, false);
    }
    UiSystem& ui() { return engine->render().ui(); }

    Sc_ui_probe* probe = nullptr;
};

TEST_F(UiTest, ElementRectanglesFollowAnchorsPivotsAndParentScale) {
    GameObject& c = canvas("cvs");
    GameObject& panel = element(c, "panel", {1, 1}, {-20, -20}, {400, 200});
    GameObject& child = element(panel, "icon", {0, 0.5f}, {10, 0}, {50, 50});
    child.get_component<UiRect>()->pivot = {0, 0.5f};
    scene().start_running(c);
    // The panel's top right corner is at (1280 - 20, 720 - 20) = (1260, 700), and its size reaches
    // back to (860, 500). The icon starts 10 pixels in from the middle of the panel's left edge,
    // (860, 600), and is centred on that height.
    Rect p = panel.get_component<UiRect>()->canvas_rect();
    EXPECT_EQ(p.min, Vec2(860, 500));
    EXPECT_EQ(p.max, Vec2(1260, 700));
    Rect r = child.get_component<UiRect>()->canvas_rect();
    EXPECT_EQ(r.min, Vec2(870, 575));
    EXPECT_EQ(r.max, Vec2(920, 625));

    // Scaling the panel (a tween does) scales it about its pivot, children and all.
    panel.transform().set_local_scale({0.5f, 0.5f, 1});
    // The corner at (1260, 700) stays put while the size halves to 200 x 100. The icon's 10-pixel
    // gap halves too: its left edge is 1060 + 5 = 1065 and its side is 25.
    p = panel.get_component<UiRect>()->canvas_rect();
    EXPECT_EQ(p.min, Vec2(1060, 600));
    EXPECT_EQ(p.max, Vec2(1260, 700));
    r = child.get_component<UiRect>()->canvas_rect();
    EXPECT_EQ(r.min, Vec2(1065, 637.5f));
    EXPECT_EQ(r.max, Vec2(1090, 662.5f));
}

TEST_F(UiTest, APressAndReleaseOnAButtonClicksIt) {
    GameObject& c = canvas("cvs", 0, {800, 600});
    button(c, "btnPlay", {0.5f, 0.5f}, {0, 0}, {200, 100});
    scene().start_running(c);
    // Canvas (400, 300) is the screen's centre; the button spans 240 x 120 screen pixels.
    tap({640, 360});
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"down", "up", "click"}));
    probe->calls.clear();
    tap({640 + 115, 360 + 55});
    EXPECT_EQ(probe->calls.size(), 3u) << "near the scaled corner";
    probe->calls.clear();
    tap({640 + 125, 360});
    EXPECT_TRUE(probe->calls.empty()) << "just outside";

    // The button that took the press also gets the release when it happens elsewhere, but the
    // click needs the release to be over the button.
    engine->pointer_event({640, 360}, true);
    engine->pointer_event({100, 100}, false);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"down", "up"})) << "released elsewhere: no click";
}

TEST_F(UiTest, TheTopCanvasTakesThePressAndASwitchedOffOneTakesNone) {
    GameObject& hud = canvas("cvs_ui", 0);
    Button* under = button(hud, "btnFire", {0.5f, 0.5f}, {0, 0}, {200, 200});
    under->click_method = "clicked";
    scene().start_running(hud);
    GameObject& dialog = canvas("Cvs_rewardads", 10);
    GameObject& panel = element(dialog, "panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
    panel.add_component<Image>();
    GameObject& deco = element(dialog, "deco", {0, 0}, {0, 0}, {1280, 720});
    deco.add_component<Image>()->raycast_target = false;
    scene().start_running(dialog);

    tap({640, 360});
    EXPECT_TRUE(probe->calls.empty()) << "the dialog's panel covers the fire button";
    // The panel has no control on it, so finding nothing here means the search stopped at the
    // panel instead of going on to the button below.
    EXPECT_EQ(ui().control_at({640, 360}), nullptr);

    panel.set_active(false);
    tap({640, 360});
    EXPECT_EQ(probe->calls.size(), 3u) << "an image that takes no presses lets them through";

    probe->calls.clear();
    // Both canvases are switched off while the panel's object is active again, so it is the
    // canvas's own state that decides.
    hud.get_component<Canvas>()->set_enabled(false);
    panel.set_active(true);
    dialog.get_component<Canvas>()->set_enabled(false);
    tap({640, 360});
    EXPECT_TRUE(probe->calls.empty()) << "a canvas that is off takes no input";
    EXPECT_FALSE(engine->ui_click("btnFire")) << "not by name either";
}

TEST_F(UiTest, TheJoystickFollowsADragAndElseTheKeys) {
    GameObject& c = canvas("cvs_ui");
    GameObject& j = element(c, "Joystick", {0, 0}, {40, 40}, {200, 200});
    auto* js = j.add_component<Joystick>();
    GameObject& knob = element(j, "knob", {0.5f, 0.5f}, {0, 0}, {80, 80});
    js->knob = knob.ref();
    Button* jump = button(c, "btnJump", {1, 0}, {-40, 40}, {150, 150});
    jump->click_method = {};
    jump->down_method = "jump_down";
    jump->up_method = "jump_up";
    jump->touch_control = true;
    scene().start_running(c);

    // The joystick covers 40 to 240 both ways, so its centre is 140 and its radius 100. The value
    // is the drag from the centre divided by 100, cut to length 1 with its direction kept: (300,
    // 300) is about 424 long and gives 0.7071 each way.
    const Vec2 centre{140, 140};
    struct Case {
        Vec2 at;
        Vec2 value;
    };
    const Case cases[] = {
        {centre, {0, 0}},
        {centre + Vec2(100, 0), {1, 0}},    // the right edge
        {centre + Vec2(50, 0), {0.5f, 0}},  // half way
        {centre + Vec2(0, -300), {0, -1}},  // dragged far below: held at full length
        {centre + Vec2(70.710678f, 70.710678f), {0.70710678f, 0.70710678f}},
        {centre + Vec2(300, 300), {0.70710678f, 0.70710678f}},  // beyond the corner: length 1
    };
    ui().pointer_down(1, centre);
    for (const Case& k : cases) {
        ui().pointer_move(1, k.at);
        EXPECT_NEAR(js->horizontal(), k.value.x, 1e-4f) << k.at.x << ", " << k.at.y;
        EXPECT_NEAR(js->vertical(), k.value.y, 1e-4f) << k.at.x << ", " << k.at.y;
    }

    // Steering with one finger while the other holds jump.
    ui().pointer_move(1, centre + Vec2(-100, 0));
    // The button covers x 1090 to 1240 and y 40 to 190, so (1180, 100) is on it. Pointer 1 stays
    // down all the while; the id keeps the two apart.
    ui().pointer_down(2, {1280 - 100, 100});
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"jump_down"}));
    EXPECT_NEAR(js->horizontal(), -1, 1e-5f);
    frames(1);
    EXPECT_EQ(knob.get_component<UiRect>()->anchored_position, Vec2(-100, 0)) << "the knob shows the value";
    ui().pointer_up(2, {1280 - 100, 100});
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"jump_down", "jump_up"}));
    EXPECT_NEAR(js->horizontal(), -1, 1e-5f) << "the other finger still steers";

    ui().pointer_up(1, centre);
    EXPECT_FALSE(js->dragging());
    EXPECT_EQ(js->value(), Vec2(0, 0));
    // Two keys give 1 on each axis, so unlike a drag the keys' value is not cut to length 1.
    engine->input().set_key(Key::Right, true);
    engine->input().set_key(Key::Up, true);
    frames(1);
    EXPECT_EQ(js->value(), Vec2(1, 1)) << "the arrow keys feed it when nobody drags";
    engine->input().set_key(Key::Right, false);
    engine->input().set_key(Key::Up, false);
    engine->input().set_gamepad_stick({-0.25f, 0.5f});
    frames(1);
    EXPECT_EQ(js->value(), Vec2(-0.25f, 0.5f)) << "and so does the gamepad's stick";
}

// A press held while the scene is replaced belongs to the old scene: its release reaches nothing,
// not even a button of the new scene in the same place, and the new scene's buttons work at once.
TEST_F(UiTest, AReplacedSceneDropsThePointersItHeld) {
    GameObject& c = canvas("cvs");
    button(c, "btn", {0.5f, 0.5f}, {0, 0}, {200, 200});
    scene().start_running(c);
    engine->pointer_event({640, 360}, true);
    ASSERT_EQ(probe->calls, std::vector<std::string>{"down"});
    ASSERT_TRUE(engine->load_scene_file_now(test::fixture_path("content/scenes/empty.json")).is_ok());
    // The first hero went with its scene, so probe must be pointed at a new one before calls is
    // read again.
    GameObject& p = scene().create_object("hero");
    p.attach_component(ClassRegistry::instance().create("Sc_ui_probe"));
    scene().start_running(p);
    probe = p.get_component<Sc_ui_probe>();
    GameObject& fresh = canvas("cvs_new");
    button(fresh, "btn", {0.5f, 0.5f}, {0, 0}, {200, 200});
    scene().start_running(fresh);
    engine->pointer_event({640, 360}, false);
    ui().pointer_move(1, {0, 0});
    EXPECT_TRUE(probe->calls.empty()) << "the old press is not the new button's";
    tap({640, 360});
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"down", "up", "click"}));
}

}  // namespace
}  // namespace starhop::platform
