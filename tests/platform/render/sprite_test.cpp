// Sprite sheets as headless runs see them, sprite sizes and bounds, and the "left the camera's
// view" pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/reflection.h"
#include "render_support.h"
#include "support/scratch.h"

namespace starhop::platform {
namespace {

using test::DrawTest;
namespace fs = std::filesystem;

// Looks sprites up by name without any engine: "sheet/frame" gives a frame from the sheet's
// metadata, a bare name gives the whole image.
TEST(AssetLibrary, ResolvesFramesWholeImagesAndRefusesEverythingElse) {
    AssetLibrary lib(test::fixture_path("content"));
    std::vector<std::string> reports;
    lib.set_reporter([&](const std::string& r) { reports.push_back(r); });

    const SpriteInfo& red = lib.sprite("fixture_sheet/red");
    ASSERT_TRUE(red.found);
    EXPECT_EQ(red.sheet, "fixture_sheet");
    // image_w is the width of the whole sheet, not of the 16 pixel frame.
    EXPECT_EQ(red.image_w, 64);
    EXPECT_EQ(red.world_size(), Vec2(1, 1)) << "16 pixels at 16 pixels per unit";
    EXPECT_EQ(lib.sprite("fixture_sheet/pivot_low").pivot, Vec2(0.5f, 0)) << "a frame's own pivot";
    EXPECT_EQ(lib.sprite("fixture_sheet/blue").x, 32);

    const SpriteInfo& panel = lib.sprite("panel");
    ASSERT_TRUE(panel.found) << "a whole image needs no metadata";
    EXPECT_EQ(panel.world_size(), Vec2(0.04f, 0.04f)) << "4 pixels at the default 100 per unit";

    // Mixes unknown names with an empty one and with names shaped like paths: parent steps, a
    // leading slash, a doubled slash, a space. Each must come back as a result with found unset,
    // not as a failure.
    for (const char* bad : {"fixture_sheet/nope", "nothing", "", "../content/art/panel", "/etc/passwd",
                            "fixture_sheet//red", "./panel", "art/../panel", "fixture sheet/red"}) {
        EXPECT_FALSE(lib.sprite(bad).found) << bad;
    }
    EXPECT_FALSE(reports.empty()) << "missing sprites are reported";
    // The loop has already asked for "fixture_sheet/nope", so asking again must leave this count
    // as it is.
    size_t n = reports.size();
    lib.sprite("fixture_sheet/nope");
    EXPECT_EQ(reports.size(), n) << "each only once";
}

TEST(AssetLibrary, ReportsBadSheetMetadataAndKeepsTheGoodFrames) {
    test::ScratchDir scratch("assets");
    const fs::path& dir = scratch.path();
    fs::create_directories(dir / "art");
    // The copied image is 4x4 pixels, which is the limit the rectangles below are measured
    // against.
    fs::copy_file(test::fixture_path("content/art/panel.png"), dir / "art" / "sheet.png",
                  fs::copy_options::overwrite_existing);
    // One good frame stands among bad ones. "outside" starts at 2 and is 4 wide, so it would end
    // at 6 in a 4 pixel image; "empty" has no width; "pivot" gives a word where a point belongs.
    std::ofstream(dir / "art" / "sheet.json") << R"({"version": 1, "pixels_per_unit": -3, "frames": {
        "ok": {"x": 0, "y": 0, "w": 2, "h": 2},
        "outside": {"x": 2, "y": 2, "w": 4, "h": 4},
        "negative": {"x": -1, "y": 0, "w": 2, "h": 2},
        "empty": {"x": 0, "y": 0, "w": 0, "h": 2},
        "pivot": {"x": 0, "y": 0, "w": 2, "h": 2, "pivot": "middle"}}})";
    std::ofstream(dir / "art" / "broken.json") << "{ not json";
    fs::copy_file(test::fixture_path("content/art/panel.png"), dir / "art" / "broken.png",
                  fs::copy_options::overwrite_existing);
    // The name ends in .png but the content is text, so the refusal has to come from reading the
    // file.
    std::ofstream(dir / "art" / "fake.png") << "not a png at all, just text";

    AssetLibrary lib(dir.string());
    std::vector<std::string> reports;
    lib.set_reporter([&](const std::string& r) { reports.push_back(r); });
    const SpriteInfo& ok = lib.sprite("sheet/ok");
    ASSERT_TRUE(ok.found);
    EXPECT_EQ(ok.pixels_per_unit, AssetLibrary::kDefaultPixelsPerUnit) << "a bad scale keeps the default";
    for (const char* f : {"sheet/outside", "sheet/negative", "sheet/empty", "sheet/pivot"})
        EXPECT_FALSE(lib.sprite(f).found) << f;
    EXPECT_TRUE(lib.sprite("broken").found) << "the image is fine without its metadata";
    EXPECT_FALSE(lib.sprite("fake").found);

    // Searches the reports collected so far, so the checks depend neither on their order nor on
    // their number.
    auto mentions = [&](const std::string& what) {
        for (const auto& r : reports) {
            if (r.find(what) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(mentions("pixels_per_unit")) << testing::PrintToString(reports);
    EXPECT_TRUE(mentions("frames.outside: the rectangle reaches outside the 4x4 image"));
    EXPECT_TRUE(mentions("frames.negative"));
    // The first "pivot" is the name of the frame, the second the key inside it.
    EXPECT_TRUE(mentions("frames.pivot.pivot"));
    EXPECT_TRUE(mentions("broken.json: not valid JSON"));
    EXPECT_TRUE(mentions("fake.png: not a PNG"));
}

TEST_F(DrawTest, SpriteSizeComesFromItsSheetUnlessContentSetsIt) {
    SpriteRenderer* s = sprite("s", "fixture_sheet/pivot_low", {0, 0, 0});
    EXPECT_EQ(s->size(), Vec2(1, 1));
    EXPECT_EQ(s->pivot(), Vec2(0.5f, 0));
    s->set_sprite({"panel"});
    EXPECT_EQ(s->size(), Vec2(0.04f, 0.04f)) << "follows the new sprite";
    s->set_size({3, 2});
    // Only the size is held fixed by set_size; the pivot still follows the sprite, from bottom
    // centre to the middle.
    s->set_sprite({"fixture_sheet/red"});
    EXPECT_EQ(s->size(), Vec2(3, 2)) << "a size set by content stays";
    EXPECT_EQ(s->pivot(), Vec2(0.5f, 0.5f));

    // A renderer that is not on an object yet keeps its own values instead of failing.
    SpriteRenderer loose;
    loose.set_sprite({"fixture_sheet/red"});
    EXPECT_EQ(loose.size(), Vec2(1, 1));
}

TEST_F(DrawTest, BoundsFollowScaleRotationAndMirroring) {
    SpriteRenderer* s = sprite("s", "fixture_sheet/pivot_low", {2, 1, 0}, {2, 3, 1});
    // The 1x1 sprite is scaled to 2x3 and hangs on its bottom centre at (2, 1), so it spans x from
    // 1 to 3 and y from 1 to 4.
    Rect b = s->bounds();
    EXPECT_NEAR(b.min.x, 1, 1e-5f);
    EXPECT_NEAR(b.max.x, 3, 1e-5f);
    EXPECT_NEAR(b.min.y, 1, 1e-5f) << "the pivot is the bottom centre";
    EXPECT_NEAR(b.max.y, 4, 1e-5f);
    // A quarter turn sends the sprite's up direction to the left: the height of 3 now runs from x
    // = 2 to -1, and the width of 2 covers y from 0 to 2.
    s->transform().set_euler_angles({0, 0, 90});
    b = s->bounds();
    EXPECT_NEAR(b.min.x, -1, 1e-4f) << "turned a quarter: it now reaches left";
    EXPECT_NEAR(b.max.y, 2, 1e-4f);
    s->transform().set_euler_angles({0, 180, 0});
    b = s->bounds();
    EXPECT_NEAR(b.min.x, 1, 1e-4f) << "mirrored about its own vertical axis";
    EXPECT_NEAR(b.max.y, 4, 1e-4f);
}

// Counts its "left the view" calls.
class Sc_view_probe : public Behaviour {
  public:
    int left = 0;
    void on_left_view() override { ++left; }
};
// Nothing to expose, but the class must be registered so the registry can create it by name below.
STARHOP_REGISTER(Sc_view_probe) {}

TEST_F(DrawTest, RenderersThatLeaveTheViewAreTold) {
    SpriteRenderer* s = sprite("cloud", "fixture_sheet/red", {30, 0, 0});
    auto* probe = static_cast<Sc_view_probe*>(
        s->object().attach_component(ClassRegistry::instance().create("Sc_view_probe")));
    frames(1);
    EXPECT_FALSE(s->visible()) << "renderers start unseen; starting off screen is no event";
    EXPECT_EQ(probe->left, 0);

    s->transform().set_position({0, 0, 0});
    frames(1);
    EXPECT_TRUE(s->visible());
    // The view is 5 units high each way and 5 * 1280 / 720 = 8.89 wide each way. A unit sprite at
    // 9.3 has its left edge at 8.8, still inside; at 9.5 the edge is at 9.0, outside.
    s->transform().set_position({9.3f, 0, 0});
    frames(1);
    EXPECT_TRUE(s->visible()) << "still overlaps the right edge (8.89)";
    s->transform().set_position({9.5f, 0, 0});
    frames(1);
    EXPECT_FALSE(s->visible());
    EXPECT_EQ(probe->left, 1);
    frames(3);
    EXPECT_EQ(probe->left, 1) << "once per departure";

    // Brings the sprite back into view for a frame, since only a visible renderer can leave.
    s->transform().set_position({0, 0, 0});
    frames(1);
    s->set_enabled(false);
    frames(1);
    EXPECT_EQ(probe->left, 2) << "a renderer switched off is no longer seen";

    s->set_enabled(true);
    frames(1);
    // The sprite stays at the origin while the view now starts near x = 91.1, so it leaves without
    // having moved.
    camera->object().transform().set_position({100, 0, -10});
    frames(1);
    EXPECT_EQ(probe->left, 3) << "the camera moving away counts too";
}

}  // namespace
}  // namespace starhop::platform
