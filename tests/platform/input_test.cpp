/*
 * Drives an Input by hand, with no window or device, and checks the random generator the same way.
 * The input tests first set a key, logical button or stick, then call begin_frame to turn that
 * state into smoothed axes and press or release edges, and then read the result. The script and
 * pad sticks are read straight after being set.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

#include "platform/random.h"

namespace starhop::platform {
namespace {

// The axis moves by 3 per second, so one frame of 1/60 s gives 0.05 and a full ramp takes 20
// frames; the raw axis jumps at once.
TEST(InputTest, KeyboardAxisRampsAndDecays) {
    Input in;
    const float dt = 1.0f / 60;
    in.set_key(Key::Right, true);
    in.begin_frame(dt);
    EXPECT_NEAR(in.axis("Horizontal"), 3 * dt, 1e-6);
    EXPECT_EQ(in.axis_raw("Horizontal"), 1);
    // Thirty more frames would pass 1 without a clamp.
    for (int i = 0; i < 30; ++i)
        in.begin_frame(dt);
    EXPECT_EQ(in.axis("Horizontal"), 1.0f);
    in.set_key(Key::Right, false);
    in.begin_frame(dt);
    EXPECT_GT(in.axis("Horizontal"), 0.0f) << "the smoothed axis keeps the hero walking briefly";
    EXPECT_EQ(in.axis_raw("Horizontal"), 0);
    // Starts at 1 because the frame that first saw the release has already run.
    int frames = 1;
    while (in.axis("Horizontal") > 0) {
        in.begin_frame(dt);
        ++frames;
    }
    EXPECT_EQ(frames, 20) << "about a third of a second";
    // Reversal snaps through zero.
    in.set_key(Key::Right, true);
    for (int i = 0; i < 30; ++i)
        in.begin_frame(dt);
    in.set_key(Key::Right, false);
    in.set_key(Key::Left, true);
    in.begin_frame(dt);
    // One frame after the reversal the axis is at -0.05, not at 0.95 on its way down from 1.
    EXPECT_NEAR(in.axis("Horizontal"), -3 * dt, 1e-6);
}

TEST(InputTest, ButtonEdgesAndLogicalButtons) {
    Input in;
    in.set_key(Key::Space, true);
    in.begin_frame(0.016f);
    EXPECT_TRUE(in.button_down("Jump"));
    EXPECT_TRUE(in.button("Jump"));
    EXPECT_EQ(in.buttons_pressed_by_keys(), std::vector<std::string>{"Jump"});
    in.begin_frame(0.016f);
    // An edge lasts one frame, while the held state goes on.
    EXPECT_FALSE(in.button_down("Jump"));
    EXPECT_TRUE(in.button("Jump"));
    in.set_key(Key::Space, false);
    in.begin_frame(0.016f);
    EXPECT_TRUE(in.button_up("Jump"));
    // A logical button presses only the button, not a key (no mirroring onto on-screen controls).
    in.set_logical_button("Fire1", true);
    in.begin_frame(0.016f);
    EXPECT_TRUE(in.button_down("Fire1"));
    EXPECT_FALSE(in.key(Key::X));
    EXPECT_TRUE(in.buttons_pressed_by_keys().empty());
    EXPECT_FALSE(in.button("NoSuchButton"));
}

TEST(InputTest, StickFeedFromScriptKeysAndPad) {
    Input in;
    in.set_key(Key::Left, true);
    in.begin_frame(0.016f);
    EXPECT_EQ(in.stick_feed(), Vec2(-1, 0));
    // The script stick wins over the Left key, which is still held; set back to zero, it lets the
    // other sources through.
    in.set_script_stick({0.5f, -0.8f});
    EXPECT_EQ(in.stick_feed(), Vec2(0.5f, -0.8f));
    in.set_script_stick({0, 0});
    in.set_key(Key::Left, false);
    in.begin_frame(0.016f);
    in.set_gamepad_stick({0.2f, 0.3f});
    EXPECT_EQ(in.stick_feed(), Vec2(0.2f, 0.3f));
}

TEST(RandomTest, DrawRules) {
    Random r(42);
    bool saw_lo = false, saw_hi = false;
    // With three possible values, 2000 draws make missing either end practically impossible.
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3) << "an integer draw from a to b stops at b - 1";
        float f = r.range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        saw_lo |= v == 1;
        saw_hi |= v == 3;
    }
    EXPECT_TRUE(saw_lo && saw_hi);
    // An empty range returns its lower bound.
    EXPECT_EQ(r.range(5, 5), 5);
    Random a(7), b(7);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.next(), b.next()) << "same seed, same draws";
}

}  // namespace
}  // namespace starhop::platform
