// The hero's damage, death and respawn in small scenes: hits by damage, alpha, direction and
// slide; the invulnerable interval; crushing and the death line; the ways out of a death with and
// without network and lives; the respawn and the checkpoint bookkeeping.
#include <cmath>
#include <string>
#include <vector>

#include "frame/Sc_cvs_ui.h"
#include "frame/keys.h"
#include "hero_fixture.h"
#include "platform/anim/animator_controller.h"
#include "platform/content/scene_loader.h"
#include "platform/render/camera.h"
#include "platform/store.h"

namespace starhop::hero::test {
namespace {

namespace m = starhop::frame::msg;
using starhop::test::logged;
namespace key = starhop::frame::key;

constexpr float kStand = 0.5f;

// Frames a delay in seconds takes at the fixed 60 frames per second.
constexpr int frames_for(float seconds) {
    // The half rounds to the nearest frame. 1.3f * 60 may come out just under 78, which the cast
    // alone would cut to 77; with 0.5 added it gives 78.
    return static_cast<int>(seconds * 60 + 0.5f);
}

// Every message of interest, in the order it arrived, across all objects that carry a recorder.
struct Heard {
    std::string object;
    std::string message;
    Arg arg;
};
// One list for the whole test program, shared by the recorders in every scene. It outlives the
// engines, so build() has to empty it.
std::vector<Heard>& heard() {
    static std::vector<Heard> log;
    return log;
}

// Handles a fixed list of messages by appending the object's name, the message and its argument to
// heard(). Put on several objects, it gives one common order across them, which the respawn tests
// compare.
class Sc_damage_test_recorder : public Behaviour {
  public:
    static void register_once() {
        // The static initializer runs the registration on the first call; later scenes go past it,
        // so the class isn't registered twice.
        static const bool done = [] {
            ClassInfo& info = register_class<Sc_damage_test_recorder>("Sc_damage_test_recorder");
            for (const Name& n : {m::sfx_kenaMusuh, m::sfx_voiceKenaMusuh, m::sfx_heroMati, m::play_music,
                                  m::update_darah, m::update_hero_life, m::save_squarecoins_lifehero,
                                  m::reset_boss, m::reset_door, m::checkpoint_dalam_air}) {
                // The name is captured by value, because the loop variable is gone when the
                // handler runs.
                info.methods[n.id()] = MethodInfo{n, true, [n](Behaviour& b, const Arg& a) {
                                                      heard().push_back({b.object().name(), n.str(), a});
                                                  }};
            }
            return true;
        }();
        (void)done;
    }
};

// Drives the hero mostly through messages and reads the outcome from its fields and components,
// the heard() list, the store, the log and the load errors. Tests that need other lives or
// network, or a fresh scene per case, call build() again themselves.
class HeroDamageTest : public HeroScene {
  protected:
    void SetUp() override { build(); }

    // Flat ground, the real HUD (it stores the lives) with a recorder, a recording sound manager, the
    // main camera and the hero standing at the origin, with `lives` stored.
    void build(int lives = 3, bool network = true) {
        HeroScene::SetUp();
        Sc_damage_test_recorder::register_once();
        heard().clear();
        engine->app().set_network_reachable(network);
        // Lives and world go into the store before the HUD and the hero start. World 2 is why the
        // map asked for below is w2_select_levels.
        engine->store().set_int(key::life_hero, lives);
        engine->store().set_int(key::world_active, 2);
        box("ground", {0, -0.5f}, {60, 1});

        GameObject& ui = scene().create_object(frame::obj::cvs_ui);
        ui.add_component<Canvas>();
        // Both components on one object get the messages: Sc_cvs_ui does the real work, such as
        // storing lives, and the recorder notes that they came.
        ui.attach_component(ClassRegistry::instance().create("Sc_cvs_ui"));
        ui.attach_component(ClassRegistry::instance().create("Sc_damage_test_recorder"));
        scene().start_running(ui);
        make(frame::obj::sound_manager, {"Sc_damage_test_recorder"});
        GameObject& cam = scene().create_object(frame::obj::main_camera);
        cam.transform().set_position({0, 0, -10});
        cam.add_component<Camera>();
        scene().start_running(cam);

        make_hero({0, kStand});
        frames(5);
        // The five frames above let the hero settle. What they recorded and logged is dropped and
        // the speed set to zero, so a test sees its own messages and can compare velocities
        // exactly.
        heard().clear();
        engine->log().clear_kept();
        body().set_velocity({0, 0});
    }

    // A continue dialog as the level has it: shown by its canvas, hidden at the start.
    Canvas& make_dialog() {
        // Has to follow build(), which sets up the scene anew, and come before the death, which
        // looks for the dialog.
        GameObject& d = scene().create_object(frame::obj::Cvs_rewardads);
        auto* c = d.add_component<Canvas>();
        c->set_enabled(false);
        scene().start_running(d);
        return *c;
    }

    void send_hero(Name message, Arg arg = {}) { engine->send(hero_, message, arg); }
    float alpha() { return hero_obj().get_component<SpriteRenderer>()->material_color().a; }
    // Alpha is more than looks here: the hit tests show that damage is taken at 1 but not at 0.9
    // or below, so this sets whether the hero is vulnerable.
    void set_alpha(float a) {
        auto* s = hero_obj().get_component<SpriteRenderer>();
        Color c = s->material_color();
        c.a = a;
        s->set_material_color(c);
    }
    bool enemies_touch_hero() {
        PhysicsWorld& p = engine->physics();
        int h = layer("hero");
        bool musuh = p.layers_collide(h, layer("musuh"));
        // The three enemy layers have to change together, so the answer for one stands for all of
        // them.
        EXPECT_EQ(p.layers_collide(h, layer("musuhFix")), musuh);
        EXPECT_EQ(p.layers_collide(h, layer("trap")), musuh);
        return musuh;
    }

    int count(const std::string& object, const std::string& message) {
        int n = 0;
        for (const Heard& h : heard())
            n += h.object == object && h.message == message;
        return n;
    }
    std::vector<int> ints(const std::string& object, const std::string& message) {
        std::vector<int> out;
        for (const Heard& h : heard()) {
            if (h.object == object && h.message == message) out.push_back(std::get<int>(h.arg));
        }
        return out;
    }
    int hit_sounds() {
        return count(frame::obj::sound_manager, "sfx_kenaMusuh") +
               count(frame::obj::sound_manager, "sfx_voiceKenaMusuh");
    }
    int stored_lives() { return engine->store().get_int(key::life_hero); }

    // Runs frames until the scene is replaced (the hero is gone): how many ran, or -1 within `limit`.
    int frames_until_scene_change(int limit) {
        // The reference goes empty when the scene is replaced, which makes it the signal here. i
        // counts from 1, so a change in the first frame returns 1.
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (!hero_) return i;
        }
        return -1;
    }
    // The scenes asked for: the test content has none of them, so each shows as a failed load.
    std::vector<std::string> asked_scenes() {
        std::vector<std::string> out;
        const std::string head = "no scene named '";
        // An attempted load is read back from its error: the prefix must stand at position 0, and
        // the name runs from there to the next quote, so no scene named 'menu_gameover' gives
        // menu_gameover.
        for (const std::string& e : engine->load_errors()) {
            if (e.rfind(head, 0) != 0) continue;
            out.push_back(e.substr(head.size(), e.find('\'', head.size()) - head.size()));
        }
        return out;
    }
};

// --- Hits

TEST_F(HeroDamageTest, HitsByDamageAlphaDirectionAndSlide) {
    // The fields up to sliding describe the hit and the hero before it, the rest what has to hold
    // right after the message, before a frame has run.
    struct Case {
        const char* what;
        Name message;
        int damage;
        int health;
        float alpha;
        bool sliding;
        int health_after;
        float alpha_after;
        int sounds;
        Vec2 velocity;
    };
    // A death sends the hero up at 25, even when the killing hit came from the side.
    const Vec2 still{0, 0}, death_leap{0, 25};
    // Three rules are checked. Damage is taken only with alpha above 0.9 and leaves 0.5, or 0.4 on
    // death. A hit while invulnerable still plays both sounds and, if it has a direction, still
    // knocks the hero away. A slide drops the directional hits whole, without sound or push, but
    // not a plain hit.
    const Case cases[] = {
        {"a hit of 2 at 3 leaves 1", m::hero_get_hit, 2, 3, 1, false, 1, 0.5f, 2, still},
        {"a hit of 1 at 1 kills", m::hero_get_hit, 1, 1, 1, false, 0, 0.4f, 2, death_leap},
        {"invulnerable until told: sounds, no damage", m::hero_get_hit, 1, 3, 0.8f, false, 3, 0.8f, 2, still},
        {"0.9 is not above 0.9", m::hero_get_hit, 1, 3, 0.9f, false, 3, 0.9f, 2, still},
        {"inside the interval after a hit", m::hero_get_hit, 1, 2, 0.5f, false, 2, 0.5f, 2, still},
        {"from the right: knocked left", m::hero_get_hit_left, 1, 3, 1, false, 2, 0.5f, 2, {-10, 0}},
        {"from the left while invulnerable: still knocked right",
         m::hero_get_hit_right,
         1,
         2,
         0.5f,
         false,
         2,
         0.5f,
         2,
         {10, 0}},
        {"from above at 0.8: knocked down", m::hero_get_hit_down, 1, 3, 0.8f, false, 3, 0.8f, 2, {0, -10}},
        {"a side hit that kills leaps, not knocked", m::hero_get_hit_left, 2, 2, 1, false, 0, 0.4f, 2,
         death_leap},
        {"sliding ignores a side hit entirely", m::hero_get_hit_left, 1, 3, 1, true, 3, 1, 0, still},
        {"sliding ignores the other side", m::hero_get_hit_right, 1, 3, 1, true, 3, 1, 0, still},
        {"sliding ignores a hit from above", m::hero_get_hit_down, 3, 3, 1, true, 3, 1, 0, still},
        {"sliding does not ignore a plain hit", m::hero_get_hit, 1, 3, 1, true, 2, 0.5f, 2, still},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build();
        hero().darahHero = c.health;
        set_alpha(c.alpha);
        anim().set_bool("isSlide", c.sliding);
        send_hero(c.message, c.damage);

        EXPECT_EQ(hero().darahHero, c.health_after);
        EXPECT_FLOAT_EQ(alpha(), c.alpha_after);
        EXPECT_EQ(hit_sounds(), c.sounds);
        EXPECT_EQ(body().velocity(), c.velocity);
        // Damage is read off the table: the HUD message and isHit are due when health changed. The
        // HUD gets the new health, not the loss, so 3 hit by 2 sends 1.
        bool took = c.health_after != c.health;
        EXPECT_EQ(ints(frame::obj::cvs_ui, "update_darah"),
                  took ? std::vector<int>{c.health_after} : std::vector<int>{});
        EXPECT_EQ(anim().get_bool("isHit"), took);
        EXPECT_EQ(hero().statMati, c.health_after <= 0);
        if (took && c.health_after > 0) {
            EXPECT_EQ(hero().delayGetHit, 100);
            EXPECT_FALSE(enemies_touch_hero()) << "invulnerable";
        }
    }
}

TEST_F(HeroDamageTest, HitLogLines) {
    send_hero(m::hero_get_hit_left, 2);
    EXPECT_TRUE(logged(*engine, "Hero Get Hit LEFT : 2"));
    EXPECT_TRUE(logged(*engine, "HERO GET HIT::::3 :: Efek kena:2 alpha: 1"));
    // Arrives inside the interval, so no health is lost, yet it is logged with the health left by
    // the first hit, 3 - 2 = 1, and the alpha of 0.5.
    send_hero(m::hero_get_hit_down, 1);
    EXPECT_TRUE(logged(*engine, "Hero Get Hit BOTTOM : 1"));
    EXPECT_TRUE(logged(*engine, "HERO GET HIT::::1 :: Efek kena:1 alpha: 0.5"));
    send_hero(m::hero_get_hit_right, 1);
    EXPECT_TRUE(logged(*engine, "Hero Get Hit RIGHT : 1"));
}

TEST_F(HeroDamageTest, TheIntervalAfterAHitLastsOneHundredFrames) {
    send_hero(m::hero_get_hit, 2);
    // The count starts at 100 and drops by one per frame: 99 frames leave 1, and the frame after
    // the next hit ends the interval. That hit neither hurts nor restarts the count.
    frames(99);
    EXPECT_FLOAT_EQ(alpha(), 0.5f);
    EXPECT_FALSE(enemies_touch_hero());
    EXPECT_EQ(hero().delayGetHit, 1);
    send_hero(m::hero_get_hit, 1);
    EXPECT_EQ(hero().darahHero, 1) << "no damage inside the interval";
    frames(1);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_TRUE(enemies_touch_hero());
    EXPECT_FALSE(anim().get_bool("isHit"));
    send_hero(m::hero_get_hit, 1);
    EXPECT_EQ(hero().darahHero, 0) << "vulnerable again";
}

TEST_F(HeroDamageTest, InvulnerableUntilToldDoesNotCountDown) {
    send_hero(m::hero_kebal_aktif);
    EXPECT_FLOAT_EQ(alpha(), 0.8f);
    EXPECT_FALSE(enemies_touch_hero());
    frames(150);
    EXPECT_FLOAT_EQ(alpha(), 0.8f);
    EXPECT_FALSE(enemies_touch_hero());
    send_hero(m::hero_kebal_nonaktif);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_TRUE(enemies_touch_hero());

    // Switched on in the middle of the interval after a hit, it holds it.
    send_hero(m::hero_get_hit, 1);
    // Ten frames take the count from 100 to 90. The switch then freezes it there, and the alpha
    // goes from 0.5 to 0.8.
    frames(10);
    send_hero(m::hero_kebal_aktif);
    frames(120);
    EXPECT_FLOAT_EQ(alpha(), 0.8f);
    EXPECT_EQ(hero().delayGetHit, 90);
}

TEST_F(HeroDamageTest, TheFinishedLevelMakesTheHeroInvulnerableAndKinematic) {
    send_hero(m::level_finished);
    EXPECT_TRUE(hero().levelFinished);
    EXPECT_FLOAT_EQ(alpha(), 0.8f);
    EXPECT_FALSE(enemies_touch_hero());
    EXPECT_EQ(body().type(), BodyType::Kinematic);
    send_hero(m::hero_get_hit, 3);
    EXPECT_EQ(hero().darahHero, 3);
    EXPECT_EQ(hit_sounds(), 2);
}

TEST_F(HeroDamageTest, HealthGainedAndCrushes) {
    send_hero(m::tambah_darah, 10);
    EXPECT_EQ(hero().darahHero, 13) << "no upper limit";
    // A crush takes 10, so 13 leaves 3, and the hero dies all the same: death here doesn't depend
    // on health reaching 0.
    send_hero(m::hero_kejepit_ground);
    EXPECT_TRUE(logged(*engine, "HERO KEJEPIT"));
    EXPECT_EQ(hero().darahHero, 3);
    EXPECT_TRUE(hero().statMati) << "a crush kills whatever is left";
    EXPECT_EQ(ints(frame::obj::cvs_ui, "update_darah"), (std::vector<int>{13, 3}));

    // The sensor keeps reporting while the dead hero is still squeezed: health only goes down.
    send_hero(m::hero_kejepit_ground);
    // 3 - 10 = -7: health isn't held at 0 and goes on falling after death, while the death sound
    // and the lost life stay at one.
    EXPECT_EQ(hero().darahHero, -7);
    EXPECT_EQ(count(frame::obj::sound_manager, "sfx_heroMati"), 1);
    EXPECT_EQ(ints(frame::obj::cvs_ui, "update_hero_life"), std::vector<int>{-1});
}

// --- Death

TEST_F(HeroDamageTest, TheDeathLineKillsAtFullHealth) {
    box(frame::obj::die_line, {20, -5}, {10, 1});
    // Below the ground slab, whose underside is at -1. The hero's feet at -3.5 leave 1 unit to
    // fall to the line's top at -4.5.
    place({20, -3});
    int f = 0;
    // Capped at 60 frames so a hero that misses the line fails the assertion instead of hanging
    // the test.
    while (!hero().statMati && f < 60) {
        frames(1);
        ++f;
    }
    ASSERT_TRUE(hero().statMati);
    EXPECT_TRUE(logged(*engine, "Hero Mati Jatuh!!!"));
    EXPECT_TRUE(logged(*engine, "Suara SFX Hero Mati"));
    EXPECT_EQ(hero().darahHero, 3);
    EXPECT_TRUE(anim().get_bool("isDie"));
    EXPECT_FLOAT_EQ(alpha(), 0.4f);
    EXPECT_FALSE(hero().colBigFriction->enabled()) << "the first capsule";
    EXPECT_FALSE(hero().colLowFriction->enabled());
    EXPECT_EQ(stored_lives(), 2);

    // It leaps, then falls through the death line and everything else, spinning.
    float z0 = hero_obj().transform().euler_angles().z;
    frames(1);
    // The spin lowers the angle by 20 degrees a frame. Adding 360 before fmod takes care of the
    // wrap: from 0 to 340 gives 0 - 340 + 360 = 20.
    EXPECT_NEAR(std::fmod(z0 - hero_obj().transform().euler_angles().z + 360, 360.0f), 20, 1e-3f);
    frames(60);
    EXPECT_LT(pos().y, -7);
}

TEST_F(HeroDamageTest, DyingMidSlideStillFallsOutOfTheLevel) {
    // The slide has swapped the capsules: the normal one is off, the sliding one on.
    hero().colBigFriction->set_enabled(false);
    hero().colLowFriction->set_enabled(true);
    send_hero(m::hero_get_hit, 3);
    ASSERT_TRUE(hero().statMati);
    EXPECT_FALSE(hero().colBigFriction->enabled());
    // This is the capsule in use here. Left on, it would hold the dead hero on the ground.
    EXPECT_FALSE(hero().colLowFriction->enabled());
    frames(60);
    EXPECT_LT(pos().y, -2) << "through the ground";
}

TEST_F(HeroDamageTest, WaysOutOfADeath) {
    struct Case {
        const char* what;
        bool network;
        int lives;
        bool dialog;
        int lives_after;
        bool dialog_shown;
        bool coins_saved;               // "save_squarecoins_lifehero" at the death
        std::vector<std::string> asks;  // scenes asked for, in order
        int frames;                     // until the scene changes; -1: it does not
    };
    // The delays add up: the way to the map takes 1.3 s, 78 frames, and shows as a change in frame
    // 79. Without lives another 1 s follows, 2.3 s or frame 139. Online on the last life the 1.3 s
    // fall away, which leaves frame 61. A dialog that shows stops the automatic way out.
    const Case cases[] = {
        {"offline with lives left: the world map after 1.3 s",
         false,
         3,
         true,
         2,
         false,
         true,
         {"w2_select_levels"},
         frames_for(1.3f) + 1},
        {"offline, last life: game over 1 s after that",
         false,
         1,
         true,
         0,
         false,
         true,
         {"menu_gameover"},
         frames_for(2.3f) + 1},
        {"online with lives left: the continue dialog, nothing loads", true, 3, true, 2, true, false, {}, -1},
        {"online, last life: no dialog, game over after 1 s",
         true,
         1,
         true,
         0,
         false,
         false,
         {"menu_gameover"},
         frames_for(1) + 1},
        {"online without a dialog in the scene: as offline",
         true,
         3,
         false,
         2,
         false,
         true,
         {"w2_select_levels"},
         frames_for(1.3f) + 1},
        {"no lives at all stays at 0",
         false,
         0,
         true,
         0,
         false,
         true,
         {"menu_gameover"},
         frames_for(2.3f) + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(c.lives, c.network);
        Canvas* dialog = c.dialog ? &make_dialog() : nullptr;
        engine->store().set_int(key::total_square_coins, 0);
        // Store and HUD are given different numbers, 0 and 42, so the store shows whether the HUD
        // really saved its coins.
        scene().find(frame::obj::cvs_ui)->get_component<frame::Sc_cvs_ui>()->lastCoinsSquare = 42;
        send_hero(m::hero_get_hit, 3);

        EXPECT_EQ(stored_lives(), c.lives_after) << "stored the moment it is lost";
        // Sent with -1 even when no lives are stored; it is the stored count that stops at 0.
        EXPECT_EQ(ints(frame::obj::cvs_ui, "update_hero_life"), std::vector<int>{-1});
        EXPECT_EQ(count(frame::obj::cvs_ui, "save_squarecoins_lifehero"), c.coins_saved ? 1 : 0);
        EXPECT_EQ(engine->store().get_int(key::total_square_coins), c.coins_saved ? 42 : 0);
        if (dialog) {
            EXPECT_EQ(dialog->enabled(), c.dialog_shown);
        }
        if (c.network && !c.dialog) {
            EXPECT_TRUE(
                logged(*engine, "No continue dialog (Cvs_rewardads) in this scene: back to the world map"));
        }
        if (c.frames > 0) {
            // Runs one frame less than expected, then a single frame more: with 79, the hero must
            // still be there after 78. Together the two checks pin the exact frame.
            EXPECT_EQ(frames_until_scene_change(c.frames - 1), -1) << "not earlier";
            frames(1);
            EXPECT_FALSE(hero_) << "the scene changed";
        } else {
            EXPECT_EQ(frames_until_scene_change(400), -1);
        }
        std::vector<std::string> asked = asked_scenes();
        if (!asked.empty() && asked.back() == "menu_main") asked.pop_back();  // the test content's fallback
        EXPECT_EQ(asked, c.asks);
    }
}

TEST_F(HeroDamageTest, TheWorldMapLineNamesTheMap) {
    build(3, false);
    send_hero(m::hero_get_hit, 3);
    // The line is logged within these 78 frames, while the scene changes one frame later.
    frames(frames_for(1.3f));
    EXPECT_TRUE(logged(*engine, "Back To World Level: w2_select_levels"));
}

TEST_F(HeroDamageTest, DeathRunsOnce) {
    build(3, false);
    send_hero(m::hero_get_hit, 3);
    send_hero(m::hero_kejepit_ground);
    send_hero(m::hero_mati);
    send_hero(m::hero_get_hit, 1);
    EXPECT_EQ(count(frame::obj::sound_manager, "sfx_heroMati"), 1);
    EXPECT_EQ(ints(frame::obj::cvs_ui, "update_hero_life"), std::vector<int>{-1});
    EXPECT_EQ(stored_lives(), 2);
    EXPECT_EQ(count(frame::obj::cvs_ui, "save_squarecoins_lifehero"), 1);
    // One way out only: the second map request would come 1.3 s after the first.
    EXPECT_EQ(frames_until_scene_change(frames_for(1.3f) + 1), frames_for(1.3f) + 1);
    EXPECT_EQ(asked_scenes().front(), "w2_select_levels");
}

TEST_F(HeroDamageTest, DecliningTheDialogGoesToTheMapAfterThePress) {
    build(2, true);
    Canvas& dialog = make_dialog();
    send_hero(m::hero_get_hit, 3);
    ASSERT_TRUE(dialog.enabled());
    EXPECT_EQ(stored_lives(), 1) << "from the moment of death";
    frames(200);  // the player thinks it over
    ASSERT_TRUE(hero_);
    send_hero(m::cancel_ads_rewards);
    // Not saved at the death, because the dialog left the way out open; the refusal does it, once.
    EXPECT_EQ(count(frame::obj::cvs_ui, "save_squarecoins_lifehero"), 1);
    EXPECT_EQ(stored_lives(), 1);
    // Timed from the press: the 200 frames spent on the dialog don't count.
    EXPECT_EQ(frames_until_scene_change(frames_for(1.3f) + 1), frames_for(1.3f) + 1);
    EXPECT_EQ(asked_scenes().front(), "w2_select_levels");
}

// --- Respawn and checkpoints

class HeroRespawnTest : public HeroDamageTest {
  protected:
    void SetUp() override {
        HeroDamageTest::SetUp();
        // The game's own controller, for the states the respawn plays.
        LoadReport report;
        auto controller = find_animator_controller(STARHOP_SOURCE_CONTENT, "hero", report);
        ASSERT_TRUE(controller) << report.text();
        anim().set_controller(controller);
        // A prototype isn't part of the running scene, so overlays() counts the copies the respawn
        // makes.
        GameObject& overlay = scene().create_prototype("cvsTransisi");
        overlay.add_component<Canvas>();
        hero().cvsTransisi = TemplateRef{overlay.ref()};
        // These three record the resets a respawn may send, next to the HUD and the sound manager,
        // so sends() can show their order.
        make("boss", {"Sc_damage_test_recorder"});
        make(frame::obj::boss_door_parent, {"Sc_damage_test_recorder"});
        make(frame::obj::water_group, {"Sc_damage_test_recorder"});
        hero().watergroup = scene().find(frame::obj::water_group)->ref();
    }

    int overlays() {
        int n = 0;
        for (GameObject* o : scene().all_objects())
            n += o->name() == "cvsTransisi";
        return n;
    }
    // Dies the way a player does, with the HUD hidden by the ad, then the ad sends the restart.
    void die_and_watch_the_ad() {
        // With a dialog, network and lives left, the death waits for an answer instead of starting
        // a way out that would replace the scene.
        make_dialog();
        // Turned round on purpose, so the check that y is back at 0 means something.
        hero_obj().transform().set_euler_angles({0, 180, 0});
        send_hero(m::hero_get_hit, 3);
        // Thirty frames at 20 degrees make 600, which leaves the hero at a slant for the respawn
        // to undo.
        frames(30);  // spinning and falling
        scene().find(frame::obj::cvs_ui)->get_component<Canvas>()->set_enabled(false);
        // Drops what the death sent, so sends() holds the messages of the restart alone.
        heard().clear();
        send_hero(m::restart_from_checkpoint);
    }
    std::vector<std::string> sends() {
        std::vector<std::string> out;
        for (const Heard& h : heard())
            out.push_back(h.object + ":" + h.message);
        return out;
    }
    Vec3 camera_pos() { return scene().find(frame::obj::main_camera)->transform().position(); }
};

TEST_F(HeroRespawnTest, AtTheLastCheckpointWithEverythingTheStepsReset) {
    send_hero(m::update_pos_checkpoint, Vec2(12, 4.5f));
    EXPECT_TRUE(logged(*engine, "Called update_pos_checkpoint: (12, 4.5)"));
    auto* ui = scene().find(frame::obj::cvs_ui)->get_component<frame::Sc_cvs_ui>();
    ui->update_skor(700);
    die_and_watch_the_ad();

    EXPECT_EQ(overlays(), 1);
    EXPECT_FALSE(hero().statMati);
    EXPECT_FALSE(anim().get_bool("isDie"));
    EXPECT_FALSE(anim().get_bool("isSwim"));
    EXPECT_EQ(anim().current_state(), "dog_idle");
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_TRUE(hero().colBigFriction->enabled());
    EXPECT_FALSE(hero().colLowFriction->enabled());
    EXPECT_EQ(hero().darahHero, 3);
    EXPECT_TRUE(enemies_touch_hero());
    EXPECT_NEAR(hero_obj().transform().euler_angles().y, 0, 1e-3f);
    EXPECT_NEAR(hero_obj().transform().euler_angles().z, 0, 1e-3f) << "the death spin is undone";
    EXPECT_TRUE(scene().find(frame::obj::cvs_ui)->get_component<Canvas>()->enabled());
    EXPECT_EQ(body().velocity(), Vec2(0, 0));
    // Depth is 0 right after the restart; the hero's next frame puts it at -1.
    EXPECT_EQ(pos(), Vec3(12, 4.5f, 0));
    EXPECT_EQ(camera_pos(), Vec3(12, 4.5f, 0));
    EXPECT_EQ(sends(), (std::vector<std::string>{"cvs_ui:update_darah", "sound_manager:play_music"}))
        << "no boss, no water: nothing sent to them";

    // Nothing else: the lost life stays lost and the score stays.
    EXPECT_EQ(stored_lives(), 2);
    EXPECT_EQ(ui->lastSkor, 700);
    EXPECT_EQ(hero().posLastCheckPoint, Vec2(12, 4.5f));

    frames(1);
    EXPECT_NEAR(pos().z, -1, 1e-4f) << "playing again";
    // One frame plus 88 makes 89, just short of the 90 in 1.5 s. Two more pass it.
    frames(frames_for(1.5f) - 2);
    EXPECT_EQ(overlays(), 1);
    frames(2);
    EXPECT_EQ(overlays(), 0) << "the overlay goes after 1.5 s";
    EXPECT_EQ(camera_pos().z, 0) << "no camera behaviour in this scene moves it back";
}

TEST_F(HeroRespawnTest, WithoutACheckpointAtTheLevelStart) {
    // Moves the hero off its start, so returning to (0, 0.5) can't be mistaken for staying put.
    place({25, 3});
    die_and_watch_the_ad();
    EXPECT_EQ(pos(), Vec3(0, kStand, 0));
}

TEST_F(HeroRespawnTest, BossAndWaterCheckpointsInStepOrder) {
    GameObject* boss = scene().find("boss");
    send_hero(m::update_pos_checkpoint, Vec2(40, 2));
    send_hero(m::isi_boss_checkpoint, boss->ref());
    send_hero(m::checkpoint_in_water);
    EXPECT_EQ(hero().checkpointBoss, boss->ref());
    EXPECT_TRUE(hero().statCheckpointInWater);
    EXPECT_FLOAT_EQ(body().mass(), 0.1f);
    EXPECT_TRUE(anim().get_bool("isSwim"));
    EXPECT_EQ(anim().current_state(), "hero_swim");

    // A later dry checkpoint only moves the respawn point: the hero still starts there swimming.
    send_hero(m::update_pos_checkpoint, Vec2(60, 3));
    anim().set_bool("isJump", true);
    hero().statJumpButtonUpDown = 1;
    hero().statJumpButtonHold = true;
    die_and_watch_the_ad();

    EXPECT_EQ(sends(),
              (std::vector<std::string>{"cvs_ui:update_darah", "sound_manager:play_music", "boss:reset_boss",
                                        "boss_door_parent:reset_door", "water_group:checkpoint_dalam_air"}));
    EXPECT_EQ(pos(), Vec3(60, 3, 0));
    EXPECT_TRUE(anim().get_bool("isSwim"));
    EXPECT_FALSE(anim().get_bool("isJump"));
    EXPECT_EQ(hero().statJumpButtonUpDown, 0);
    EXPECT_FALSE(hero().statJumpButtonHold);
    EXPECT_EQ(anim().current_state(), "hero_swim");
    EXPECT_EQ(hero().checkpointBoss, boss->ref()) << "kept for the rest of the scene";
    EXPECT_TRUE(hero().statCheckpointInWater);
}

TEST_F(HeroRespawnTest, ABossCheckpointOnDryLandEndsTheSwim) {
    GameObject* boss = scene().find("boss");
    send_hero(m::isi_boss_checkpoint, boss->ref());
    anim().set_bool("isSwim", true);
    // An inactive door gets no reset_door, so the list below ends with the boss.
    scene().find(frame::obj::boss_door_parent)->set_active(false);  // a level without the door
    die_and_watch_the_ad();
    EXPECT_FALSE(anim().get_bool("isSwim"));
    EXPECT_EQ(sends(), (std::vector<std::string>{"cvs_ui:update_darah", "sound_manager:play_music",
                                                 "boss:reset_boss"}));
}

TEST_F(HeroRespawnTest, DiesAgainAfterARespawn) {
    die_and_watch_the_ad();
    frames(5);
    // Works as a second death only if the first one was cleared, because a dead hero doesn't die
    // again. Lives go 3, 2, 1.
    send_hero(m::hero_get_hit, 3);
    EXPECT_TRUE(hero().statMati);
    EXPECT_EQ(stored_lives(), 1);
    EXPECT_TRUE(scene().find(frame::obj::Cvs_rewardads)->get_component<Canvas>()->enabled());
}

}  // namespace
}  // namespace starhop::hero::test
