/*
 * Checks the easing curves and their names, then runs tweens on live objects frame by frame. A
 * test builds a request with Tween, hands it to the engine's TweenSystem and steps time with
 * frames() at 1/60 s each, so 30 frames are half a second. The expected values come from that
 * count, which makes the number and order of frames() calls part of each test. Requests for
 * moving, scaling and rotating compete for the same property of an object, whereas shakes are
 * temporary offsets that add up and leave the pose as it was.
 */
#include "platform/tween/tween_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/ui.h"
#include "support/engine_fixture.h"

using namespace starhop::platform;

// Counts completion calls.
class Tw_listener : public Behaviour {
  public:
    int done = 0;
    void selesai() { ++done; }
};
STARHOP_REGISTER(Tw_listener) {
    // Completions name their method as text, so this string must match the one passed to
    // on_complete.
    r.method("selesai", &Tw_listener::selesai);
}

// A camera that places itself every late update and records where it stood during the update.
class Tw_follow : public Behaviour {
  public:
    Vec3 seen_in_update{0};
    // Runs before the late update puts the camera back, so an offset left over from the previous
    // frame would be caught here.
    void on_update() override { seen_in_update = transform().position(); }
    void on_late_update() override { transform().set_position({10, 5, -10}); }
};
STARHOP_REGISTER(Tw_follow) {}

namespace {

struct EaseCase {
    Ease ease;
    float mid;  // value at t = 0.5
};

TEST(Easing, EndPointsAndMidpoint) {
    // An out curve is its in curve turned round, 1 - in(1 - t), so the midpoints of a pair add up
    // to 1: 0.125 and 0.875 for cubic, -0.015625 and 1.015625 for elastic. In-out curves cross
    // 0.5. The elastic values show that a curve may leave the range from 0 to 1 between its ends.
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f},       {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
        {Ease::InOutExpo, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
        {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
        {Ease::InOutBounce, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_FLOAT_EQ(ease(c.ease, 0), 0);
        EXPECT_FLOAT_EQ(ease(c.ease, 1), 1);
        EXPECT_NEAR(ease(c.ease, 0.5f), c.mid, 1e-5f);
        // Outside [0, 1] the curve holds its end points.
        EXPECT_FLOAT_EQ(ease(c.ease, -0.5f), 0);
        EXPECT_FLOAT_EQ(ease(c.ease, 2), 1);
    }
    // The in-out curves are the in curve on the first half.
    EXPECT_NEAR(ease(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
    // The second half mirrors the first: at 0.75 a quarter of the time is left, so the value is 1
    // - 4 * 0.25^3 = 0.9375.
    EXPECT_NEAR(ease(Ease::InOutCubic, 0.75f), 0.9375f, 1e-6f);
}

TEST(Easing, Names) {
    // The curve and the direction may come in either order, with spaces, hyphens, underscores or
    // capitals between the words. The word ease may be left out, and long forms such as
    // exponential and quadratic are accepted. Only linear needs no direction.
    const std::pair<const char*, Ease> good[] = {
        {"linear", Ease::Linear},
        {"easeOutExpo", Ease::OutExpo},
        {"ease-out exponential", Ease::OutExpo},
        {"cubic ease-out", Ease::OutCubic},
        {"ease-out cubic", Ease::OutCubic},
        {"elastic ease-out", Ease::OutElastic},
        {"bounce ease-out", Ease::OutBounce},
        {"quadratic ease-out", Ease::OutQuad},
        {"easeInOutQuad", Ease::InOutQuad},
        {"inBounce", Ease::InBounce},
        {"ease_in_out_elastic", Ease::InOutElastic},
        {"easeInExpo", Ease::InExpo},
    };
    for (const auto& [text, want] : good) {
        Ease e = Ease::Linear;
        EXPECT_TRUE(parse_ease(text, e)) << text;
        EXPECT_EQ(e, want) << text;
    }
    // A direction without a curve fails, as does a curve without a direction. One unknown word
    // spoils the name even when the rest could be read, as in "cubic in sideways".
    for (const char* bad : {"", "sideways", "easeOut", "quad", "cubic in sideways", "easeSine"}) {
        Ease e;
        EXPECT_FALSE(parse_ease(bad, e)) << bad;
    }
}

class TweenTest : public starhop::test::EngineTest {
  protected:
    TweenSystem& tweens() { return engine->tweens(); }
};

TEST_F(TweenTest, MoveToReachesTheTargetAndCallsTheCompletionOnce) {
    GameObject& o = make("mover");
    // Two listeners on one object, so that a call reaching only the first of them would be
    // noticed.
    GameObject& star = make("star_finish", {"Tw_listener", "Tw_listener"});
    o.transform().set_position({1, 2, 3});
    Tween t = Tween::move_to(o.ref(), {5, 10, 0}, 1).only(kAxisXY).on_complete(star.ref(), "selesai");
    ASSERT_TRUE(tweens().start(t));
    frames(30);
    // Half of the 60 frames have run, and the default easing is linear: x is half way from 1 to 5
    // and y half way from 2 to 10.
    EXPECT_NEAR(o.transform().position().x, 3, 1e-4f);
    EXPECT_NEAR(o.transform().position().y, 6, 1e-4f);
    EXPECT_FLOAT_EQ(o.transform().position().z, 3);  // not a selected axis
    frames(29);
    EXPECT_TRUE(tweens().is_tweening(o.ref()));
    frames(1);  // the 60th frame at 1/60 s ends the 1 s tween
    EXPECT_FALSE(tweens().is_tweening(o.ref()));
    EXPECT_EQ(o.transform().position(), Vec3(5, 10, 3));
    // Every behaviour of the completion target gets the call.
    for (auto* l : star.get_components<Tw_listener>())
        EXPECT_EQ(l->done, 1);
    // Further frames must not complete the tween a second time.
    frames(10);
    EXPECT_EQ(star.get_component<Tw_listener>()->done, 1);
}

TEST_F(TweenTest, LocalMoveUsesTheParentsSpace) {
    GameObject& parent = make("parent");
    parent.transform().set_position({100, 0, 0});
    parent.transform().set_local_scale({2, 2, 1});
    GameObject& child = make("child", {}, &parent);
    tweens().start(Tween::move_to(child.ref(), {1, 0, 0}, 0.5f).only(kAxisX).in_local_space());
    frames(30);
    EXPECT_FLOAT_EQ(child.transform().local_position().x, 1);
    // The target 1 is in the parent's units, so in the world it is 100 + 2 * 1 = 102.
    EXPECT_FLOAT_EQ(child.transform().position().x, 102);
}

TEST_F(TweenTest, IdenticalRequestWhileRunningIsIgnoredDelayIncluded) {
    GameObject& hero = make("hero");
    GameObject& star = make("star_finish", {"Tw_listener"});
    auto request = [&] {
        return tweens().start(Tween::scale_to(hero.ref(), {0.3f, 0.3f, 1}, 0.5f)
                                  .with_delay(0.5f)
                                  .on_complete(star.ref(), "selesai"));
    };
    // The finish star asks every frame; one tween runs and completes once.
    EXPECT_TRUE(request());
    // Delay and run time are 30 frames each. The first request is still alive through all 59
    // repeats, including those made during the delay, and it ends on the 60th frame. A repeat that
    // restarted the tween would keep it from ever finishing.
    for (int i = 0; i < 59; ++i) {
        EXPECT_FALSE(request()) << "frame " << i;
        frames(1);
    }
    EXPECT_EQ(tweens().running(), 1u);
    frames(1);
    EXPECT_EQ(star.get_component<Tw_listener>()->done, 1);
    EXPECT_NEAR(hero.transform().local_scale().x, 0.3f, 1e-6f);
    // Once it has completed, the same request starts a new one.
    EXPECT_TRUE(request());
}

TEST_F(TweenTest, DifferentRequestOnTheSamePropertyReplacesTheRunningOne) {
    GameObject& boss = make("boss");
    GameObject& l = make("listener", {"Tw_listener"});
    tweens().start(
        Tween::scale_to(boss.ref(), {0, 0.5f, 0}, 0.5f).only(kAxisY).on_complete(l.ref(), "selesai"));
    frames(10);
    float mid = boss.transform().local_scale().y;
    EXPECT_LT(mid, 1);
    EXPECT_GT(mid, 0.5f);
    // Same object, property and axis but another target, so this takes over from the running
    // tween. The zeros for x and z have no effect because only y is selected.
    tweens().start(Tween::scale_to(boss.ref(), {0, 1, 0}, 0.5f).only(kAxisY));
    EXPECT_EQ(tweens().running(), 1u);
    frames(30);
    EXPECT_FLOAT_EQ(boss.transform().local_scale().y, 1);
    EXPECT_EQ(l.get_component<Tw_listener>()->done, 0);  // the replaced one never completes
    // A tween on another axis or property runs alongside.
    tweens().start(Tween::scale_to(boss.ref(), {2, 0, 0}, 1).only(kAxisX));
    tweens().start(Tween::scale_to(boss.ref(), {0, 3, 0}, 1).only(kAxisY));
    tweens().start(Tween::move_to(boss.ref(), {1, 1, 0}, 1));
    // Scale x, scale y and position do not overlap, so none of the three replaces another.
    EXPECT_EQ(tweens().running(), 3u);
}

TEST_F(TweenTest, FromTweensShowTheirStartAtRequestTimeAndDuringTheDelay) {
    GameObject& btn = make("btnPlay");
    btn.transform().set_local_scale({1, 1, 1});
    // A from tween ends at the value the object has when the request is made, here 1, and jumps to
    // the given start at once. Without that jump the button would show at full size for the whole
    // delay. z is not selected and stays 1.
    tweens().start(
        Tween::scale_from(btn.ref(), {0, 0, 0}, 1).only(kAxisXY).with_delay(1).with_ease(Ease::OutQuad));
    EXPECT_EQ(btn.transform().local_scale(), Vec3(0, 0, 1));
    frames(59);
    EXPECT_EQ(btn.transform().local_scale(), Vec3(0, 0, 1));
    // Frame 90 overall: 60 went to the delay, so the tween itself is 30 frames in.
    frames(31);
    EXPECT_NEAR(btn.transform().local_scale().x, 0.75f, 1e-3f);  // out-quad at half time
    frames(30);
    EXPECT_EQ(btn.transform().local_scale(), Vec3(1, 1, 1));
}

TEST_F(TweenTest, UiElementsMoveInCanvasPixels) {
    GameObject& canvas = make("canvas");
    canvas.add_component<Canvas>();
    GameObject& title = make("imgJudul", {}, &canvas);
    auto* rect = title.add_component<UiRect>();
    rect->anchored_position = {0, 200};
    // A position unlike the anchored one, so that a tween writing to the transform instead would
    // be caught.
    title.transform().set_position({7, 7, 0});
    GameObject& menu = make("menu", {"Tw_listener"});
    // The request looks like that for any other object; it is the UiRect that makes it drive
    // anchored_position. y falls from 1000 to the 200 it had when asked, in 90 frames.
    tweens().start(Tween::move_from(title.ref(), {0, 1000, 0}, 1.5f)
                       .only(kAxisY)
                       .with_ease(Ease::OutBounce)
                       .on_complete(menu.ref(), "selesai"));
    EXPECT_EQ(rect->anchored_position, Vec2(0, 1000));
    frames(90);
    EXPECT_EQ(rect->anchored_position, Vec2(0, 200));
    EXPECT_EQ(title.transform().position(), Vec3(7, 7, 0));  // the transform is not the UI position
    EXPECT_EQ(menu.get_component<Tw_listener>()->done, 1);
}

TEST_F(TweenTest, RotateFromTurnsTheShorterWay) {
    GameObject& star = make("checkpoint-star");
    tweens().start(Tween::rotate_from(star.ref(), {0, 0, 270}, 1).only(kAxisZ));
    EXPECT_NEAR(star.transform().euler_angles().z, 270, 1e-3f);
    frames(30);
    // Half way from 270 to 0 along -90 ... +0 is 315, not 135.
    EXPECT_NEAR(star.transform().euler_angles().z, 315, 1e-2f);
    frames(30);
    EXPECT_FLOAT_EQ(star.transform().euler_angles().z, 0);
}

TEST_F(TweenTest, RotateToKeepsAMirroredFacing) {
    GameObject& o = make("spinner");
    o.transform().set_euler_angles({0, 180, 0});
    tweens().start(Tween::rotate_to(o.ref(), {0, 0, 90}, 1).only(kAxisZ));
    // Only z may change. The same orientation can also be written with other angles, so y has to
    // come back as 180 for the mirrored facing to hold.
    frames(60);
    Vec3 e = o.transform().euler_angles();
    EXPECT_FLOAT_EQ(e.y, 180);
    EXPECT_NEAR(e.z, 90, 1e-3f);
}

TEST_F(TweenTest, ShakeIsAnOffsetOnTopOfAFollowCamera) {
    GameObject& cam = make("Main Camera", {"Tw_follow"});
    auto* follow = cam.get_component<Tw_follow>();
    // Lets the camera take its place at (10, 5, -10) before the shake begins.
    frames(1);
    ASSERT_TRUE(tweens().start(Tween::shake_position(cam.ref(), {1, 1, 0}, 1).with_ease(Ease::OutCubic)));
    bool moved = false;
    for (int i = 0; i < 59; ++i) {
        frames(1);
        Vec3 p = cam.transform().position();
        // The offset stays within the requested amount on each axis, and z with an amount of 0
        // does not move at all.
        EXPECT_LE(std::fabs(p.x - 10), 1.0f);
        EXPECT_LE(std::fabs(p.y - 5), 1.0f);
        EXPECT_FLOAT_EQ(p.z, -10);
        moved = moved || p != Vec3(10, 5, -10);
        // Behaviour code never sees the offset: it is taken off before the next frame runs.
        if (i > 0) {
            EXPECT_EQ(follow->seen_in_update, Vec3(10, 5, -10));
        }
    }
    EXPECT_TRUE(moved);
    // With the 59 frames above this makes 61, one more than the shake lasts. The comparison is
    // exact because no trace of the offset may remain.
    frames(2);
    EXPECT_EQ(cam.transform().position(), Vec3(10, 5, -10));
    EXPECT_EQ(tweens().running(), 0u);
}

TEST_F(TweenTest, ShakesAddUpAndTheObjectEndsAtItsPose) {
    GameObject& platform = make("platform");
    platform.transform().set_position({3, 4, 0});
    platform.transform().set_local_scale({2, 1, 1});
    // Back-to-back identical shakes, as the falling platform asks every frame.
    int accepted = 0;
    for (int i = 0; i < 30; ++i) {
        // A repeat is refused while the same shake runs. 0.2 s is 12 frames, so the requests at i
        // = 0, 12 and 24 are accepted, which gives the 3 checked below.
        accepted += tweens().start(Tween::shake_position(platform.ref(), {0.1f, 0, 0}, 0.2f).only(kAxisX));
        tweens().start(Tween::shake_scale(platform.ref(), {0.1f, 1, 0}, 0.2f).with_ease(Ease::OutElastic));
        frames(1);
        // Only one position shake runs at a time here, so its amount is the limit; the small extra
        // allows for rounding.
        EXPECT_LE(std::fabs(platform.transform().position().x - 3), 0.1f + 1e-5f);
        EXPECT_FLOAT_EQ(platform.transform().position().y, 4);
    }
    EXPECT_EQ(accepted, 3);  // 30 frames of 0.2 s shakes back to back
    tweens().start(Tween::shake_position(platform.ref(), {0.5f, 0.5f, 0}, 0.5f));
    // A position shake with another amount joins the running one instead of replacing it, and the
    // scale shake is the third.
    EXPECT_EQ(tweens().running(), 3u);
    // Outlasts the longest of them, which takes 30 frames.
    frames(40);
    EXPECT_EQ(platform.transform().position(), Vec3(3, 4, 0));
    EXPECT_EQ(platform.transform().local_scale(), Vec3(2, 1, 1));
}

TEST_F(TweenTest, DestroyedTargetsAndSceneChangesDropTweens) {
    GameObject& a = make("a");
    GameObject& l = make("l", {"Tw_listener"});
    tweens().start(Tween::move_to(a.ref(), {1, 1, 1}, 0.5f).on_complete(l.ref(), "selesai"));
    // The target goes away before the tween can end, so the tween is dropped and its completion is
    // not called, although the listener is still there.
    engine->destroy(a, 0);
    frames(40);
    EXPECT_EQ(tweens().running(), 0u);
    EXPECT_EQ(l.get_component<Tw_listener>()->done, 0);
    // A request without a target is refused at once.
    EXPECT_FALSE(tweens().start(Tween::move_to(ObjRef(), {1, 1, 1}, 1)));

    GameObject& b = make("b");
    // Five seconds long, so it is the scene change and not the end of its time that removes it.
    tweens().start(Tween::move_to(b.ref(), {1, 1, 1}, 5));
    ASSERT_TRUE(engine->load_scene_now("empty").is_ok());
    EXPECT_EQ(tweens().running(), 0u);
}

TEST_F(TweenTest, ZeroTimeAppliesOnTheFirstFrameAfterTheDelay) {
    GameObject& a = make("a");
    tweens().start(Tween::move_to(a.ref(), {4, 0, 0}, 0).only(kAxisX).with_delay(0.1f));
    // 0.1 s is 6 frames: after 5 the object has not moved, and the 6th puts it on the target in
    // one step, with no frames in between.
    frames(5);
    EXPECT_FLOAT_EQ(a.transform().position().x, 0);
    frames(1);
    EXPECT_FLOAT_EQ(a.transform().position().x, 4);
}

}  // namespace
