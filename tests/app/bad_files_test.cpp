// Every file that once crashed, hung or exhausted the game (found by the fuzz targets or made by
// hand) is kept under tests/fixtures and must end in a clean refusal: the right exit code, the file
// and the place in it. A store must instead open with the player's progress intact.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/window_settings.h"
#include "platform/anim/animator_controller.h"
#include "platform/content/scene_loader.h"
#include "platform/store.h"
#include "support/engine_fixture.h"
#include "support/headless.h"

namespace starhop::test {
namespace {

namespace fs = std::filesystem;

const std::string kContent = fixture_path("content");

// Single quotes make the shell take spaces and $ literally. The text itself must not contain a
// single quote, which would end the quoting early.
std::string shell_arg(const std::string& s) {
    return "'" + s + "'";
}

// Each row goes through the loader that its kind of file reaches in the game. The message must
// then contain both the file with the place in it and the reason, so a refusal for some other
// cause does not pass.
TEST(BadFiles, EveryKeptCrasherEndsInACleanError) {
    enum class Kind { Scene, Anim, Project, Input };
    struct Case {
        Kind kind;
        const char* file;   // under tests/fixtures/
        const char* named;  // the file the error names, when not the case's own
        const char* where;  // the place in it
        const char* what;
    };
    // The limits quoted in the messages are part of the expectation, so changing a limit in a
    // loader means changing its row here. For instance 2000 x 2000 is 4000000 cells, well over the
    // 1048576 allowed.
    const Case cases[] = {
        // Tile sets: tile numbers that wrote outside the tile table, wrapped around or sized it.
        {Kind::Scene, "content/bad/regress/map_firstgid_zero.tmj", nullptr, "tilesets[0]",
         "expected {\"firstgid\": 1..268435455"},
        {Kind::Scene, "content/bad/regress/map_firstgid_max.tmj", nullptr, "tilesets[0]",
         "expected {\"firstgid\": 1..268435455"},
        {Kind::Scene, "content/bad/regress/map_firstgid_far.tmj", nullptr, "layer 'ground'",
         "tile number 1 is in no tile set"},
        {Kind::Scene, "content/bad/regress/map_too_many_cells.tmj", nullptr, "map",
         "expected at most 1048576 cells, got 2000 x 2000"},
        {Kind::Scene, "content/bad/regress/map_type_number.tmj", nullptr, "map", "expected a Tiled map"},
        // Numbers that reached Box2D or an allocation.
        {Kind::Scene, "content/bad/regress/map_tile_size_huge.tmj", nullptr, "line 2, column 65",
         "the number 1e20 is out of range"},
        {Kind::Scene, "content/bad/regress/map_tile_size_big.tmj", nullptr, "map property 'tile_size'",
         "expected a number in 0.001..100, got 5000"},
        {Kind::Scene, "content/bad/regress/map_object_far.tmj", nullptr, "line 4, column 210",
         "the number 1e300 is out of range"},
        {Kind::Scene, "content/bad/regress/map_object_beyond.tmj", nullptr,
         "object 'wall' (id 1) in layer 'things'", "'width': expected a number in 0..1000000, got 40000000"},
        {Kind::Scene, "content/bad/regress/scene_far_object.json", nullptr, "line 1, column 60",
         "the number 1e300 is out of range"},
        {Kind::Scene, "content/bad/regress/scene_beyond_object.json", nullptr, "object 'far'",
         "'position': expected [x, y] or [x, y, z] within -1000000..1000000, got [0,5000000]"},
        {Kind::Scene, "content/bad/regress/scene_huge_box.json", nullptr, "line 1, column 141",
         "the number 1e30 is out of range"},
        {Kind::Scene, "content/bad/regress/scene_component_index.json", nullptr, "object 'a'",
         "bad component index in '.#-2147483648' (expected #0..255)"},
        {Kind::Anim, "content/bad/regress/anim_range_overflow.json", nullptr, "states[0] 'walk'",
         "expected a range like walk_{0..3}"},
        {Kind::Anim, "content/bad/regress/anim_range_long.json", nullptr, "states[0] 'walk'",
         "range too long (at most 1001 frames)"},
        {Kind::Project, "regress/project_gravity_huge", "project.json", "line 11, column",
         "the number -1e300 is out of range"},
        {Kind::Project, "regress/project_gravity_big", "project.json", "gravity",
         "expected [x, y] within -1000..1000, got [0,-5000]"},
        {Kind::Project, "regress/project_iterations", "project.json", "velocity_iterations",
         "expected a whole number in 1..100, got 2000000000"},
        // Nesting that overflowed the stack, and a number reported against the wrong file.
        {Kind::Scene, "content/bad/regress/scene_deep_objects.json", nullptr, "line 1, column",
         "nested deeper than 64 levels"},
        {Kind::Scene, "content/bad/regress/scene_deep_value.json", nullptr, "line 1, column",
         "nested deeper than 64 levels"},
        {Kind::Scene, "content/bad/regress/scene_number_in_template.json",
         "content/templates/regress_number.json", "line 2, column 53", "the number 1e999 is out of range"},
        // Input scripts: values that killed the hero.
        {Kind::Input, "regress/input_stick_nan.txt", nullptr, "2", "stick: expected two numbers X Y"},
        {Kind::Input, "regress/input_stick_inf.txt", nullptr, "1", "stick: expected two numbers X Y"},
    };
    for (const Case& c : cases) {
        const std::string path = fixture_path(c.file);
        // A project case names a folder, so "project.json" is joined to it:
        // "regress/project_gravity_big/project.json". For other kinds the named file is already
        // relative to the fixtures, as with the template that a scene pulls in.
        std::string named = c.named
                                ? fixture_path(c.kind == Kind::Project ? std::string(c.file) + "/" + c.named
                                                                       : std::string(c.named))
                                : path;
        std::string message;
        // Refused content ends the game with 3, while a refused input script, which comes from the
        // command line, ends it with 2.
        int want_exit = 3;
        switch (c.kind) {
            case Kind::Scene:
            case Kind::Project: {
                // A bad project is itself the content folder and needs no scene, since it fails
                // before one is chosen. A bad scene is run against the good content, so that
                // nothing else can be refused.
                std::string content = c.kind == Kind::Project ? path : kContent;
                std::string scene = c.kind == Kind::Project ? "" : " --scene-file " + shell_arg(path);
                // The frame limit ends the run even if the file is wrongly accepted, so the test
                // then fails on the exit code instead of running on.
                HeadlessResult r =
                    run_starhop("--headless --frames 3 --content " + shell_arg(content) + scene);
                EXPECT_EQ(r.exit_code, want_exit) << c.file << "\n" << r.output;
                message = r.output;
                break;
            }
            // Controllers are loaded in this process, without starting the game. There is no exit
            // code to compare; a null result and the text of the report stand in for it.
            case Kind::Anim: {
                platform::LoadReport report;
                EXPECT_EQ(platform::load_animator_controller(path, report), nullptr) << c.file;
                message = report.text();
                break;
            }
            // Content and scene are both good here, so only the script can cause the refusal.
            case Kind::Input: {
                want_exit = 2;
                HeadlessResult r = run_starhop(
                    "--headless --frames 3 --content " + shell_arg(kContent) + " --scene-file " +
                    shell_arg(kContent + "/scenes/runner_basic.json") + " --input " + shell_arg(path));
                EXPECT_EQ(r.exit_code, want_exit) << c.file << "\n" << r.output;
                message = r.output;
                break;
            }
        }
        // Script errors put the line number straight after the path, as in
        // "input_stick_nan.txt:2", while the other loaders write a space before the place.
        const std::string sep = c.kind == Kind::Input ? ":" : ": ";
        std::string want = named + sep + c.where;
        EXPECT_NE(message.find(want), std::string::npos) << c.file << ": wanted '" << want << "' in\n"
                                                         << message;
        EXPECT_NE(message.find(c.what), std::string::npos) << c.file << ": wanted '" << c.what << "' in\n"
                                                           << message;
        // Deep nesting or huge values must not be echoed back in full, or the place and the reason
        // would be lost in the output.
        EXPECT_LT(message.size(), 2000u) << c.file << ": a readable message";
    }
}

TEST(BadFiles, InputsThatNeverEndOrOutgrowTheirCapAreRefused) {
    ScratchDir dir("bad_sizes");
    // A level far past the cap, made sparse so the test writes nothing.
    fs::path big = dir.path() / "huge.json";
    { std::ofstream(big) << R"({"version": 1, "objects": []})"; }
    // 9 << 20 is 9437184 bytes, one MiB over the cap of 8388608. The file begins with a valid
    // scene, so its size is what has to stop it. The braces above close the stream before the file
    // is resized.
    fs::resize_file(big, 9u << 20);
    struct Case {
        std::string args;
        int exit_code;
        std::string message;
    };
    const std::string base = "--headless --frames 3 --content " + shell_arg(kContent);
    const std::string scene = " --scene-file " + shell_arg(kContent + "/scenes/runner_basic.json");
    // /dev/zero has no end and reports no useful size, so the reader must count what it has read
    // and stop at its cap. Checking the file size beforehand would not catch it.
    const Case cases[] = {
        {base + scene + " --input /dev/zero", 2, "/dev/zero: the input script is larger than 4194304 bytes"},
        {base + " --scene-file " + shell_arg(big.string()), 3,
         big.string() + ": file: larger than 8388608 bytes"},
        {base + scene + " --save " + shell_arg(dir.path().string()), 2,
         "--save expects a store file, got the folder"},
    };
    for (const Case& c : cases) {
        HeadlessResult r = run_starhop(c.args);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    }
    // Unusable stores are set aside by renaming them, and this makes sure that a folder given by
    // mistake is not treated that way.
    EXPECT_TRUE(fs::is_directory(dir.path())) << "--save never renames a folder";
}

// The file is refused as a whole: the settings passed in as the base come back, and the single
// note begins with the path and the line so that the player can find the mistake.
TEST(BadFiles, KeyBindingSettingsWithASyntaxErrorAreIgnoredWithThePlace) {
    const std::string path = fixture_path("regress/settings_syntax.json");
    std::vector<std::string> notes;
    app::WindowSettings base;
    base.fullscreen = false;
    app::WindowSettings s = app::read_window_settings(path, base, notes);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].rfind(path + ": line 2, column", 0), 0u) << notes[0];
    EXPECT_FALSE(s.fullscreen);
}

TEST(BadFiles, OddStoresOpenWithTheProgressTheyHold) {
    struct Case {
        const char* file;
        // Empty where nothing can be recovered; such a store is only required to open and to take
        // new values.
        std::vector<std::pair<std::string, int>> ints;  // what must read back
        const char* note;                               // in the recovery note
        // True when the file could not be repaired in place. It is then kept beside the new store
        // as "progress.db.corrupt-1".
        bool set_aside;
    };
    const Case cases[] = {
        // No constraints and a row without a key: the other rows are the player's progress.
        {"regress/store_null_key.db", {{"life_hero", 5}}, "leaving out 1 row without a key", false},
        {"regress/store_big_number.db", {{"life_hero", 3}}, "skipped 1 unreadable row", false},
        {"regress/store_wrong_shape.db", {}, "its table 'kv' is not a store's", true},
        // Found by the store's fuzz target: a row missing from the key's index.
        {"regress/store_damaged_index.db", {{"lif#_hero", 3}}, "rebuilt a damaged index", false},
    };
    for (const Case& c : cases) {
        ScratchDir dir("bad_store");
        fs::path p = dir.path() / "progress.db";
        // Opening a store may repair or rename its file, so each case works on a copy in its own
        // folder and the fixture stays damaged for the next run.
        fs::copy_file(fixture_path(c.file), p);
        platform::Store s;
        ASSERT_TRUE(s.open(p.string()).is_ok()) << c.file;
        for (const auto& [k, v] : c.ints)
            EXPECT_EQ(s.get_int(k), v) << c.file << " " << k;
        // This store also holds a text value, which must come through the repair as well as the
        // numbers do.
        if (std::string(c.file).find("null_key") != std::string::npos) {
            EXPECT_EQ(s.get_string("world1_stars1_1"), "011");
        }
        // Compared both ways: a store that can be repaired must not leave a copy behind, since
        // that would mean its progress had been put aside.
        EXPECT_EQ(fs::exists(p.string() + ".corrupt-1"), c.set_aside) << c.file;
        EXPECT_NE(s.recovery_note().find(c.note), std::string::npos) << c.file << ": " << s.recovery_note();
        s.set_int("coins", 7);
        // The second store opens the same file while the first is still open, so the new value
        // must already have been written through. Its empty note shows that the repair was saved
        // and is not repeated at each start.
        platform::Store again;
        ASSERT_TRUE(again.open(p.string()).is_ok()) << c.file;
        EXPECT_EQ(again.get_int("coins"), 7) << c.file << ": writes go through after the repair";
        EXPECT_TRUE(again.recovery_note().empty()) << c.file << ": " << again.recovery_note();
    }
}

}  // namespace
}  // namespace starhop::test
