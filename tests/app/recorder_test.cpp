// Recording a windowed run and replaying it headless: the window's devices are fed synthetic SDL
// events (keys, gamepad buttons, a touch, the mouse) on the game's own content, exactly as the
// window wires them; the recording is replayed by the real binary and both dumps must agree.
#include "app/recorder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/dump.h"
#include "support/headless.h"
#include "window_run.h"

namespace starhop::app {
namespace {

using nlohmann::json;
using namespace starhop::app::window_test;
using starhop::test::ScratchDir;

// The first place two dumps part, for the failure message.
std::string first_difference(const json& a, const json& b, const std::string& where = "") {
    if (a.type() != b.type())
        return where + ": " + a.dump().substr(0, 200) + " vs " + b.dump().substr(0, 200);
    if (a.is_object()) {
        for (const auto& [k, v] : a.items()) {
            if (!b.contains(k)) return where + "/" + k + ": missing in the replay";
            std::string d = first_difference(v, b[k], where + "/" + k);
            if (!d.empty()) return d;
        }
        return a.size() == b.size() ? "" : where + ": the replay has more keys";
    }
    if (a.is_array()) {
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            std::string d = first_difference(a[i], b[i], where + "/" + std::to_string(i));
            if (!d.empty()) return d;
        }
        return a.size() == b.size()
                   ? ""
                   : where + ": " + std::to_string(a.size()) + " vs " + std::to_string(b.size()) + " entries";
    }
    return a == b ? "" : where + ": " + a.dump() + " vs " + b.dump();
}

// The player goes from the main menu into w1_1 by keyboard, plays it with the keyboard, the
// gamepad's A and a finger on the on-screen jump button, drags the mouse once, and closes the
// interstitial at the end with Enter.
TEST(RecordAndReplayTest, AWindowedRunThroughW1_1ReplaysHeadlessToTheSameDump) {
    ScratchDir dir("record");
    const std::string rec = (dir / "run.txt").string();
    WindowRun w;
    std::string error;
    ASSERT_TRUE(w.start(rec, error)) << error;

    w.tap_key(10, SDLK_RETURN);  // Play
    w.tap_key(20, SDLK_SPACE);   // world 1
    w.at(30, mouse(true, 640, 300));
    w.at(31, mouse_motion(650, 310));
    w.at(31, mouse_motion(660, 320));
    w.at(32, mouse(false, 660, 320));
    w.tap_key(40, SDLK_RETURN);            // Go
    const int L = 41;                      // the level's first frame
    const platform::Vec2 jump{1160, 130};  // the HUD's jump button, canvas pixels
    auto held_jump = [&](int from, int to) {
        w.at(L + from, finger(true, jump.x, jump.y));
        w.at(L + to, finger(false, jump.x, jump.y));
    };
    auto pad_a = [&](int f) {
        w.at(L + f, pad_button(SDL_CONTROLLER_BUTTON_A, true));
        w.at(L + f + 1, pad_button(SDL_CONTROLLER_BUTTON_A, false));
    };
    w.at(L, key_event(SDLK_RIGHT, true));
    w.tap_key(L + 115, SDLK_SPACE);
    pad_a(205);
    w.tap_key(L + 318, SDLK_SPACE);
    pad_a(508);
    w.at(L + 560, key_event(SDLK_RIGHT, false));
    w.at(L + 560, key_event(SDLK_DOWN, true));
    w.at(L + 615, key_event(SDLK_DOWN, false));
    w.at(L + 615, key_event(SDLK_RIGHT, true));
    held_jump(714, 718);
    held_jump(781, 800);
    held_jump(951, 959);
    held_jump(1044, 1050);
    w.at(L + 1292, key_event(SDLK_RIGHT, false));
    w.at(L + 1292, key_event(SDLK_DOWN, true));
    w.at(L + 1345, key_event(SDLK_DOWN, false));
    w.at(L + 1345, key_event(SDLK_RIGHT, true));
    pad_a(1374);
    held_jump(1480, 1484);
    held_jump(1536, 1539);
    held_jump(1853, 1862);
    w.at(L + 2100, key_event(SDLK_RIGHT, false));
    w.tap_key(L + 2700, SDLK_RETURN);  // the interstitial's close, shown after its count
    const int frames = L + 2760;
    w.run(frames);
    const json window = json::parse(dump_state(*w.engine));

    ASSERT_EQ(window["scene_loads"],
              json::array({"menu_main", "menu_selectworld", "w1_select_levels", "w1_1", "w1_select_levels"}))
        << "the run went as planned";
    EXPECT_EQ(window["store"]["world1_stars1_1"], "111");

    const std::string text = starhop::test::read_file(rec);
    EXPECT_EQ(text.rfind(kRecordingMark, 0), 0u);
    EXPECT_NE(text.find("\n# frames " + std::to_string(frames) + "\n"), std::string::npos);
    EXPECT_NE(text.find(" pointer down "), std::string::npos) << "the finger";
    EXPECT_NE(text.find("\n10 press enter\n"), std::string::npos);
    EXPECT_NE(text.find("\n31 pointer move 660 320\n32 pointer up 660 320\n"), std::string::npos)
        << "one move a frame, the last";

    starhop::test::HeadlessResult r =
        starhop::test::run_starhop("--headless --content " + std::string(STARHOP_SOURCE_CONTENT) +
                                   " --input " + rec + " --dump " + (dir / "replay.json").string());
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const json replay = starhop::test::read_json(dir / "replay.json");
    EXPECT_EQ(first_difference(window, replay), "");
}

TEST(RecordingHeaderTest, SetsTheRunWhereTheCommandLineDoesNot) {
    platform::EngineConfig cfg;
    cfg.content_root = STARHOP_SOURCE_CONTENT;
    platform::Engine engine(cfg);
    ASSERT_TRUE(engine.load_project());
    ASSERT_TRUE(engine.store().open(":memory:"));
    engine.store().set_int("life_hero", 3);
    engine.store().set_string("world1_stars1_1", "0\"1");
    engine.app().set_platform(platform::Platform::Desktop);
    engine.app().set_network_reachable(false);
    engine.app().set_screen_size(960, 540);
    RecordingHeader h = header_of(engine, 42, "skip");
    h.scene = "w1_2";

    ScratchDir dir("header");
    Recorder rec;
    std::string error;
    ASSERT_TRUE(rec.open((dir / "r.txt").string(), h, error)) << error;
    rec.key(0, platform::Key::Right, true);
    rec.finish(75);
    const std::string text = starhop::test::read_file(dir / "r.txt");

    Options o;
    bool interactive = false;
    std::string bindings;
    ASSERT_TRUE(apply_recording_header(text, o, interactive, bindings, error)) << error;
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.fps, 60);
    EXPECT_EQ(o.platform, "desktop");
    EXPECT_EQ(o.scene, "w1_2");
    EXPECT_EQ(o.width, 960);
    EXPECT_EQ(o.ads, "skip");
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(o.frames, 75u);
    EXPECT_TRUE(interactive);
    EXPECT_NE(bindings.find("\"Horizontal\""), std::string::npos);
    const std::vector<std::pair<std::string, std::string>> store = {{"life_hero", "3"},
                                                                    {"world1_stars1_1", "\"0\"1\""}};
    EXPECT_EQ(o.sets, store);

    // What the command line names wins; its --set values come after the recorded store.
    Options mine;
    mine.seed = 5;
    mine.frames = 10;
    mine.given = {"--seed", "--frames"};
    mine.sets = {{"life_hero", "1"}};
    ASSERT_TRUE(apply_recording_header(text, mine, interactive, bindings, error));
    EXPECT_EQ(mine.seed, 5u);
    EXPECT_EQ(mine.frames, 10u);
    EXPECT_EQ(mine.scene, "w1_2");
    EXPECT_EQ(mine.sets.back(), (std::pair<std::string, std::string>{"life_hero", "1"}));

    // A script that is no recording leaves the options alone; a bad header line is an error.
    Options plain;
    ASSERT_TRUE(apply_recording_header("0 press right\n", plain, interactive, bindings, error));
    EXPECT_EQ(plain.scene, "menu_main");
    std::string bad = std::string(kRecordingMark) + "\n# seed many\n";
    EXPECT_FALSE(apply_recording_header(bad, plain, interactive, bindings, error));
    EXPECT_NE(error.find("line 2: seed"), std::string::npos) << error;
}

}  // namespace
}  // namespace starhop::app
