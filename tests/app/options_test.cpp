/*
 * Checks the two text front ends of a run: command-line flags parsed into Options, and input
 * scripts parsed into timed events. The flag tests go through one helper that builds an argv,
 * while the script tests hand text straight to InputScript. Each half pairs accepted input with
 * refused input, and the refusals are matched on fragments of the message, so the rest of the
 * wording may change freely.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include "app/input_script.h"

namespace starhop::app {
namespace {

// Puts a program name in slot 0, as a real command line has, so the flags start at index 1.
bool parse(std::vector<std::string> args, Options& o, std::string& err) {
    std::vector<char*> argv{const_cast<char*>("starhop")};
    // By reference: argv keeps pointers into these strings, and a copy would be gone after each
    // pass.
    for (auto& a : args)
        argv.push_back(a.data());
    return parse_options(static_cast<int>(argv.size()), argv.data(), o, err);
}

TEST(OptionsTest, GoodFlags) {
    Options o;
    std::string err;
    // Mixes both spellings of a value, --frames=120 and --scene w1_1, and repeats --set to show
    // that its pairs add up in order.
    ASSERT_TRUE(parse({"--headless",  "--scene",     "w1_1",  "--frames=120",
                       "--set",       "life_hero=3", "--set", "world1_stars1_1=\"001\"",
                       "--offline",   "--ads",       "skip",  "--seed",
                       "9",           "--fps",       "30",    "--dump",
                       "/tmp/d.json", "--dump-at",   "10,20", "--size",
                       "640x360"},
                      o, err))
        << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "w1_1");
    EXPECT_EQ(o.frames, 120u);
    ASSERT_EQ(o.sets.size(), 2u);
    // The quotes stay part of the value.
    EXPECT_EQ(o.sets[1].second, "\"001\"");
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(o.ads, "skip");
    EXPECT_EQ(o.fps, 30.0f);
    EXPECT_EQ(o.dump_at, (std::vector<uint64_t>{10, 20}));
    EXPECT_EQ(o.width, 640);
}

TEST(OptionsTest, BadFlagsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string message_part;
    } cases[] = {
        {{"--frames", "ten"}, "--frames expects a whole number"},
        {{"--frames"}, "--frames needs a value"},
        {{"--ads", "maybe"}, "complete, skip, fail or noload"},
        {{"--fps", "0"}, "1 to 1000"},
        {{"--set", "novalue"}, "KEY=VALUE"},
        {{"--bogus"}, "unknown argument '--bogus'"},
        {{"--headless", "--dump-at", "5"}, "needs --dump"},
        {{"--input", "/tmp/x.txt"}, "--headless only"},
        {{"--headless", "--record", "/tmp/x.txt"}, "in the window only"},
        {{"--size", "12x7"}, "WIDTHxHEIGHT"},
        {{"--platform", "amiga"}, "android, ios or desktop"},
    };
    for (const auto& c : cases) {
        // Fresh for each case: a headless flag left over from the --dump-at case would spoil the
        // --input case, which must fail without it.
        Options o;
        std::string err;
        EXPECT_FALSE(parse(c.args, o, err)) << c.args[0];
        EXPECT_NE(err.find(c.message_part), std::string::npos) << err;
    }
}

TEST(InputScriptTest, ParsesEveryVerbAndReportsBadLines) {
    InputScript s;
    auto ok = s.parse(
        "# walk, jump, click\n"
        "0 press right\n"
        "10 tap jump   # logical button\n"
        "12 stick 0.5 -1\n"
        "20 click btnPlay\n"
        "21 down Main Camera\n"
        "30 pointer 640 360\n"
        "40 pointer down 100.5 200 2\n"
        "41 pointer move 110 200.25 2\n"
        "42 pointer up 110 200.25\n"
        "50 scene menu_main\n",
        "walk.txt");
    EXPECT_TRUE(ok.is_ok()) << ok.message();
    // Ten statements, with tap and the bare pointer counting twice: 10 + 2 = 12. The comment line
    // adds nothing.
    EXPECT_EQ(s.event_count(), 12u) << "tap and pointer become a press and a release";

    InputScript bad;
    auto st = bad.parse(
        "x press right\n5 press nokey\n6 jump\n7 stick 2 0\n8 click\n9 pointer down 5\n10 pointer up 1 2 -3\n"
        "11 scene\n",
        "bad.txt");
    ASSERT_FALSE(st.is_ok());
    for (const char* part :
         {"bad.txt:1: expected a frame number", "bad.txt:2: unknown key 'nokey'",
          "bad.txt:3: unknown verb 'jump'", "bad.txt:4: stick: values must lie in -1..1",
          "bad.txt:5: click: expected an object name", "bad.txt:6: pointer down: expected X Y",
          "bad.txt:7: pointer up: expected X Y", "bad.txt:8: scene: expected one scene name"}) {
        EXPECT_NE(st.message().find(part), std::string::npos) << st.message();
    }
}

}  // namespace
}  // namespace starhop::app
