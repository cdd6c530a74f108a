/*
 * Checks when a particle effect emits, when it counts as playing and when its particles vanish;
 * the tests build a running effect with effect(), step frames and read its state.
 */
#include <gtest/gtest.h>

#include "platform/render/particle_system.h"
#include "render_support.h"

namespace starhop::platform {
namespace {

using test::EngineTest;

class ParticleTest : public EngineTest {
  protected:
    // Returns an effect that is running but not yet playing. At 60 particles a second living 0.25
    // s, about 15 are alive at once.
    ParticleSystem* effect(bool loop = true) {
        GameObject& o = scene().create_object("dust");
        auto* p = o.add_component<ParticleSystem>();
        p->loop = loop;
        p->rate = 60;
        p->lifetime = 0.25f;
        scene().start_running(o);
        return p;
    }
};

TEST_F(ParticleTest, PlayOnAPlayingEffectDoesNotRestartIt) {
    ParticleSystem* p = effect();
    EXPECT_FALSE(p->is_playing());
    // The walking dust is started on the first frame of walking and asked again every frame.
    for (int i = 0; i < 10; ++i) {
        p->play();
        frames(1);
    }
    EXPECT_TRUE(p->is_playing());
    EXPECT_EQ(p->play_count(), 1);
    EXPECT_GE(p->particles().size(), 8u) << "about one particle a frame at 60 a second";
}

TEST_F(ParticleTest, StopEndsTheEmissionAndTheParticlesDieOut) {
    ParticleSystem* p = effect();
    p->play();
    frames(10);
    p->stop();
    EXPECT_FALSE(p->is_playing());
    size_t live = p->particles().size();
    ASSERT_GT(live, 0u);
    frames(1);
    EXPECT_LE(p->particles().size(), live) << "no new ones";
    // 30 frames are 0.5 s, twice the lifetime.
    frames(30);
    EXPECT_TRUE(p->particles().empty()) << "the live ones run out their lifetime";
    p->play();
    EXPECT_EQ(p->play_count(), 2) << "a stopped effect starts again";
}

TEST_F(ParticleTest, AOneShotEffectStopsByItselfAndSwitchingOffClearsIt) {
    ParticleSystem* p = effect(false);
    p->duration = 0.5f;
    p->play();
    // 0.5 s is 30 frames: 29 stay below it and two more pass it, leaving room for rounding.
    frames(29);
    EXPECT_TRUE(p->is_playing());
    frames(2);
    EXPECT_FALSE(p->is_playing()) << "half a second of emission";

    ParticleSystem* q = effect();
    q->play();
    frames(5);
    // Unlike stop(), this removes the live particles at once, without another frame.
    q->object().set_active(false);
    EXPECT_FALSE(q->is_playing());
    EXPECT_TRUE(q->particles().empty());
}

TEST_F(ParticleTest, EffectsNeverDrawFromTheGamesRandomNumbers) {
    ParticleSystem* p = effect();
    p->spread = 180;
    engine->random().reseed(7);
    uint32_t expected = engine->random().next();
    // Seeding again replays the same sequence, so the later draw matches only if the effect took
    // none.
    engine->random().reseed(7);
    p->play();
    frames(20);
    EXPECT_EQ(engine->random().next(), expected);
}

}  // namespace
}  // namespace starhop::platform
