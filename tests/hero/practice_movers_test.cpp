#include "hero/Movement.h"
#include "platform/input.h"
#include "support/engine_fixture.h"

namespace starhop::hero::test {
namespace {

using namespace starhop::platform;

class PracticeMoversTest : public starhop::test::EngineTest {
  protected:
    GameObject& mover(const char* cls, Vec3 at) {
        GameObject& o = scene().create_object(cls);
        o.transform().set_position(at);
        o.attach_component(ClassRegistry::instance().create(cls));
        scene().start_running(o);
        return o;
    }
};

TEST_F(PracticeMoversTest, MovementBouncesInsideItsRectangle) {
    // From (0, 0) heading up-right in a 0.1 x 0.2 box at 0.04 a step: x passes 0.1 on the 3rd step
    // and is put back on it heading left, y passes 0.2 on the 6th.
    GameObject& o = mover("Movement", {0, 0, 3});
    Movement& m = *o.get_component<Movement>();
    m.minPos = {0, 0};
    m.maxPos = {0.1f, 0.2f};
    struct Step {
        int physics_steps;
        Vec2 at;
        Vec2 dir;
    };
    const Step expected[] = {
        {1, {0.04f, 0.04f}, {1, 1}},  {2, {0.08f, 0.08f}, {1, 1}}, {3, {0.1f, 0.12f}, {-1, 1}},
        {4, {0.06f, 0.16f}, {-1, 1}}, {5, {0.02f, 0.2f}, {-1, 1}}, {6, {0, 0.2f}, {1, -1}},
        {7, {0.04f, 0.16f}, {1, -1}},
    };
    int done = 0;
    for (int frame = 0; frame < 20 && done < static_cast<int>(std::size(expected)); ++frame) {
        Vec2 before = m.pos;
        frames(1);
        if (m.pos == before) continue;  // a frame without a physics step
        const Step& s = expected[done++];
        EXPECT_NEAR(m.pos.x, s.at.x, 1e-5f) << "step " << s.physics_steps;
        EXPECT_NEAR(m.pos.y, s.at.y, 1e-5f) << "step " << s.physics_steps;
        EXPECT_EQ(m.direction, s.dir) << "step " << s.physics_steps;
        Vec3 p = o.transform().position();
        EXPECT_NEAR(p.x, s.at.x, 1e-5f);
        EXPECT_FLOAT_EQ(p.z, 3) << "the depth is kept";
    }
    EXPECT_EQ(done, static_cast<int>(std::size(expected)));
}

TEST_F(PracticeMoversTest, HorizontalMoversFollowTheAxisAtTheirSpeed) {
    struct Case {
        const char* cls;
        Key key;
        float per_second;
    };
    const Case cases[] = {{"Sc_move_hor", Key::Right, 1},
                          {"Sc_move_hor", Key::Left, -1},
                          {"Sc_latihan", Key::Right, 3},
                          {"Sc_latihan", Key::A, -3}};
    for (const Case& c : cases) {
        GameObject& o = mover(c.cls, {2, 1, 0});
        engine->input().set_key(c.key, true);
        // The keyboard axis snaps to full within a second; the second second is all full input.
        frames(60);
        float x1 = o.transform().position().x;
        frames(60);
        float x2 = o.transform().position().x;
        engine->input().set_key(c.key, false);
        frames(60);
        EXPECT_NEAR(x2 - x1, c.per_second, 1e-3f) << c.cls;
        EXPECT_FLOAT_EQ(o.transform().position().y, 1) << c.cls << " moves along x only";
        scene().destroy(o);
        frames(1);
    }
}

}  // namespace
}  // namespace starhop::hero::test
