/*
 * Checks the hero's wall sensor by placing boxes at measured distances from a hero that is held
 * still, then either asking the sensor directly or running frames and counting the messages that
 * reach the hero's inbox. The direct queries cover reach, facing, tags, triggers and area effects;
 * the frame runs cover touching and crushing. The order within a case matters: build the scene,
 * run one frame to start the sensor, add the boxes, then ask. Loops over cases call SetUp() again
 * so that boxes of the case before are gone.
 */
#include "hero_fixture.h"

namespace starhop::hero::test {
namespace {

class DetectWallHeroTest : public HeroScene {
  protected:
    // A hero held at (0, 0.5) with a 1 x 1 sprite, its sensor started; kinematic, so walls that
    // overlap it do not push it away.
    void SetUp() override {
        HeroScene::SetUp();
        make_hero({0, 0.5f}, false);
        body().set_type(BodyType::Kinematic);
    }
    void start(bool left = false) {
        if (left) face_left();
        frames(1);
    }
    // A wall 1 wide and 2 high whose near face is `face` units from the hero's centre (sign: side).
    GameObject& wall_at(float face, const char* tag = "ground", bool trigger = false) {
        // Half the width is added away from the hero: 0.69 gives a centre of 1.19 and a box from
        // 0.69 to 1.69, -0.6 gives -1.1 and a box from -1.6 to -0.6.
        float cx = face > 0 ? face + 0.5f : face - 0.5f;
        return box("wall", {cx, 0.5f}, {1, 2}, tag, "ground", 0, trigger);
    }
};

TEST_F(DetectWallHeroTest, FrontAndBackRaysReachSevenTenthsFromTheCentre) {
    struct Case {
        const char* what;
        bool facing_left;
        float face;  // wall face, relative to the hero's centre
        bool right, left, back;
    };
    const Case cases[] = {
        {"wall ahead at 0.69", false, 0.69f, true, false, false},
        {"wall ahead at 0.72", false, 0.72f, false, false, false},
        {"wall touching the body, ray starts inside it", false, 0.4f, true, false, false},
        {"wall ahead while facing left", true, -0.69f, false, true, false},
        {"wall to the right while facing left is behind", true, 0.6f, false, false, true},
        {"wall behind while facing right", false, -0.6f, false, false, true},
        {"wall behind out of reach", false, -0.72f, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        start(c.facing_left);
        // Added after the start and queried without another frame, so the rays must see the
        // physics scene as it is now.
        wall_at(c.face);
        EXPECT_EQ(sensor().detect_wall_right(), c.right);
        EXPECT_EQ(sensor().detect_wall_left(), c.left);
        EXPECT_EQ(sensor().detect_wall_hero_back(), c.back);
    }
}

TEST_F(DetectWallHeroTest, HeadAndFeetRaysStartAtTheSpriteEdges) {
    start();
    EXPECT_FLOAT_EQ(sensor().panjangHero, 1);
    EXPECT_FLOAT_EQ(sensor().lebarHero, 1);
    // Head at y = 1, feet at y = 0; each ray covers 0.2 inside (head) or beyond (feet) the edge.
    GameObject& ceiling = box("ceiling", {0, 1.95f}, {3, 1});  // lower face at 1.45: out of reach
    GameObject& floor = box("floor", {0, -0.75f}, {3, 1});     // upper face at -0.25: out of reach
    EXPECT_FALSE(sensor().detect_wall_top());
    EXPECT_FALSE(sensor().detect_wall_bottom());
    ceiling.transform().set_position({0, 1.4f, 0});  // lower face at 0.9
    floor.transform().set_position({0, -0.65f, 0});  // upper face at -0.15
    EXPECT_TRUE(sensor().detect_wall_top());
    EXPECT_TRUE(sensor().detect_wall_bottom());
}

TEST_F(DetectWallHeroTest, TriggersAndAreaEffectsNeverCountBehindOrAbove) {
    for (bool effector : {false, true}) {
        SCOPED_TRACE(effector ? "area effect box" : "trigger");
        SetUp();
        start();
        auto make = [&](const char* name, Vec2 at) {
            // The two runs are exclusive: a trigger without an effector first, then a solid box
            // marked as used by one.
            GameObject& o = box(name, at, {1, 1}, "ground", "ground", 0, !effector);
            o.get_component<BoxCollider>()->set_used_by_effector(effector);
        };
        // All four boxes lie within reach, for example the one behind with its near face at -0.45,
        // so a miss can come from the filter alone. Ahead and below are expected to count such
        // boxes.
        make("behind", {-0.95f, 0.5f});
        make("above", {0, 1.4f});
        make("ahead", {0.95f, 0.5f});
        make("below", {0, -0.6f});
        EXPECT_FALSE(sensor().detect_wall_hero_back());
        EXPECT_FALSE(sensor().detect_wall_top());
        EXPECT_TRUE(sensor().detect_wall_right());
        EXPECT_TRUE(sensor().detect_wall_bottom());
    }
}

TEST_F(DetectWallHeroTest, OtherTagsAreNoWalls) {
    start();
    // Both faces are at 0.6, inside the reach of 0.7, so the tags decide.
    wall_at(0.6f, "musuh");
    wall_at(-0.6f, "platform_mask");
    EXPECT_FALSE(sensor().detect_wall_right());
    EXPECT_FALSE(sensor().detect_wall_hero_back());
}

TEST_F(DetectWallHeroTest, CrushedBetweenAFrontAndABackWall) {
    struct Case {
        const char* what;
        const char* front_tag;
        bool back_wall;
        int touches, crushes;
    };
    const Case cases[] = {
        {"wall ahead only", "ground", false, 1, 0},
        {"wall ahead and behind", "ground", true, 1, 1},
        {"strong enemy ahead, wall behind", "musuh_kuat", true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        start();
        wall_at(0.6f, c.front_tag);
        if (c.back_wall) wall_at(-0.6f);
        // Cleared once the walls stand, so the counts below belong to one frame.
        hero_inbox().clear();
        frames(1);
        EXPECT_EQ(hero_inbox().count("sentuh_tembok"), c.touches);
        EXPECT_EQ(hero_inbox().count("hero_kejepit_ground"), c.crushes);
        frames(1);  // reported again every frame while it lasts
        // The inbox isn't cleared in between: one crush per frame adds up to 2, and a case without
        // a crush stays at 0.
        EXPECT_EQ(hero_inbox().count("hero_kejepit_ground"), 2 * c.crushes);
    }
}

TEST_F(DetectWallHeroTest, CeilingAndFloorCrushOnlyWhereTheSceneAsksForIt) {
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        SetUp();
        // Set before the sensor's first frame. The faces at 0.9 and -0.1 are within reach in both
        // runs, which leaves this switch as the difference.
        sensor().detectKejepitAtasBawah = enabled;
        start();
        box("ceiling", {0, 1.4f}, {3, 1});
        box("floor", {0, -0.6f}, {3, 1});
        hero_inbox().clear();
        engine->log().clear_kept();
        frames(1);
        EXPECT_EQ(hero_inbox().count("hero_kejepit_ground"), enabled ? 1 : 0);
        const auto& lines = engine->log().lines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Hero Kejepit atas bawah"), enabled ? 1 : 0);
    }
}

}  // namespace
}  // namespace starhop::hero::test
