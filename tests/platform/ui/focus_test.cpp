// The keyboard's and the gamepad's focus on canvases built in code: the order it visits buttons
// in, what a press reaches, the popup that takes it and gives it back, the back action, the keys it
// takes from the game and the ones it leaves; the highlight, hidden touch controls and text that
// keeps its lines while its button grows, drawn offscreen.
#include <gtest/gtest.h>

#include "../render/render_support.h"
#include "platform/reflection.h"
#include "platform/render/render_services.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"
#include "support/typing.h"

namespace starhop::platform {
namespace {

class Sc_focus_probe : public Behaviour {
  public:
    std::vector<std::string> calls;
    void a() { calls.push_back("a"); }
    void b() { calls.push_back("b"); }
    void c() { calls.push_back("c"); }
    void d() { calls.push_back("d"); }
    void back() { calls.push_back("back"); }
};
STARHOP_REGISTER(Sc_focus_probe) {
    r.method("a", &Sc_focus_probe::a);
    r.method("b", &Sc_focus_probe::b);
    r.method("c", &Sc_focus_probe::c);
    r.method("d", &Sc_focus_probe::d);
    r.method("back", &Sc_focus_probe::back);
}

class FocusTest : public test::DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        GameObject& p = scene().create_object("probe");
        p.attach_component(ClassRegistry::instance().create("Sc_focus_probe"));
        scene().start_running(p);
        probe = p.get_component<Sc_focus_probe>();
    }

    GameObject& canvas(const std::string& name, int sort = 0) {
        GameObject& c = scene().create_object(name);
        c.add_component<Canvas>()->sort_order = sort;
        return c;
    }
    // A button of `size` whose centre is at `centre` (canvas pixels from the bottom left), calling
    // the probe's `method` on a click.
    Button* button(GameObject& parent, const std::string& name, Vec2 centre, const char* method,
                   Vec2 size = {200, 80}) {
        GameObject& o = scene().create_object(name, &parent);
        auto* r = o.add_component<UiRect>();
        r->anchor = {0, 0};
        r->pivot = {0.5f, 0.5f};
        r->anchored_position = centre;
        r->size = size;
        o.add_component<Image>()->color = {0.2f, 0.3f, 0.8f, 1};
        auto* b = o.add_component<Button>();
        b->target = probe->self();
        b->click_method = method;
        return b;
    }
    void type(const std::string& keys) { test::type_keys(*engine, keys); }
    UiSystem& ui() { return engine->render().ui(); }
    std::string focused() {
        GameObject* f = ui().focused();
        return f ? f->name() : "";
    }

    Sc_focus_probe* probe = nullptr;
};

// A menu of three rows: a back button at the top left, two buttons side by side, one below.
TEST_F(FocusTest, KeysVisitTheButtonsInScreenOrderAndPressTheFocusedOne) {
    GameObject& c = canvas("menu");
    button(c, "btnBack", {60, 680}, "back", {64, 64});
    button(c, "btnRight", {840, 400}, "b");
    button(c, "btnLeft", {440, 400}, "a");
    button(c, "btnBelow", {640, 200}, "c");
    scene().start_running(c);

    struct Case {
        const char* keys;
        const char* reaches;
    };
    const Case cases[] = {
        {"enter", "back"},  // nothing moved yet: the first in screen order
        {"space", "back"},
        {"down enter", "a"},
        {"right right enter", "b"},
        {"s s s enter", "c"},
        {"tab tab tab tab enter", "back"},  // round again
        {"shift+tab enter", "c"},           // backwards from the first: the last
        {"up space", "c"},
        {"tab tab a enter", "a"},
        {"d d w enter", "a"},
    };
    for (const Case& k : cases) {
        ui().clear();
        probe->calls.clear();
        type(k.keys);
        EXPECT_EQ(probe->calls, std::vector<std::string>{k.reaches}) << k.keys;
    }

    // An order of its own comes first; the buttons it leaves out follow in screen order.
    c.get_component<Canvas>()->focus.order = {"btnBelow", "btnRight"};
    const Case ordered[] = {
        {"enter", "c"},
        {"tab enter", "b"},
        {"tab tab enter", "back"},
        {"tab tab tab enter", "a"},
    };
    for (const Case& k : ordered) {
        ui().clear();
        probe->calls.clear();
        type(k.keys);
        EXPECT_EQ(probe->calls, std::vector<std::string>{k.reaches}) << "ordered: " << k.keys;
    }
}

TEST_F(FocusTest, APopupTakesTheFocusAndGivesItBack) {
    GameObject& c = canvas("menu");
    button(c, "btnA", {640, 500}, "a");
    button(c, "btnB", {640, 300}, "b");
    GameObject& popup = canvas("popup", 20);
    button(popup, "btnYes", {500, 360}, "c");
    button(popup, "btnNo", {780, 360}, "d");
    popup.get_component<Canvas>()->focus.back = {"btnNo"};
    popup.get_component<Canvas>()->set_enabled(false);
    scene().start_running(c);
    scene().start_running(popup);

    type("down");
    EXPECT_EQ(focused(), "btnB");
    popup.get_component<Canvas>()->set_enabled(true);
    EXPECT_EQ(focused(), "btnYes") << "the popup on top owns the focus";
    type("right");
    EXPECT_EQ(focused(), "btnNo");
    type("escape");
    EXPECT_EQ(probe->calls, std::vector<std::string>{"d"}) << "Escape: the popup's back action";
    popup.get_component<Canvas>()->set_enabled(false);
    EXPECT_EQ(focused(), "btnB") << "the menu below has its focus back";
    type("enter");
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"d", "b"}));

    // Without a back action Escape stays with the game.
    type("escape");
    EXPECT_EQ(probe->calls.size(), 2u);
    engine->input().set_key(Key::Escape, true);
    frames(1);
    EXPECT_TRUE(engine->input().key_down(Key::Escape));
    engine->input().set_key(Key::Escape, false);
    frames(1);

    // A click gives the focus too, so the keys go on from there.
    ui().pointer_down(0, {640, 500});
    ui().pointer_up(0, {640, 500});
    EXPECT_EQ(focused(), "btnA");
}

TEST_F(FocusTest, TheKeysTheFocusUsesAreTheUisUntilReleased) {
    GameObject& c = canvas("menu");
    button(c, "btnA", {640, 500}, "a");
    button(c, "btnB", {640, 300}, "b");
    scene().start_running(c);
    Input& in = engine->input();

    in.set_key(Key::Right, true);
    in.set_key(Key::Space, true);
    frames(1);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"a"}) << "Space pressed it";
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(in.key(Key::Right));
        EXPECT_FALSE(in.button("Jump"));
        EXPECT_EQ(in.axis("Horizontal"), 0);
        EXPECT_EQ(in.stick_feed(), Vec2(0, 0));
        frames(1);
    }
    EXPECT_EQ(probe->calls.size(), 1u) << "a held key presses once";
    in.set_key(Key::Right, false);
    in.set_key(Key::Space, false);
    frames(1);
    EXPECT_FALSE(in.button_up("Jump")) << "the game never saw it go down";

    // Keys already held when a menu appears stay with the game.
    c.set_active(false);
    in.set_key(Key::Right, true);
    frames(1);
    c.set_active(true);
    frames(1);
    EXPECT_TRUE(in.key(Key::Right));
    EXPECT_EQ(focused(), "btnA");
    in.set_key(Key::Right, false);
    frames(1);

    // A screen that also plays keeps the arrows and Space for the game.
    c.get_component<Canvas>()->focus.tab_only = true;
    type("down right space");
    EXPECT_EQ(focused(), "btnA");
    EXPECT_EQ(probe->calls.size(), 1u);
    in.set_key(Key::Space, true);
    frames(1);
    EXPECT_TRUE(in.button_down("Jump"));
    in.set_key(Key::Space, false);
    type("tab enter");
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(FocusTest, TheGamepadStickMovesTheFocusOncePerPush) {
    GameObject& c = canvas("menu");
    button(c, "btnA", {640, 500}, "a");
    button(c, "btnB", {640, 300}, "b");
    button(c, "btnC", {640, 100}, "c");
    scene().start_running(c);
    Input& in = engine->input();
    in.set_gamepad_stick({0, -0.9f});
    frames(3);
    EXPECT_EQ(focused(), "btnB") << "held down: one step";
    in.set_gamepad_stick({0, -0.3f});  // inside the dead band
    frames(1);
    in.set_gamepad_stick({0.2f, -0.8f});
    frames(1);
    EXPECT_EQ(focused(), "btnC");
    in.set_gamepad_stick({0, 0.7f});
    frames(1);
    EXPECT_EQ(focused(), "btnB");
}

TEST_F(FocusTest, OnlyButtonsAPlayerCanPressTakeTheFocus) {
    GameObject& hud = canvas("hud");
    Button* jump = button(hud, "btnJump", {1100, 100}, "a");
    jump->touch_control = true;
    Button* off = button(hud, "btnOff", {640, 360}, "b");
    off->interactable = false;
    Button* ad = button(hud, "ad_body", {640, 600}, "c");
    ad->focusable = false;
    button(hud, "nothing", {200, 600}, "");
    scene().start_running(hud);
    EXPECT_EQ(ui().focus_canvas(), nullptr);
    engine->input().set_key(Key::Space, true);
    frames(1);
    EXPECT_TRUE(engine->input().button_down("Jump")) << "with nothing to focus, Space is the game's";
    off->interactable = true;
    EXPECT_EQ(focused(), "btnOff");
}

// The pixel just outside the middle of a button's top edge: where the highlight is drawn.
TEST_F(FocusTest, TheHighlightShowsForKeysAndGoesForThePointer) {
    GameObject& c = canvas("menu");
    button(c, "btnA", {640, 500}, "a");
    button(c, "btnB", {640, 300}, "b");
    scene().start_running(c);
    // btnB's top edge is at canvas y 340: target row 720 - 340 = 380; the band lies 4 to 10 pixels
    // outside it.
    auto yellow = [&](int y) {
        Pixel p = at(640, y);
        return p.r > 200 && p.g > 170 && p.b < 120;
    };
    type("down");
    draw();
    EXPECT_TRUE(yellow(380 - 7)) << test::describe(at(640, 373));
    EXPECT_FALSE(yellow(720 - 540 - 7)) << "only around the focused button";
    ui().pointer_down(0, {100, 100});
    ui().pointer_up(0, {100, 100});
    draw();
    EXPECT_FALSE(yellow(380 - 7)) << "a pointer player sees no highlight";
    type("tab");
    draw();
    EXPECT_TRUE(yellow(720 - 540 - 7));
}

TEST_F(FocusTest, TouchControlsAreDrawnForATouchPlayerOnlyAndStayFedAlways) {
    GameObject& hud = canvas("cvs_ui");
    GameObject& stick = scene().create_object("joystick", &hud);
    auto* r = stick.add_component<UiRect>();
    r->anchor = r->pivot = {0, 0};
    r->size = {200, 200};
    stick.add_component<Image>()->color = {1, 0, 0, 1};
    auto* js = stick.add_component<Joystick>();
    scene().start_running(hud);
    auto red = [&] { return test::near_colour(at(100, 620), 255, 0, 0); };

    draw();
    EXPECT_FALSE(red()) << "hidden before the first touch";
    engine->input().set_key(Key::Right, true);
    frames(1);
    EXPECT_EQ(js->horizontal(), 1) << "hidden, it still follows the keys";
    engine->input().set_key(Key::Right, false);
    frames(1);

    ui().pointer_down(1, {100, 100});
    EXPECT_TRUE(js->dragging()) << "a touch finds it where it is";
    ui().pointer_up(1, {100, 100});
    draw();
    EXPECT_TRUE(red()) << "shown after a touch";
    type("left");
    draw();
    EXPECT_FALSE(red()) << "hidden again by a key";
    engine->input().set_gamepad_stick({0.6f, 0});
    EXPECT_EQ(js->horizontal(), 0.6f);
    ui().pointer_down(0, {100, 100});
    ui().pointer_up(0, {100, 100});
    draw();
    EXPECT_TRUE(red()) << "the mouse on the control shows it too";
}

// White text on black: the rows and columns it covers.
struct Ink {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

TEST_F(FocusTest, TextGrowingInWithItsButtonKeepsItsLines) {
    GameObject& c = canvas("menu");
    GameObject& btn = scene().create_object("btnPlay", &c);
    auto* r = btn.add_component<UiRect>();
    r->size = {300, 120};
    GameObject& lbl = scene().create_object("lblPlay", &btn);
    auto* lr = lbl.add_component<UiRect>();
    lr->size = {300, 60};
    auto* t = lbl.add_component<Text>();
    t->set_text("PLAY");
    t->font_size = 40;
    scene().start_running(c);
    auto ink = [&] {
        Ink k;
        for (int y = 0; y < 720; ++y) {
            for (int x = 0; x < 1280; ++x) {
                if (at(x, y).r < 128) continue;
                k.left = std::min(k.left, x);
                k.right = std::max(k.right, x);
                k.top = std::min(k.top, y);
                k.bottom = std::max(k.bottom, y);
            }
        }
        return k;
    };
    draw();
    Ink full = ink();
    if (full.right < 0) GTEST_SKIP() << "no font on this machine";
    EXPECT_GT(full.width(), full.height()) << "one line";

    btn.transform().set_local_scale({0.25f, 0.25f, 1});
    draw();
    Ink quarter = ink();
    EXPECT_GT(quarter.width(), quarter.height()) << "still one line, not a letter a line";
    EXPECT_NEAR(quarter.width(), full.width() / 4.0, 3);
    EXPECT_NEAR(quarter.height(), full.height() / 4.0, 3);

    btn.transform().set_local_scale({0, 0, 1});
    draw();
    EXPECT_LT(ink().right, 0) << "nothing at scale 0";
}

}  // namespace
}  // namespace starhop::platform
