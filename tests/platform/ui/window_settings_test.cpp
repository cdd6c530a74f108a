// The player's settings file: what it may change, and that nothing in it can break the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/window_settings.h"
#include "support/scratch.h"

namespace starhop::app {
namespace {

using platform::Key;
namespace fs = std::filesystem;

// The tests feed settings text or files to the parser on top of these defaults and compare what
// comes back. One axis and two buttons are enough to tell a replaced binding from an untouched
// one, and the assertions index them by position, so Jump must stay at 0 and Fire1 at 1.
WindowSettings project_defaults() {
    WindowSettings s;
    s.axes = {{"Horizontal", {Key::Left, Key::A}, {Key::Right, Key::D}}};
    s.buttons = {{"Jump", {Key::Space}}, {"Fire1", {Key::X, Key::LCtrl}}};
    return s;
}

TEST(WindowSettings, RebindsKeysAndChangesTheDisplay) {
    std::vector<std::string> notes;
    // Jump goes from one key to two, and Fire1 is left out on purpose, so a list replaces only the
    // button it names.
    WindowSettings s = parse_window_settings(R"({"version": 1, "fullscreen": true, "scaling": "integer",
        "vsync": false, "input": {"buttons": {"Jump": ["z", "space"]},
                                  "axes": {"Horizontal": {"negative": ["j"], "positive": ["l"]}}}})",
                                             "settings.json", project_defaults(), notes);
    EXPECT_TRUE(notes.empty()) << testing::PrintToString(notes);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_TRUE(s.integer_scaling);
    EXPECT_FALSE(s.vsync);
    EXPECT_EQ(s.buttons[0].keys, (std::vector<Key>{Key::Z, Key::Space}));
    EXPECT_EQ(s.buttons[1].keys, (std::vector<Key>{Key::X, Key::LCtrl})) << "untouched";
    EXPECT_EQ(s.axes[0].negative, (std::vector<Key>{Key::J}));
    EXPECT_EQ(s.axes[0].positive, (std::vector<Key>{Key::L}));
}

TEST(WindowSettings, MistakesAreNotedAndLeaveTheDefaults) {
    struct Case {
        const char* text;
        const char* note;
    };
    // Each note is a fragment of the expected message. In the first case column 4 is the "o" of
    // "not": the "n" at column 3 could still begin null.
    const Case cases[] = {
        {"{ not json", "settings.json: line 1, column 4: not valid JSON"},
        {"[1, 2]", "not a JSON object"},
        {R"({"fullscreen": "yes"})", "fullscreen: expected true or false"},
        {R"({"scaling": "blurry"})", R"(scaling: expected "smooth" or "integer")"},
        {R"({"volume": 3})", "volume: unknown setting"},
        {R"({"version": 2})", "version: expected 1"},
        {R"({"input": {"buttons": {"Jump": ["hyperspace"]}}})", "unknown key \"hyperspace\""},
        {R"({"input": {"buttons": {"Jump": "space"}}})", "expected a list of key names"},
        {R"({"input": {"buttons": {"Teleport": ["t"]}}})",
         "input.buttons.Teleport: the game has no such button"},
        {R"({"input": {"axes": {"Horizontal": {"left": ["a"]}}}})",
         "unknown; expected \"negative\" or \"positive\""},
        {R"({"input": {"axes": {"Sideways": {}}}})", "the game has no such axis"},
        {R"({"input": {"keys": {}}})", "input.keys: unknown"},
        {R"({"input": []})", "input: expected"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> notes;
        WindowSettings s = parse_window_settings(c.text, "settings.json", project_defaults(), notes);
        // A fatal assertion here ends the whole test, so later cases do not run.
        ASSERT_FALSE(notes.empty()) << c.text;
        bool found = false;
        // One matching note is enough; the parser may add others.
        for (const auto& n : notes)
            found = found || n.find(c.note) != std::string::npos;
        EXPECT_TRUE(found) << c.text << "\n" << testing::PrintToString(notes);
        EXPECT_FALSE(s.fullscreen) << c.text;
        EXPECT_EQ(s.buttons[0].keys, (std::vector<Key>{Key::Space}))
            << "a bad binding keeps the old one: " << c.text;
    }
}

TEST(WindowSettings, TheFileIsReadOnlyWhenItIsSmallAndPlain) {
    test::ScratchDir scratch("settings");
    const fs::path& dir = scratch.path();
    std::vector<std::string> notes;
    WindowSettings s = read_window_settings((dir / "none.json").string(), project_defaults(), notes);
    EXPECT_TRUE(notes.empty()) << "no file is no problem";

    // The text is valid JSON with 70000 letters, past 65536 bytes, and asks for fullscreen, so a
    // false value afterwards shows that its content was not applied. The temporary stream closes
    // at the end of the statement, so the file is complete before it is read.
    std::ofstream(dir / "big.json") << "{\"fullscreen\": true, \"x\": \"" << std::string(70000, 'a') << "\"}";
    s = read_window_settings((dir / "big.json").string(), project_defaults(), notes);
    EXPECT_FALSE(s.fullscreen);
    // Fatal because the next line indexes the first note.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("larger than 64 KiB"), std::string::npos);

    // The same vector is passed to each read, so it is emptied to count the notes of one call.
    notes.clear();
    fs::create_directories(dir / "folder.json");
    read_window_settings((dir / "folder.json").string(), project_defaults(), notes);
    EXPECT_EQ(notes.size(), 1u);

    // 20000 bytes stay below the size limit, so it is the nesting that gets tested here, not the
    // length.
    std::string deep(20000, '[');
    std::ofstream(dir / "deep.json") << deep;
    notes.clear();
    read_window_settings((dir / "deep.json").string(), project_defaults(), notes);
    EXPECT_EQ(notes.size(), 1u) << "deeply nested junk is just not an object";

    // Nothing in the test creates the starhop folder, so finding it below means data_folder() made
    // it.
    test::ScopedEnv xdg("XDG_DATA_HOME", dir.string().c_str());
    EXPECT_EQ(data_folder(), (dir / "starhop").string());
    EXPECT_TRUE(fs::is_directory(dir / "starhop"));
}

}  // namespace
}  // namespace starhop::app
