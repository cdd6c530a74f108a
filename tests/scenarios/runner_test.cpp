// Runs the built game binary headless on fixture scenes and checks what it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/engine_fixture.h"

namespace starhop::test {
namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exit_code = -1;
    std::string output;  // standard error and output
};

RunResult run(const std::string& args) {
    std::string cmd = std::string(STARHOP_BINARY) + " " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.output.append(buf, n);
    int status = pclose(p);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class RunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("starhop_runner_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string content() const { return " --content " + fixture_path("content"); }
    fs::path dir;
};

TEST_F(RunnerTest, DumpsTheFinalState) {
    fs::path dump = dir / "d.json";
    RunResult r = run("--headless --frames 60" + content() + " --scene-file " +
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
    EXPECT_TRUE(fs::exists(dir / "d.10.json"));
    EXPECT_TRUE(fs::exists(dir / "d.30.json"));
    EXPECT_EQ(nlohmann::json::parse(read_file(dir / "d.10.json"))["frame"], 10);
}

TEST_F(RunnerTest, SameFlagsGiveIdenticalDumps) {
    std::string args = "--headless --frames 30" + content() + " --scene-file " +
                       fixture_path("content/scenes/runner_basic.json") + " --seed 3 --dump ";
    ASSERT_EQ(run(args + (dir / "a.json").string()).exit_code, 0);
    ASSERT_EQ(run(args + (dir / "b.json").string()).exit_code, 0);
    EXPECT_EQ(read_file(dir / "a.json"), read_file(dir / "b.json"));
}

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
        RunResult r = run(c.args);
        EXPECT_EQ(r.exit_code, c.code) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message_part), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST_F(RunnerTest, HelpAndVersion) {
    RunResult h = run("--help");
    EXPECT_EQ(h.exit_code, 0);
    EXPECT_NE(h.output.find("--headless"), std::string::npos);
    RunResult v = run("--version");
    EXPECT_EQ(v.exit_code, 0);
    EXPECT_EQ(v.output.rfind("starhop ", 0), 0u);
}

}  // namespace
}  // namespace starhop::test
