// Runs the built game binary headless on fixture scenes and checks what it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/engine_fixture.h"
#include "support/headless.h"

namespace starhop::test {
namespace {

namespace fs = std::filesystem;

// Members are initialised in declaration order and dir is a reference into scratch, so scratch has
// to stay declared above it. gtest builds a new fixture object for each test, so each has its own
// ScratchDir object.
class RunnerTest : public ::testing::Test {
  protected:
    // Starts with a space so that it can be appended straight after another argument.
    std::string content() const { return " --content " + fixture_path("content"); }
    ScratchDir scratch{"runner"};
    const fs::path& dir = scratch.path();
};

// The three --set values show how types are chosen: a bare 5 is stored as a number, hop as text,
// and 001 inside double quotes as text with its zeros kept.
TEST_F(RunnerTest, DumpsTheFinalState) {
    fs::path dump = dir / "d.json";
    HeadlessResult r =
        run_starhop("--headless --frames 60" + content() + " --scene-file " +
                    fixture_path("content/scenes/runner_basic.json") +
                    " --set life_hero=5 --set 'world1_stars1_1=\"001\"' --set name=hop --dump " +
                    dump.string() + " --dump-at 10,30");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    auto d = nlohmann::json::parse(read_file(dump));
    EXPECT_EQ(d["frame"], 60);
    EXPECT_EQ(d["scene"], "runner_basic");
    EXPECT_EQ(d["scene_loads"], nlohmann::json::array({"runner_basic"}));
    EXPECT_EQ(d["store"]["life_hero"], 5);
    EXPECT_EQ(d["store"]["world1_stars1_1"], "001") << "a quoted value stays text";
    EXPECT_EQ(d["store"]["name"], "hop");
    // Without this flag, a dump that lacks the marker would pass, since the checks inside the loop
    // would never run.
    bool found = false;
    for (const auto& o : d["objects"]) {
        if (o["path"] == "level/marker") {
            found = true;
            EXPECT_EQ(o["position"], nlohmann::json::array({3.0, 2.0, 0.0}));
            EXPECT_EQ(o["euler"], nlohmann::json::array({0.0, 180.0, 0.0}));
            EXPECT_EQ(o["tag"], "musuh");
            EXPECT_EQ(o["layer"], "musuh");
            EXPECT_EQ(o["active"], false);
        }
    }
    EXPECT_TRUE(found);
    // Dumps asked for by frame take the --dump name with the number put before the extension:
    // d.json at frame 10 becomes d.10.json. The frame field read below is 10 rather than 60, so
    // the file holds the state at that moment.
    EXPECT_TRUE(fs::exists(dir / "d.10.json"));
    EXPECT_TRUE(fs::exists(dir / "d.30.json"));
    EXPECT_EQ(nlohmann::json::parse(read_file(dir / "d.10.json"))["frame"], 10);
}

// Code 2 stands for a bad argument, input script or content folder, code 3 for a scene that is not
// found or does not load. Several cases share a code, so the message part tells which failure was
// met.
TEST_F(RunnerTest, ExitCodesForBadArgumentsAndBadContent) {
    struct Case {
        std::string args;
        int code;
        std::string message_part;
    } cases[] = {
        {"--headless --frames x", 2, "--frames expects a whole number"},
        {"--headless --scene no_such_scene" + content(), 3, "no scene named 'no_such_scene'"},
        {"--headless --scene-file " + fixture_path("content/scenes/bad_unknown_class.json") + content(), 3,
         "unknown component or behaviour class 'Sc_does_not_exist'"},
        {"--headless --scene-file " + fixture_path("content/scenes/bad_syntax.json") + content(), 3,
         "not valid JSON"},
        {"--headless --input /nonexistent/script.txt" + content(), 2, "cannot open the input script"},
        {"--headless --content /nonexistent/content", 2, "does not exist"},
    };
    for (const auto& c : cases) {
        HeadlessResult r = run_starhop(c.args);
        EXPECT_EQ(r.exit_code, c.code) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message_part), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST_F(RunnerTest, HelpAndVersion) {
    HeadlessResult h = run_starhop("--help");
    EXPECT_EQ(h.exit_code, 0);
    EXPECT_NE(h.output.find("--headless"), std::string::npos);
    HeadlessResult v = run_starhop("--version");
    EXPECT_EQ(v.exit_code, 0);
    // rfind with position 0 matches at the very start only, so this checks the prefix and leaves
    // the version number free to change.
    EXPECT_EQ(v.output.rfind("starhop ", 0), 0u);
}

}  // namespace
}  // namespace starhop::test
