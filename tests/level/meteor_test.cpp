// The meteor rain, the meteors against tile maps, bricks, enemies and platforms, the bricks that
// come back, and the block the star bullet breaks, all from their templates.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "frame/keys.h"
#include "level/Sc_batu_jatuh.h"
#include "level/Sc_point_meteor.h"
#include "level/fire_fixture.h"
#include "platform/physics/collision.h"
#include "platform/physics/tile_map_collider.h"
#include "platform/render/camera.h"
#include "platform/render/tile_map.h"

namespace starhop::level::test {

// Records the solid contacts that begin on its object: the other's tag, the points and normals.
class Sc_test_contact_log : public platform::Behaviour {
  public:
    struct Seen {
        std::string tag;
        std::vector<platform::ContactPoint> points;
    };
    std::vector<Seen> seen;
    // Copies the tag and points, so the record can still be read after the meteor that made the
    // contact is destroyed. A contact without an object gets an empty tag.
    void on_contact_begin(const platform::Collision& c) override {
        seen.push_back({c.other ? c.other->tag() : "", c.contacts});
    }
};

}  // namespace starhop::level::test

using starhop::level::test::Sc_test_contact_log;
STARHOP_BEHAVIOUR(Sc_test_contact_log);

namespace starhop::level {
namespace {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

class MeteorTest : public starhop::test::FireScene {
  protected:
    // The base set-up has to run first, as the HUD objects go into its scene. A test that calls
    // start() again calls make_hud() again too.
    void SetUp() override {
        FireScene::SetUp();
        make_hud();
    }
    Vec3 pos(GameObject* o) { return o->transform().position(); }

    // A meteor at `at` falling straight down at `fall` units per second from the next frame on
    // (its first frame draws its own speed; it is put back meanwhile).
    GameObject* meteor(Vec3 at, float fall = -5) {
        GameObject* m = spawn("meteor", at);
        frames(1);
        m->transform().set_position(at);
        // Here pos is a velocity in units per second, not a place. Setting x to 0 takes away the
        // sideways drift of 2, and at -5 the meteor drops 1/12 of a unit a frame.
        rock(m).pos = {0, fall};
        return m;
    }
    Sc_batu_jatuh& rock(GameObject* m) { return *m->get_component<Sc_batu_jatuh>(); }

    // A tile map of ground, `w` x `h` cells from (x0, y0), all solid.
    GameObject& tiles(const std::string& name, int x0, int y0, int w, int h) {
        // Cells count from 0 at the object's position, so tiles("ground", -3, -2, 6, 2) covers x
        // from -3 to 3 and y from -2 to 0, with row 1 on top. The tiles, collider and contact log
        // are all in place before the object starts running.
        GameObject& o = scene().create_object(name);
        o.set_tag(frame::tag::ground);
        o.set_layer(layer("ground"));
        o.transform().set_position({static_cast<float>(x0), static_cast<float>(y0), 0});
        auto* map = o.add_component<platform::TileMap>();
        map->resize(w, h);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                map->set_tile({x, y}, 1);
        o.add_component<platform::TileMapCollider>();
        o.attach_component(platform::ClassRegistry::instance().create("Sc_test_contact_log"));
        scene().start_running(o);
        return o;
    }
    GameObject& camera_at(Vec2 at) {
        GameObject& cam = scene().create_object(frame::obj::main_camera);
        cam.transform().set_position({at.x, at.y, -10});
        cam.add_component<platform::Camera>()->set_orthographic_size(5);
        scene().start_running(cam);
        return cam;
    }
    // True for exactly one burst since the scene began, so a test with a second burst has to
    // compare the count itself.
    bool burst_heard() { return heard_count(sound_manager, "sfx_ledakkanMeteor") == 1; }
};

TEST_F(MeteorTest, RainFallsFromJustAboveTheViewEverySeventyToOneHundredNineteenFrames) {
    std::set<int> intervals;
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        start(seed);
        make_hud();
        camera_at({10, 2});
        // Spawned far from the camera, so the position checked below can only come from the rain
        // moving itself: y is 2 + 5 * 1.4 = 9.
        GameObject* rain = spawn("point_meteor", {-40, -40, 0});
        frames(1);
        const float half_width = 5.0f * 16 / 9;
        EXPECT_EQ(pos(rain), (Vec3{10, 2 + 5 * 1.4f, 0})) << "moved above the view's middle";
        EXPECT_EQ(count_named("meteor"), 0);
        frames(98);
        EXPECT_EQ(count_named("meteor"), 0);
        frames(1);
        ASSERT_EQ(count_named("meteor"), 1) << "on its 100th frame";
        // A new name keeps this meteor out of the scan below, which looks for "meteor".
        first_named("meteor")->set_name("seen");

        // Each meteor is taken away as soon as it is seen.
        int last = 100;
        // 3600 frames with gaps of at most 119 give at least 30 intervals per seed, so 90 or more
        // over the three seeds.
        for (int f = 101; f <= 100 + 120 * 30; ++f) {
            frames(1);
            for (GameObject* m : scene().all_objects()) {
                if (m->name() != "meteor" || m->parent()) continue;
                Vec3 p = pos(m);
                // Half the view is 5 * 16 / 9 = 8.89 wide, so x must lie between about 0.61 and
                // 19.39, slack included.
                EXPECT_GE(p.x, 10 - half_width - 0.5f);
                EXPECT_LE(p.x, 10 + half_width + 0.5f);
                EXPECT_GT(p.y, 2 + 5 * 1.4f - 0.5f) << "just above the view";
                m->set_name("seen");
                scene().destroy(*m);
                // Two meteors on the same frame would insert 0 here and fail the check of the
                // shortest interval.
                intervals.insert(f - last);
                last = f;
            }
        }
    }
    // The set is sorted, so its ends are the shortest and longest gaps. Both limits must really
    // have been drawn, not just respected.
    EXPECT_EQ(*intervals.begin(), 70);
    EXPECT_EQ(*intervals.rbegin(), 119);
}

TEST_F(MeteorTest, MeteorFallsAtASlantSpinsAndKeepsItsTrailUpright) {
    std::set<float> sizes;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        start(seed);
        make_hud();
        // High enough to meet nothing: at 5 units per second it drops only about 10 units in the
        // 121 frames.
        GameObject* m = spawn("meteor", {0, 100, 0});
        frames(1);
        auto& b = rock(m);
        float s = m->transform().local_scale().x;
        EXPECT_GE(s, 0.5f);
        EXPECT_LE(s, 1.5f);
        EXPECT_EQ(m->transform().local_scale().y, s);
        sizes.insert(s);
        EXPECT_GE(b.pos.y, -5.0f);
        EXPECT_LE(b.pos.y, -1.0f);
        EXPECT_EQ(b.pos.x, 2.0f);
        GameObject* trail = b.objFx.get();
        ASSERT_NE(trail, nullptr);
        EXPECT_EQ(trail->parent(), m);

        Vec3 at = pos(m);
        for (int i = 0; i < 120; ++i) {
            frames(1);
            float tilt = trail->transform().euler_angles().z;
            // The angle wraps at 360, so the lean is the shorter way round: 359.5 counts as 0.5.
            EXPECT_LE(std::min(tilt, 360 - tilt), 1.0f) << "frame " << i;
        }
        EXPECT_NEAR(pos(m).x - at.x, 2 * 120 * kFrame, 1e-3f);
        EXPECT_NEAR(pos(m).y - at.y, b.pos.y * 120 * kFrame, 1e-3f);
        float spun = 360 - m->transform().euler_angles().z;
        // The turn includes the first frame, hence 121: 605 degrees, which is 245 after a full
        // turn. Clockwise lowers the angle, so it reads about 115.
        EXPECT_NEAR(std::fmod(spun, 360.0f), std::fmod(5.0f * 121, 360.0f), 1e-2f)
            << "5 degrees a frame, clockwise";
    }
    // Eight seeds must give eight different sizes, which a fixed scale would fail.
    EXPECT_EQ(sizes.size(), 8u);
}

TEST_F(MeteorTest, SoundOfItsFallOnlyWithSoundOn) {
    for (int sound : {0, 1}) {
        SCOPED_TRACE(sound);
        start(1);
        make_hud();
        // Stored before the meteor is spawned, so the setting is there from its first frame. The
        // value, 0 or 1, is also the number of plays expected.
        engine->store().set_int(frame::key::sound, sound);
        spawn("meteor", {0, 100, 0});
        frames(2);
        EXPECT_EQ(plays("meteor", "meteor_fall"), sound);
    }
}

TEST_F(MeteorTest, BurstsOnATileMapWithASolidContactThatPointsUpOutOfTheCell) {
    GameObject& ground = tiles("ground", -3, -2, 6, 2);
    // x = 0.3 is 3.3 cells from the map's left edge, well inside column 3. At x = 0 the contact
    // would sit on the border of two columns.
    GameObject* m = meteor({0.3f, 4, 0});
    frames(70);
    EXPECT_TRUE(burst_heard());
    EXPECT_EQ(count_named("meteor"), 0);
    EXPECT_EQ(count_named("fx_meteor_explode"), 1);
    (void)m;

    // A breakable tile map knocks out the cell under p - n for each point of this contact.
    const auto& seen = ground.get_component<Sc_test_contact_log>()->seen;
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].tag, frame::tag::meteor);
    ASSERT_FALSE(seen[0].points.empty());
    for (const auto& p : seen[0].points) {
        EXPECT_NEAR(p.normal.y, 1, 1e-3f);
        // The contact lies on the surface, at the edge of a row. Stepping 0.01 against the normal
        // lands inside the solid cell: about -0.01 in the world is 1.99 in the map, so row 1.
        platform::Cell c = ground.get_component<platform::TileMap>()->world_to_cell(
            {p.point.x - p.normal.x * 0.01f, p.point.y - p.normal.y * 0.01f, 0});
        EXPECT_EQ(c.y, 1) << "the top row";
        EXPECT_EQ(c.x, 3);
    }
    frames(190);
    EXPECT_EQ(count_named("fx_meteor_explode"), 0) << "its burst goes after 3 s";
}

TEST_F(MeteorTest, PassesThroughEnemiesAndPlatformsThatAreNotGround) {
    tiles("ground", -3, -10, 6, 1);
    GameObject& e = enemy("crab", {0, 2});
    // On the ground layer but with another tag, so this shows that the layer alone does not make a
    // meteor burst.
    box("platform", {0, 0}, {3, 0.5f}, frame::tag::movingplatform, "ground");
    box("stranger", {0, -4}, {3, 0.5f}, "Untagged", "Default");
    GameObject* m = meteor({0, 5, 0});
    float y = pos(m).y;
    int frames_run = 0;
    // The limit of 300 frames, 25 units of fall, ends the loop if the meteor never bursts.
    while (count_named("meteor") == 1 && frames_run < 300) {
        frames(1);
        ++frames_run;
        // After the burst the meteor is gone, so m must not be read again.
        if (count_named("meteor") == 0) break;
        EXPECT_NEAR(pos(m).y, y - 5 * kFrame, 1e-3f) << "never held up, at frame " << frames_run;
        y = pos(m).y;
    }
    EXPECT_TRUE(burst_heard()) << "on the ground below all of them";
    // 150 frames are 12.5 units, from y = 5 down to -7.5, which is below the lowest box at -4. A
    // burst on anything higher would come too early.
    EXPECT_GT(frames_run, 150);
    EXPECT_TRUE(heard(&e).empty());
}

TEST_F(MeteorTest, BurstsOnTheHeroAndOnTheBottomBound) {
    make_hero({0, 0});
    meteor({0, 2, 0});
    frames(30);
    EXPECT_TRUE(burst_heard());
    EXPECT_EQ(heard(hero), std::vector<std::string>{"hero_get_hit(1)"});

    spawn("batas_bawah_meteor", {30, -20, 0});
    // At x = 30 it is well clear of the hero, so the second burst can only come from the bound. In
    // 30 frames it falls 2.5 units, enough to cover the 2 between them.
    GameObject* m = meteor({30, -18, 0});
    frames(30);
    EXPECT_EQ(heard_count(sound_manager, "sfx_ledakkanMeteor"), 2);
    EXPECT_EQ(count_named("meteor"), 0);
    (void)m;
}

TEST_F(MeteorTest, SmashedBrickComesBackOnlyOnceTheHeroIsMoreThanTwentyAway) {
    make_hero({3, 5});
    GameObject* brick = spawn("brick_hancur", {0, 0, 0});
    GameObject* next = spawn("brick_hancur", {1, 0, 0});
    meteor({0, 3, 0});
    frames(40);
    // These pointers stay good for the whole test because a smashed brick is only switched off,
    // not destroyed.
    auto* sprite = brick->get_component<platform::SpriteRenderer>();
    auto* col = brick->get_component<platform::BoxCollider>();
    EXPECT_FALSE(sprite->enabled());
    EXPECT_FALSE(col->enabled());
    EXPECT_EQ(count_named("fx_brick_debris"), 1);
    EXPECT_TRUE(burst_heard()) << "a brick is ground: the meteor bursts on it";
    EXPECT_TRUE(next->get_component<platform::SpriteRenderer>()->enabled()) << "one brick per meteor";

    frames(130);
    EXPECT_EQ(count_named("fx_brick_debris"), 0) << "the debris goes after 2 s";
    // Exactly 20 is not yet far enough, on either side. With the hero 5 units higher the straight
    // distance at x = 20 is about 20.6, yet the brick stays hidden, so only the horizontal
    // distance counts.
    for (float x : {20.0f, -20.0f, 10.0f}) {
        hero->transform().set_position({x, 5, 0});
        frames(5);
        EXPECT_FALSE(sprite->enabled()) << "hero at " << x;
    }
    hero->transform().set_position({-20.1f, 5, 0});
    frames(1);
    EXPECT_TRUE(sprite->enabled());
    EXPECT_TRUE(col->enabled());
}

TEST_F(MeteorTest, BreakableBlockNamesItselfOnItsFirstFrame) {
    GameObject* block = spawn("batu_hancur", {0, 0, 0});
    // Renamed before its first frame, so the name found afterwards must have been set by the block
    // itself and not left over from spawning.
    block->set_name("stone_7");
    frames(1);
    EXPECT_EQ(block->name(), frame::obj::batu_hancur);
    EXPECT_EQ(block->tag(), frame::tag::ground);
}

}  // namespace
}  // namespace starhop::level
