// The placeholder art and sound the build generates, and the content that refers to them: every
// controller loads, every frame it shows is in a sheet, every sprite the game's content names
// exists, and the generator keeps a drawn file in place of its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "platform/anim/animator_controller.h"
#include "platform/content/scene_loader.h"
#include "support/scratch.h"

using namespace starhop::platform;
namespace fs = std::filesystem;

namespace {

const std::string kContent = STARHOP_SOURCE_CONTENT;

// Every sprite name the generated sheets provide: "<sheet>/<frame>", and "<sheet>" for whole images.
std::set<std::string> generated_sprites(std::set<std::string>* sheets = nullptr) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(kContent + "/art")) {
        if (e.path().extension() != ".png") continue;
        std::string sheet = e.path().stem().string();
        if (sheets) sheets->insert(sheet);
        fs::path atlas = e.path();
        atlas.replace_extension(".json");
        if (!fs::exists(atlas)) {
            out.insert(sheet);
            continue;
        }
        std::ifstream in(atlas);
        nlohmann::json j = nlohmann::json::parse(in);
        for (const auto& [frame, rect] : j["frames"].items())
            out.insert(sheet + "/" + frame);
    }
    return out;
}

TEST(PlaceholderContent, TheGeneratorHasRun) {
    for (const char* f : {"art/hero.png", "art/hero.json", "art/tiles.png", "art/ui.png", "sounds/jump.wav",
                          "sounds/music_w1.wav"})
        EXPECT_TRUE(fs::exists(kContent + "/" + f)) << f;
}

TEST(PlaceholderContent, EveryControllerLoadsAndShowsFramesThatExist) {
    const std::set<std::string> sprites = generated_sprites();
    int controllers = 0;
    for (const auto& e : fs::directory_iterator(kContent + "/anim")) {
        if (e.path().extension() != ".json") continue;
        ++controllers;
        LoadReport report;
        auto c = load_animator_controller(e.path().string(), report);
        ASSERT_NE(c, nullptr) << report.text();
        for (const AnimState& s : c->states) {
            for (const std::string& f : s.frames)
                EXPECT_TRUE(sprites.count(f))
                    << e.path().filename() << " state " << s.name << ": no sprite " << f;
        }
    }
    EXPECT_GE(controllers, 40);
}

TEST(PlaceholderContent, TheTileSetNamesFramesOfTheTileSheet) {
    const std::set<std::string> sprites = generated_sprites();
    std::ifstream in(kContent + "/tilesets/tiles.tsj");
    nlohmann::json ts = nlohmann::json::parse(in);
    EXPECT_EQ(ts["tilecount"], 26);
    for (const auto& t : ts["tiles"]) {
        for (const auto& p : t["properties"]) {
            if (p["name"] != "sprite") continue;
            EXPECT_TRUE(sprites.count(p["value"].get<std::string>())) << p["value"];
        }
    }
    // The image's size matches the grid the tile set declares.
    std::ifstream atlas(kContent + "/art/tiles.json");
    nlohmann::json a = nlohmann::json::parse(atlas);
    // Eight columns of 32-pixel tiles one pixel apart: tile 1 in the second column, tile 23 in
    // the last column of the third row, tile 24 first in the fourth and 25 beside it, the sheet
    // 8 * 33 - 1 by 4 * 33 - 1 pixels.
    EXPECT_EQ(ts["columns"], 8);
    EXPECT_EQ(a["frames"]["grass"]["x"], 33);
    EXPECT_EQ(a["frames"]["grass"]["y"], 0);
    EXPECT_EQ(a["frames"]["castle"]["x"], 231);
    EXPECT_EQ(a["frames"]["castle"]["y"], 66);
    EXPECT_EQ(a["frames"]["ice_cave"]["x"], 0);
    EXPECT_EQ(a["frames"]["ice_cave"]["y"], 99);
    EXPECT_EQ(a["frames"]["volcano_back"]["x"], 33);
    EXPECT_EQ(a["frames"]["volcano_back"]["y"], 99);
    EXPECT_EQ(ts["imagewidth"], 263);
    EXPECT_EQ(ts["imageheight"], 131);
}

// A missing sprite is drawn as a magenta box: catch names the game's content uses that no sheet has.
TEST(PlaceholderContent, SpritesNamedByTheGamesContentExist) {
    std::set<std::string> sheets;
    const std::set<std::string> sprites = generated_sprites(&sheets);
    const std::regex quoted("\"([A-Za-z0-9_]+)/([A-Za-z0-9_.]+)\"");
    std::vector<std::string> missing;
    for (const char* folder : {"templates", "scenes", "levels", "maps"}) {
        if (!fs::exists(kContent + "/" + folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(kContent + "/" + folder)) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path());
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) {
                std::string sheet = (*it)[1], name = sheet + "/" + std::string((*it)[2]);
                // Only names of a generated sheet are sprites; other a/b strings are object paths.
                if (sheets.count(sheet) && !sprites.count(name))
                    missing.push_back(e.path().filename().string() + ": " + name);
            }
        }
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// Sound clips named by the game's content: "clip..." and "so..." fields and AudioSource "clip" keys.
TEST(PlaceholderContent, ClipsNamedByTheGamesContentExist) {
    const std::regex field("\"(clip[A-Za-z]*|so[A-Z][A-Za-z]*)\": *\"([A-Za-z0-9_]+)\"");
    std::vector<std::string> missing;
    for (const char* folder : {"templates", "scenes", "levels", "maps"}) {
        if (!fs::exists(kContent + "/" + folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(kContent + "/" + folder)) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path());
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator it(text.begin(), text.end(), field), end; it != end; ++it) {
                std::string clip = (*it)[2];
                if (!fs::exists(kContent + "/sounds/" + clip + ".wav"))
                    missing.push_back(e.path().filename().string() + ": " + clip);
            }
        }
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
    for (const char* clip : {"jump", "coin", "music_w1", "music_boss", "music_menu", "hero_die"})
        EXPECT_TRUE(fs::exists(kContent + "/sounds/" + clip + ".wav")) << clip;
}

// The generator sits next to the game in the build folder.
std::string generator() {
    fs::path p = fs::path(STARHOP_BINARY).parent_path() / "tools" / "starhop_gen";
    return fs::exists(p) ? p.string() : "";
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(PlaceholderGenerator, IsReproducibleAndNeverOverwritesADrawnFile) {
    const std::string gen = generator();
    if (gen.empty()) GTEST_SKIP() << "no generator next to " << STARHOP_BINARY;
    starhop::test::ScratchDir scratch("gen");
    const fs::path dir = scratch / "content";
    auto run = [&] { return std::system((gen + " --content " + dir.string() + " > /dev/null").c_str()); };
    ASSERT_EQ(run(), 0);
    const std::string hero = slurp(dir / "art/hero.png"), jump = slurp(dir / "sounds/jump.wav");
    ASSERT_FALSE(hero.empty());
    // The same bytes as the build's own output (where that is still the generated file): reproducible.
    if (slurp(kContent + "/art/.generated").find(" hero.png\n") != std::string::npos) {
        EXPECT_EQ(hero, slurp(kContent + "/art/hero.png"));
    }
    if (slurp(kContent + "/sounds/.generated").find(" jump.wav\n") != std::string::npos) {
        EXPECT_EQ(jump, slurp(kContent + "/sounds/jump.wav"));
    }
    // And the same on a second run into a fresh folder.
    const fs::path again = scratch / "again";
    ASSERT_EQ(std::system((gen + " --content " + again.string() + " > /dev/null").c_str()), 0);
    EXPECT_EQ(slurp(again / "art/hero.png"), hero);
    EXPECT_EQ(slurp(again / "art/items.json"), slurp(dir / "art/items.json"));
    EXPECT_EQ(slurp(again / "sounds/music_w1.wav"), slurp(dir / "sounds/music_w1.wav"));

    // An artist's file takes the generated one's place and stays; it leaves the ignore list.
    { std::ofstream(dir / "art/hero.png", std::ios::binary) << "drawn by hand"; }
    fs::remove(dir / "sounds/jump.wav");
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(slurp(dir / "art/hero.png"), "drawn by hand");
    EXPECT_EQ(slurp(dir / "sounds/jump.wav"), jump);  // a missing file comes back
    const std::string ignore = slurp(dir / "art/.gitignore");
    EXPECT_THAT(ignore, ::testing::Not(::testing::HasSubstr("/hero.png\n")));
    EXPECT_THAT(ignore, ::testing::HasSubstr("/hero.json\n"));
    EXPECT_THAT(slurp(dir / "sounds/.gitignore"), ::testing::HasSubstr("/jump.wav\n"));
}

}  // namespace
