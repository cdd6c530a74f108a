// Whole-game runs of the menus and world maps through the headless runner, on the game's own
// content, checking the store at each step.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "support/headless.h"
#include "support/screenshot.h"

namespace starhop::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Puts the game's own content folder in front of `args`, unless `args` already names a folder with
// --content, as the tests that run on an `overlay` do. The check is a plain text search over the
// whole argument string.
HeadlessResult run(const std::string& args) {
    std::string content = args.find("--content") == std::string::npos
                              ? std::string(" --content ") + STARHOP_SOURCE_CONTENT
                              : std::string();
    return run_starhop("--headless" + content + " " + args);
}

// The prompt's panel is light; the map's land under it is not.
bool light(const Rgb& c) {
    // Strict on all three channels, so a bright colour with one weak channel, such as (255, 255,
    // 100), does not count as light.
    return c.r > 180 && c.g > 180 && c.b > 180;
}

// Looks an object up by its full path from the root, such as "levels_point/levels_point1", and
// gives nullptr when no path matches, so callers assert before they dereference. The pointer leads
// into `dump`: pass a named variable that outlives it, not a temporary.
const json* find_object(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"]) {
        if (o["path"] == path) return &o;
    }
    return nullptr;
}

// GoogleTest builds a new fixture for each test, so the script, the dumps and the copied content
// of one test are not shared with the next through these members.
class MenusFlowTest : public ::testing::Test {
  protected:
    ScratchDir scratch{"menus"};
    // Must stay below `scratch`: members are initialised in the order of their declaration, and
    // this one is taken from it.
    const fs::path& dir = scratch.path();

    // The file name is fixed, so a second call in the same test overwrites the first script.
    // Finish the run that reads one script before writing another.
    fs::path script(const std::string& text) {
        fs::path p = dir / "input.txt";
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the path is handed to the runner.
        std::ofstream(p) << text;
        return p;
    }

    // A copy of the game's content in which the files given replace or join the originals. Maps and
    // levels may only read tile sets from inside their content folder, so everything is copied but
    // the art and the sounds, which are linked.
    fs::path overlay(const std::map<std::string, std::string>& files) {
        // Call it once per test: the folder name is fixed, and linking or copying onto entries
        // that already exist throws.
        fs::path root = dir / "content";
        const fs::path real = STARHOP_SOURCE_CONTENT;
        fs::create_directories(root);
        for (const auto& e : fs::directory_iterator(real)) {
            const std::string name = e.path().filename().string();
            if (name == "art" || name == "sounds")
                fs::create_symlink(e.path(), root / name);
            else
                fs::copy(e.path(), root / name, fs::copy_options::recursive);
        }
        // Keys are paths relative to the content root. They must not lie under art or sounds:
        // those are links, and a change there would go through to the real folder.
        for (const auto& [rel, text] : files) {
            fs::path p = root / rel;
            fs::create_directories(p.parent_path());
            // Removing a file that does not exist just returns false, so the same line serves a
            // replacement and a new file.
            fs::remove(p);
            std::ofstream(p) << text;
        }
        return root;
    }
};

TEST_F(MenusFlowTest, FromTheMainMenuToTheFirstWorldMapOnAFirstStart) {
    fs::path dump = dir / "d.json";
    // Frames: the main menu's first frame is frame 0; each click's scene loads the frame after it.
    HeadlessResult r =
        run("--scene menu_main --frames 90 --input " +
            script("10 click btnPlay\n20 click opt_world1\n40 stick 1 0\n41 stick 0 0\n").string() +
            " --dump " + dump.string() + " --dump-at 5,15,30");
    ASSERT_EQ(r.exit_code, 0) << r.output;

    json menu = read_json(dir / "d.5.json");
    EXPECT_EQ(menu["scene"], "menu_main");
    EXPECT_EQ(menu["store"], json({{"sound", 1}})) << "the main menu writes only the sound setting";

    json select = read_json(dir / "d.15.json");
    EXPECT_EQ(select["scene"], "menu_selectworld");
    const json& s = select["store"];
    EXPECT_EQ(s["world1_open"], 1);
    EXPECT_EQ(s["world1_items"], 1);
    // World 1 starts with both flags at 1, worlds 2 to 5 with both at 0. The two are separate: a
    // world can be open and still have to be paid for, as the next test shows.
    for (int w = 2; w <= 5; ++w) {
        EXPECT_EQ(s["world" + std::to_string(w) + "_open"], 0);
        EXPECT_EQ(s["world" + std::to_string(w) + "_items"], 0);
    }
    EXPECT_EQ(s["life_hero"], 5);
    EXPECT_EQ(s["total_star_coins"], 0);
    EXPECT_EQ(s["total_gems"], 0);
    // The star records are not there yet at this point. The world map writes them on arrival,
    // which the dump of frame 30 checks.
    EXPECT_FALSE(s.contains("world1_stars1_1"));
    const json* price = find_object(select, "cvs_select/cvs_selectworld/opt_world3/gemNeed/lblGemNeed");
    ASSERT_NE(price, nullptr);

    json map = read_json(dir / "d.30.json");
    EXPECT_EQ(map["scene"], "w1_select_levels");
    EXPECT_EQ(map["scene_loads"], json::array({"menu_main", "menu_selectworld", "w1_select_levels"}));
    const json& m = map["store"];
    EXPECT_EQ(m["world_active"], 1);
    EXPECT_EQ(m["level_active_w1"], 1);
    EXPECT_EQ(m["sudah_rate"], 0);
    EXPECT_EQ(m["count_show_rate"], 1);
    EXPECT_EQ(m["world1_stars1_1"], "000");
    // The map fills in records well past the five worlds of eight levels that can be played.
    EXPECT_EQ(m["world9_stars9_9"], "000");

    // A push to the right: point 1 is an unfinished level, so the hero may not walk on.
    json end = read_json(dump);
    const json* hero = find_object(end, "hero_maps");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ((*hero)["behaviours"]["Sc_hero_maps"]["lastPos"], 1);
    EXPECT_EQ((*hero)["behaviours"]["Sc_hero_maps"]["posLevelPointsCurrent"], "levels_point1");
    const json* point = &dumped_object(end, "levels_point1");
    ASSERT_NE(point, nullptr);
    // Checks the place as well as the state: `lastPos` could still say 1 with the hero standing
    // off the point. The run goes on for 49 frames after the stick is let go, time enough for a
    // walk to show.
    EXPECT_NEAR((*hero)["position"][0].get<double>(), (*point)["position"][0].get<double>(), 1e-3);
}

// The same option is clicked twice because paying and entering are separate steps. World 2 is open
// but its items flag is unset, so the click at frame 5 takes the 20 star coins and 20 gems and
// stays in the menu; the click at 10 enters. The dump at 8 sits between them.
TEST_F(MenusFlowTest, PayingForWorldTwoThenEnteringIt) {
    fs::path dump = dir / "d.json";
    HeadlessResult r =
        run("--scene menu_selectworld --frames 40 --set world1_open=1 --set world2_open=1 --set life_hero=5"
            " --set total_star_coins=20 --set total_gems=20 --input " +
            script("5 click opt_world2\n10 click opt_world2\n").string() + " --dump " + dump.string() +
            " --dump-at 8");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    json paid = read_json(dir / "d.8.json");
    EXPECT_EQ(paid["scene"], "menu_selectworld");
    EXPECT_EQ(paid["store"]["world2_items"], 1);
    EXPECT_EQ(paid["store"]["total_star_coins"], 0);
    EXPECT_EQ(paid["store"]["total_gems"], 0);
    json end = read_json(dump);
    EXPECT_EQ(end["scene"], "w2_select_levels");
    EXPECT_EQ(end["store"]["world_active"], 2);
}

TEST_F(MenusFlowTest, EnteringALevelFromTheMap) {
    const std::string placeholder =
        R"({"version": 1, "objects": [{"name": "Main Camera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "main": true}]}]})";
    // The scene written as w1_1 holds just a camera, with no hero or enemies that could touch the
    // store before the last dump.
    fs::path content = overlay({{"scenes/w1_1.json", placeholder}});
    fs::path dump = dir / "d.json";
    HeadlessResult r =
        run("--content " + content.string() + " --scene w1_select_levels --frames 40 --input " +
            script("20 click btnGo\n").string() + " --dump " + dump.string() + " --dump-at 10");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    json before = read_json(dir / "d.10.json");
    // No --set gives this key, so it is the map that writes it on arrival, ten frames before the
    // click.
    EXPECT_EQ(before["store"]["level_active_w1"], 1);
    json end = read_json(dump);
    EXPECT_EQ(end["scene"], "w1_1");
    EXPECT_EQ(end["store"]["world_active"], 1);
    EXPECT_EQ(end["store"]["level_active_w1"], 1);
}

TEST_F(MenusFlowTest, ALevelSceneThatDoesNotExistSendsTheGameToTheMainMenu) {
    fs::path content = overlay({});
    // The levels folder in the overlay is a copy, not a link, so deleting it leaves the real
    // content alone.
    fs::remove_all(content / "levels");  // a content folder without the level
    fs::path dump = dir / "d.json";
    HeadlessResult r =
        run("--content " + content.string() + " --scene w1_select_levels --frames 40 --input " +
            script("20 tap space\n").string() + " --dump " + dump.string());
    // A level that is missing does not end the run: the message goes to the output, the game
    // carries on and the exit code stays 0.
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("no scene named 'w1_1'"), std::string::npos) << r.output;
    json end = read_json(dump);
    EXPECT_EQ(end["scene"], "menu_main");
    EXPECT_EQ(end["store"]["level_active_w1"], 1);
}

TEST_F(MenusFlowTest, AFinishedLevelShowsAsDoneAndTheRatingPromptKeepsItsPace) {
    fs::path content = overlay({});
    fs::path dump = dir / "d.json";
    HeadlessResult r =
        run("--content " + content.string() +
            " --scene w1_select_levels --frames 30 --set selesai_w1_1=1 --set level_active_w1=1"
            " --set 'world1_stars1_1=\"101\"' --set sudah_rate=0 --set count_show_rate=8 --dump " +
            dump.string());
    ASSERT_EQ(r.exit_code, 0) << r.output;
    json end = read_json(dump);
    const json* p1 = find_object(end, "levels_point/levels_point1");
    ASSERT_NE(p1, nullptr);
    // The point's state follows from selesai_w1_1=1 in the store. The record "101" has one digit
    // per big coin, so below the first and third coins are shown and the second is not.
    EXPECT_EQ((*p1)["behaviours"]["Sc_levels_point"]["statPoint"], 2);
    const json* coin1 = find_object(end, "cvs_map/icoBigCoins1/coins");
    const json* coin2 = find_object(end, "cvs_map/icoBigCoins2/coins");
    const json* coin3 = find_object(end, "cvs_map/icoBigCoins3/coins");
    ASSERT_TRUE(coin1 && coin2 && coin3);
    EXPECT_EQ((*coin1)["active"], true);
    EXPECT_EQ((*coin2)["active"], false);
    EXPECT_EQ((*coin3)["active"], true);
    EXPECT_FALSE(end["store"].contains("world1_stars1_2")) << "existing records: the map writes no others";

    // The prompt's box covers the middle of the screen: shown with the count at 8, never after a rating.
    for (int rated : {0, 1}) {
        fs::path shot = dir / ("rate" + std::to_string(rated) + ".png");
        HeadlessResult s =
            run("--scene w1_select_levels --frames 5 --set count_show_rate=8 --set sudah_rate=" +
                std::to_string(rated) + " --screenshot " + shot.string());
        ASSERT_EQ(s.exit_code, 0) << s.output;
        // The pixel lies inside the prompt's box: light for `rated` 0, where the prompt is up, and
        // dark for 1, where the map shows through.
        EXPECT_EQ(light(pixel(shot, 360, 420)), rated == 0) << "sudah_rate " << rated;
    }
}

// World 2 is the furthest open world here, and it alone is reset: its records go back to "000",
// its finished marks are erased rather than set to 0, and its active level returns to 1. World 1
// and the gems are left as they were.
TEST_F(MenusFlowTest, GameOverThenATapToTheMainMenu) {
    fs::path dump = dir / "d.json";
    HeadlessResult r =
        run("--scene menu_gameover --frames 20 --set world1_open=1 --set world2_open=1 --set world3_open=0"
            " --set 'world2_stars2_1=\"110\"' --set 'world2_stars2_2=\"001\"' --set 'world1_stars1_1=\"111\"'"
            " --set total_star_coins=10 --set selesai_w2_1=1 --set selesai_w2_2=1 --set selesai_w1_1=1"
            " --set level_active_w2=2 --set life_hero=0 --set total_gems=12 --input " +
            script("10 pointer 640 360\n").string() + " --dump " + dump.string() + " --dump-at 5");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    json over = read_json(dir / "d.5.json");
    EXPECT_EQ(over["scene"], "menu_gameover");
    const json& s = over["store"];
    EXPECT_EQ(s["life_hero"], 5);
    // The coins recorded in the reset world are taken back: "110" holds two and "001" one, so 10 -
    // 3 = 7. The three of world 1's "111" still count.
    EXPECT_EQ(s["total_star_coins"], 7);
    EXPECT_EQ(s["world2_stars2_1"], "000");
    EXPECT_EQ(s["world2_stars2_2"], "000");
    EXPECT_FALSE(s.contains("selesai_w2_1"));
    EXPECT_FALSE(s.contains("selesai_w2_2"));
    EXPECT_EQ(s["level_active_w2"], 1);
    EXPECT_EQ(s["selesai_w1_1"], 1);
    EXPECT_EQ(s["world1_stars1_1"], "111");
    EXPECT_EQ(s["total_gems"], 12);

    json end = read_json(dump);
    EXPECT_EQ(end["scene"], "menu_main");
    EXPECT_EQ(end["scene_loads"], json::array({"menu_gameover", "menu_main"}));
    EXPECT_EQ(end["store"]["total_star_coins"], 7) << "the main menu takes nothing more";
    EXPECT_EQ(end["store"]["sound"], 1);
}

// World maps put their level points under "levels_point" with the Tiled property "parent".
TEST_F(MenusFlowTest, TiledObjectsGoUnderTheirParent) {
    // Builds a map of 4 by 4 tiles of 32 pixels with two points, where `parent` is the name the
    // child asks to be put under.
    auto map = [](const std::string& parent) {
        return R"({"type": "map", "version": "1.10", "orientation": "orthogonal", "infinite": false,
            "width": 4, "height": 4, "tilewidth": 32, "tileheight": 32, "tilesets": [],
            "layers": [{"id": 1, "name": "things", "type": "objectgroup", "objects": [
              {"id": 1, "name": "holder", "type": "", "point": true, "x": 32, "y": 32},
              {"id": 2, "name": "child", "type": "", "point": true, "x": 64, "y": 96,
               "properties": [{"name": "parent", "type": "string", "value": ")" +
               parent + R"("}]}]}]})";
    };
    // Opening an output stream does not create folders, so this has to come before the two maps
    // are written.
    fs::create_directories(dir / "maps");
    std::ofstream(dir / "maps/good.tmj") << map("holder");
    std::ofstream(dir / "maps/bad.tmj") << map("nowhere");
    fs::path dump = dir / "d.json";
    HeadlessResult good =
        run("--scene-file " + (dir / "maps/good.tmj").string() + " --frames 1 --dump " + dump.string());
    ASSERT_EQ(good.exit_code, 0) << good.output;
    json d = read_json(dump);
    const json* child = find_object(d, "holder/child");
    ASSERT_NE(child, nullptr);
    // Tiled measures pixels down from the top, the world counts tiles up from the bottom: x = 64 /
    // 32 = 2 and y = 4 - 96 / 32 = 1. The holder's own place, (1, 3), is neither added nor taken
    // away.
    EXPECT_EQ((*child)["position"], json::array({2.0, 1.0, 0.0})) << "it keeps its place in the world";
    HeadlessResult bad = run("--scene-file " + (dir / "maps/bad.tmj").string() + " --frames 1");
    // Unlike a level missing in mid-game, a scene file naming an unknown parent ends the run with
    // an error code.
    EXPECT_EQ(bad.exit_code, 3);
    EXPECT_NE(bad.output.find("'parent': no object 'nowhere'"), std::string::npos) << bad.output;
}

TEST_F(MenusFlowTest, EveryMenuSceneLoadsCleanAndDraws) {
    for (std::string scene :
         {"menu_main", "menu_selectworld", "menu_gameover", "w1_select_levels", "w2_select_levels",
          "w3_select_levels", "w4_select_levels", "w5_select_levels"}) {
        fs::path shot = dir / (scene + ".png");
        HeadlessResult r = run("--scene " + scene + " --frames 200 --screenshot " + shot.string());
        // EXPECT rather than ASSERT, so one broken scene does not hide the result of those after
        // it.
        EXPECT_EQ(r.exit_code, 0) << scene << "\n" << r.output;
        EXPECT_TRUE(fs::exists(shot)) << scene;
    }
}

}  // namespace
}  // namespace starhop::test
