// The walkers that attack from a distance, built from the game's templates (animators with their
// events included): the ice shooter (sight, shots, blinks, hit points, the standing yellow kind),
// the ice thrower (its trigger area, the throw in progress, stomps through its body) and the
// weapon thrower (pacing, hops, bursts, contact damage, hits by stomp and shot alike). Random waits
// come from the engine's seeded generator, so only their bounds are asserted.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "enemies/Sc_musuh_blu.h"
#include "enemies/Sc_musuh_mal.h"
#include "enemies/Sc_musuh_mallow.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "shooters_fixture.h"

namespace starhop::enemies::test {
namespace {

class ThrowerScene : public ShooterScene {
  protected:
    void SetUp() override {
        ShooterScene::SetUp();
        // The game's content: its templates, animators and sprites.
        engine = starhop::test::make_game_engine();
        ASSERT_TRUE(engine);
    }

    // A copy of the game's template `name` at `at`; `mirrored` turns it to face right. Fields may
    // be changed before its first frame (the next frame).
    GameObject& place(const std::string& name, Vec3 at, bool mirrored = false) {
        LoadReport report;
        TemplateRef t = engine->loader().load_template(name, scene(), report);
        EXPECT_TRUE(report.ok()) << report.text();
        GameObject* o = scene().instantiate(*t.proto.get(), at, quat_identity());
        if (mirrored) o->transform().set_euler_angles({0, 180, 0});
        return *o;
    }

    static bool anim_flag(GameObject& o, const char* p) { return o.get_component<Animator>()->get_bool(p); }
    static float alpha_of(GameObject& o) { return o.get_component<SpriteRenderer>()->material_color().a; }
};

// --- The ice shooter

class BluTest : public ThrowerScene {
  protected:
    // On a long floor, its feet on y = 0.
    GameObject& make_blu(float x, bool mirrored = false, std::function<void(Sc_musuh_blu&)> set = {}) {
        GameObject& o = place("musuh_blu", {x, 0.5625f, 0}, mirrored);
        if (set) set(blu(o));
        return o;
    }
    static Sc_musuh_blu& blu(GameObject& o) { return *o.get_component<Sc_musuh_blu>(); }
};

TEST_F(BluTest, SeesTheHeroAtTenShootsOnTheNextFrameThenWaitsAHundredToTwoHundredAfterEachShot) {
    floor(-60, 60);
    make_hero({-10.3f, 0.5f}, true);  // its right side 9.95 ahead: within the ray's 10
    GameObject& o = make_blu(0);
    int seen = -1;
    for (int f = 0; f < 120 && seen < 0; ++f) {
        frames(1);
        if (log_count("Hero Detected") == 1) seen = f;
    }
    ASSERT_GE(seen, 0) << "walking left, it sees the hero";
    EXPECT_EQ(blu(o).stat, "fire");
    EXPECT_FALSE(anim_flag(o, "isWalk"));
    frames(1);
    EXPECT_TRUE(anim_flag(o, "isFire")) << "it shoots on the next frame";

    // Each fire animation ends with a fresh wait of 100 to 199 frames, and the next one starts
    // when it has run out.
    std::vector<int> ends, waits, starts;
    bool was = true;
    for (int f = 0; f < 1500; ++f) {
        frames(1);
        bool now = anim_flag(o, "isFire");
        if (!now && was) {
            ends.push_back(f);
            waits.push_back(blu(o).delayFire);
        }
        if (now && !was) starts.push_back(f);
        was = now;
    }
    ASSERT_GE(starts.size(), 5u);
    for (size_t i = 0; i < starts.size(); ++i) {
        EXPECT_GE(waits[i], 100);
        EXPECT_LE(waits[i], 199);
        EXPECT_EQ(starts[i], ends[i] + waits[i]) << "shot " << i;
        if (i + 1 < ends.size()) {
            EXPECT_EQ(ends[i + 1] - starts[i], ends[0] + 1) << "every fire animation alike";
        }
    }
    EXPECT_FALSE(hero_heard().empty());
    EXPECT_EQ(hero_heard().front(), "hero_get_hit_left(1)") << "its ice flew into the hero from the right";

    // The hero goes beyond 15: back on patrol, walking.
    hero_to(-16, 0.5f);
    frames(30);
    EXPECT_EQ(blu(o).stat, "patrol");
    EXPECT_TRUE(anim_flag(o, "isWalk"));
}

TEST_F(BluTest, AStompTurnsItToShootingAndBlinksTwentyFramesInWhichStompsDoNothing) {
    floor(-60, 60);
    make_hero({5, 0.5f});  // behind it: its ray looks left
    GameObject& o = make_blu(0);
    frames(2);
    ASSERT_EQ(blu(o).stat, "patrol");
    send(o, frame::msg::kena_injak);
    EXPECT_EQ(blu(o).darahMusuh, 2);
    EXPECT_EQ(blu(o).stat, "fire") << "without having seen the hero";
    EXPECT_FLOAT_EQ(alpha_of(o), 0.5f);
    for (int f = 0; f < 19; ++f) {
        frames(1);
        send(o, frame::msg::kena_injak);
    }
    EXPECT_EQ(blu(o).darahMusuh, 2) << "blinking, the stomps do not count";
    EXPECT_FLOAT_EQ(alpha_of(o), 0.5f);
    frames(1);
    EXPECT_FLOAT_EQ(alpha_of(o), 1) << "20 frames of blinking";
    EXPECT_NEAR(o.transform().euler_angles().y, 180, 1e-3f) << "turned to the hero behind it";
    // Shooting, a wall or an enemy at its back does not turn it away from the hero.
    send(o, frame::msg::sentuh_tembok);
    EXPECT_NEAR(o.transform().euler_angles().y, 180, 1e-3f);
}

TEST_F(BluTest, HitPointsOfTheFirstLifeAndAfterARevive) {
    struct Case {
        int darahDef, darahMusuh;
        int first, after;  // stomps that kill it
        bool yellow;
    };
    const Case cases[] = {{3, 3, 3, 3, false}, {2, 3, 3, 2, true}, {1, 1, 1, 1, true}};
    floor(-200, 200);
    make_hero({-20, 0.5f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.darahDef);
        hero_to(-20, 0.5f);
        GameObject& o = make_blu(0, false, [&](Sc_musuh_blu& b) {
            b.darahDef = c.darahDef;
            b.darahMusuh = c.darahMusuh;
            b.speed = 0;
        });
        frames(1);
        Color tint = o.get_component<SpriteRenderer>()->color();
        EXPECT_EQ(tint.b == 0, c.yellow);
        for (int life : {c.first, c.after}) {
            for (int s = 1; s <= life; ++s) {
                EXPECT_FALSE(dead(o)) << "stomp " << s;
                send(o, frame::msg::kena_injak);
                frames(21);
            }
            EXPECT_TRUE(dead(o));
            seconds(0.5f);
            EXPECT_FALSE(o.get_component<SpriteRenderer>()->enabled()) << "hidden";
            hero_to(40, 0.5f);  // more than 31 from its start
            frames(1);
            EXPECT_FALSE(dead(o)) << "back at its start";
            EXPECT_FLOAT_EQ(alpha_of(o), 1);
            hero_to(-20, 0.5f);
        }
        scene().destroy(o);
        frames(1);
    }
}

TEST_F(BluTest, ItsShotFliesTheWayItFacesAndAStandingOnesIsYellow) {
    struct Case {
        bool stay, mirrored;
        float rot_z;
        bool yellow;
    };
    const Case cases[] = {{false, false, 90, false},
                          {false, true, 270, false},
                          {true, false, 90, true},
                          {true, true, 270, true}};
    floor(-200, 200);
    make_hero({0, 50});
    float x = -150;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stay ? "standing" : "walking") +
                     (c.mirrored ? ", facing right" : ", facing left"));
        x += 30;
        GameObject& o = make_blu(x, c.mirrored, [&](Sc_musuh_blu& b) {
            b.bluStay = c.stay;
            b.speed = 0;
            b.bulletIce = effect_template("shard");
        });
        frames(1);
        send(o, frame::msg::Fireee);
        std::vector<GameObject*> shards = named("shard");
        ASSERT_EQ(shards.size(), 1u);
        GameObject& s = *shards[0];
        EXPECT_NEAR(s.transform().euler_angles().z, c.rot_z, 1e-3f);
        EXPECT_NEAR(pos(s).x, x + (c.mirrored ? 0.6f : -0.6f), 1e-3f) << "out of its mouth";
        scene().destroy(s);
        scene().destroy(o);
        frames(1);
    }
    // The yellow tint needs a sprite: the game's ice bullet.
    GameObject& o = make_blu(0, false, [](Sc_musuh_blu& b) { b.bluStay = true; });
    frames(1);
    send(o, frame::msg::Fireee);
    std::vector<GameObject*> ice = named("ice_bullet");
    ASSERT_EQ(ice.size(), 1u);
    Color c = ice[0]->get_component<SpriteRenderer>()->color();
    EXPECT_EQ(c, (Color{1, 1, 0, 1}));
}

TEST_F(BluTest, AStandingOneNeverWalksButTurnsAtALedge) {
    floor(-0.2f, 10);  // its probe ahead (left) finds no ground
    make_hero({40, 0.5f});
    GameObject& o = make_blu(0, false, [](Sc_musuh_blu& b) { b.bluStay = true; });
    frames(60);
    EXPECT_NEAR(pos(o).x, 0, 1e-3f);
    EXPECT_FALSE(anim_flag(o, "isWalk"));
    EXPECT_NEAR(o.transform().euler_angles().y, 180, 1e-3f) << "it turned from the ledge and stays turned";
}

TEST_F(BluTest, AShotFlingsItForGood) {
    floor(-60, 60);
    make_hero({-20, 0.5f});
    GameObject& o = make_blu(0);
    frames(2);
    send(o, frame::msg::mati_mental);
    EXPECT_EQ(log_count("Blu Mati Mental"), 1);
    frames(1);
    EXPECT_EQ(o.get_component<Collider>(), nullptr) << "its capsule is gone";
    EXPECT_GT(body(o).velocity().y, 0);
    EXPECT_FLOAT_EQ(alpha_of(o), 0.8f);
    seconds(2.1f);
    EXPECT_FALSE(o.get_component<SpriteRenderer>()->enabled());
    hero_to(50, 0.5f);
    frames(30);
    EXPECT_FALSE(o.get_component<SpriteRenderer>()->enabled()) << "no revive after a shot";
    send(o, frame::msg::kena_injak);
    EXPECT_EQ(blu(o).darahMusuh, 3);
}

// --- The ice thrower

class MallowTest : public ThrowerScene {
  protected:
    // Its throws are bare copies named "shard" that stay, so a test counts them.
    GameObject& make_mallow(float x, std::function<void(Sc_musuh_mallow&)> set = {}) {
        GameObject& o = place("musuh_mallow", {x, 0.5625f, 0});
        mallow(o).bulletIce = effect_template("shard");
        if (set) set(mallow(o));
        return o;
    }
    static Sc_musuh_mallow& mallow(GameObject& o) { return *o.get_component<Sc_musuh_mallow>(); }
    static GameObject& body_of(GameObject& o) { return *o.find_child("musuh_mallow"); }
};

TEST_F(MallowTest, ThrowsOnlyWhileTheHeroIsInItsAreaAndFinishesTheThrowUnderWay) {
    floor(-60, 60);
    make_hero({-20, 0.5f}, true);
    GameObject& o = make_mallow(0, [](Sc_musuh_mallow& m) { m.speed = 0; });
    frames(300);
    EXPECT_EQ(count("shard"), 0) << "the hero outside its area";
    EXPECT_EQ(mallow(o).stat, "patrol");
    hero_to(2, 0.5f);
    frames(60);
    EXPECT_EQ(mallow(o).stat, "patrol") << "its area lies ahead: it does not notice a hero behind it";

    hero_to(-4, 0.5f);
    frames(2);
    EXPECT_EQ(mallow(o).stat, "fire");
    EXPECT_TRUE(anim_flag(body_of(o), "isFire"));
    frames(300);
    int thrown = count("shard");
    EXPECT_GE(thrown, 3) << "one per throw animation";

    // Leave while a throw is under way: that one still comes, then no more.
    while (body_of(o).get_component<Animator>()->current_state() != "throw")
        frames(1);
    hero_to(-20, 0.5f);
    frames(2);
    EXPECT_EQ(mallow(o).stat, "patrol");
    frames(300);
    EXPECT_EQ(count("shard"), thrown + 1);
}

TEST_F(MallowTest, StompsOnItsBodyTakeThreeHitPointsWithThirtyFrameBlinks) {
    floor(-60, 60);
    make_hero({3, 0.5f});  // behind it
    GameObject& o = make_mallow(0);
    frames(2);
    GameObject& b = body_of(o);
    send(b, frame::msg::kena_injak);
    EXPECT_EQ(mallow(o).darahMusuh, 2);
    EXPECT_FLOAT_EQ(alpha_of(b), 0.5f);
    EXPECT_NEAR(o.transform().euler_angles().y, 180, 1e-3f) << "turned to the hero";
    frames(29);
    send(b, frame::msg::kena_injak);
    EXPECT_EQ(mallow(o).darahMusuh, 2) << "still blinking";
    frames(1);
    EXPECT_FLOAT_EQ(alpha_of(b), 1) << "30 frames of blinking";
    send(b, frame::msg::kena_injak);
    frames(31);
    send(b, frame::msg::kena_injak);
    EXPECT_TRUE(anim_flag(b, "isDie"));
    EXPECT_FALSE(b.get_component<CapsuleCollider>()->enabled());
    seconds(0.5f);
    EXPECT_EQ(log_count("Mallow matiiiii!!!"), 1);
    EXPECT_FALSE(b.get_component<SpriteRenderer>()->enabled());
    hero_to(40, 0.5f);
    frames(1);
    EXPECT_FALSE(anim_flag(b, "isDie"));
    EXPECT_EQ(mallow(o).darahMusuh, 3);
    EXPECT_TRUE(b.get_component<CapsuleCollider>()->enabled());
}

// A hero that stomps it while in its area and bounces up out of the area: the stomp turns it to the
// side the hero is on at that moment, however little off its centre, and the bounce sends it back
// to its patrol that way; walking from a hero that has passed over it, it does not notice him.
TEST_F(MallowTest, AStompAndBounceOutOfItsAreaSendItOnTheWayItWasTurned) {
    struct Case {
        float stomp_x;  // the hero's x at the stomp; the thrower's centre is at 0
        float facing;
        float walked;  // its x two seconds after the bounce (speed 1)
    };
    const Case cases[] = {
        {-0.1f, 0, -2},  // on its near half: it keeps facing the way it came, away from the hero's way on
        {0.1f, 180, 2},  // on its far half: it turns round and follows the hero
    };
    // One thrower per case, far apart on one floor, each met in turn.
    floor(-60, 160);
    make_hero({-20, 0.5f}, true);
    float x0 = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stomp_x);
        GameObject& o = make_mallow(x0, [](Sc_musuh_mallow& m) { m.speed = 0; });
        frames(2);
        hero_to(x0 - 4, 0.5f);
        frames(2);
        ASSERT_EQ(mallow(o).stat, "fire");

        hero_to(x0 + c.stomp_x, 1.6f);  // on top of it, still inside its area
        frames(1);
        send(body_of(o), frame::msg::kena_injak);
        EXPECT_NEAR(o.transform().euler_angles().y, c.facing, 1e-3f);
        EXPECT_EQ(mallow(o).stat, "fire");

        mallow(o).speed = 1;
        hero_to(x0 + c.stomp_x, 9);  // the bounce carries him out through the top of the area
        frames(2);
        EXPECT_EQ(mallow(o).stat, "patrol");
        EXPECT_TRUE(anim_flag(body_of(o), "isWalk"));
        frames(118);
        EXPECT_NEAR(pos(o).x, x0 + c.walked, 0.1f);
        EXPECT_EQ(mallow(o).stat, "patrol");
        x0 += 100;
    }
}

TEST_F(MallowTest, WalksAndTurnsAtTheLedgeItsBodyFinds) {
    floor(-3, 60);
    make_hero({40, 0.5f});
    GameObject& o = make_mallow(0);
    frames(600);
    EXPECT_GT(pos(o).x, -3) << "it never walked off the left end";
    EXPECT_NEAR(pos(body_of(o)).y, 0.5625f, 0.05f) << "its body still on the floor";
    EXPECT_TRUE(anim_flag(body_of(o), "isWalk"));
}

TEST_F(MallowTest, AShotFlingsItsBodyForGood) {
    floor(-60, 60);
    make_hero({-20, 0.5f});
    GameObject& o = make_mallow(0);
    frames(2);
    send(body_of(o), frame::msg::mati_mental);
    EXPECT_TRUE(mallow(o).matiMental);
    frames(1);
    EXPECT_EQ(body_of(o).get_component<Collider>(), nullptr);
    seconds(2.1f);
    hero_to(50, 0.5f);
    frames(10);
    EXPECT_FALSE(body_of(o).get_component<SpriteRenderer>()->enabled());
    EXPECT_EQ(count("shard"), 0);
}

// --- The weapon thrower

class MalTest : public ThrowerScene {
  protected:
    // Its weapons are bare copies named "club" that stay, so a test counts them.
    GameObject& make_mal(float x, std::function<void(Sc_musuh_mal&)> set = {}) {
        GameObject& o = place("musuh_mal", {x, 0.5625f, 0});
        mal(o).preSenjata = effect_template("club");
        if (set) set(mal(o));
        return o;
    }
    static Sc_musuh_mal& mal(GameObject& o) { return *o.get_component<Sc_musuh_mal>(); }
};

TEST_F(MalTest, PacesWithinItsRangeAndTurnsAtTheEndsOnlyOnTheGround) {
    floor(-60, 60);
    make_hero({-40, 0.5f});
    GameObject& o = make_mal(0, [](Sc_musuh_mal& m) {
        m.delayLompat = 100000;
        m.allowLempar = false;
    });
    float lo = 0, hi = 0;
    for (int f = 0; f < 300; ++f) {
        frames(1);
        lo = std::min(lo, pos(o).x);
        hi = std::max(hi, pos(o).x);
    }
    EXPECT_LT(lo, -2);
    EXPECT_GT(lo, -2.1f);
    EXPECT_GT(hi, 2);
    EXPECT_LT(hi, 2.1f);

    // Without ground under it, it keeps going.
    GameObject& air = make_mal(0, [](Sc_musuh_mal& m) { m.delayLompat = 100000; });
    air.transform().set_position({0, 40, 0});
    air.get_component<RigidBody>()->set_gravity_scale(0);
    frames(120);
    EXPECT_LT(pos(air).x, -5);
}

TEST_F(MalTest, HopsWhenItsCounterRunsOutOnTheGroundOrOnLanding) {
    floor(-60, 60);
    make_hero({-40, 0.5f});
    GameObject& o = make_mal(0, [](Sc_musuh_mal& m) {
        m.delayLompat = 10;
        m.isMove = false;
    });
    frames(5);
    ASSERT_TRUE(mal(o).onGround);
    frames(4);
    EXPECT_NEAR(body(o).velocity().y, 0, 0.5f);
    frames(1);
    EXPECT_GT(body(o).velocity().y, 4) << "up at jumpPower on the 10th frame";
    EXPECT_GE(mal(o).delayLompat, 100);
    EXPECT_LE(mal(o).delayLompat, 199);
    // In the air the counter runs below 0; the hop comes on landing.
    mal(o).delayLompat = 2;
    int below = 1;
    for (int f = 0; f < 60 && mal(o).delayLompat <= 2; ++f) {
        frames(1);
        below = std::min(below, mal(o).delayLompat);
    }
    EXPECT_LT(below, 0);
}

TEST_F(MalTest, ThrowsABurstHalfASecondApartFromItsThrowPointOnTheHerosSide) {
    struct Case {
        int banyak;
        float hero_x;
        float side;  // where the throw point is
        bool flip;
    };
    const Case cases[] = {{2, -10, -1, false}, {1, 10, 1, true}, {3, 0, 1, true}};
    floor(-60, 60);
    make_hero({0, 0.5f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banyak);
        hero_to(c.hero_x, 0.5f);
        GameObject& o = make_mal(0, [&](Sc_musuh_mal& m) {
            m.banyakLempar = c.banyak;
            m.isMove = false;
            m.delayLompat = 100000;
            m.allowLempar = false;
        });
        frames(2);
        EXPECT_EQ(o.get_component<SpriteRenderer>()->flip_x(), c.flip);
        send(o, frame::msg::selesai_lempar);
        frames(1);
        EXPECT_EQ(count("club"), 1) << "the first at once";
        ASSERT_FALSE(named("club").empty());
        EXPECT_NEAR(pos(*named("club")[0]).x, pos(o).x + c.side, 1e-3f);
        seconds(0.5f);
        EXPECT_EQ(count("club"), std::min(2, c.banyak));
        seconds(0.5f);
        EXPECT_EQ(count("club"), c.banyak);
        for (GameObject* club : named("club"))
            scene().destroy(*club);
        scene().destroy(o);
        frames(1);
    }
}

TEST_F(MalTest, ABurstCutShortByItsDeathThrowsNoMore) {
    floor(-60, 60);
    make_hero({-10, 0.5f});
    GameObject& o = make_mal(0, [](Sc_musuh_mal& m) {
        m.isMove = false;
        m.delayLompat = 100000;
        m.allowLempar = false;
        m.darahMusuh = 1;
    });
    frames(2);
    send(o, frame::msg::selesai_lempar);
    frames(1);
    send(o, frame::msg::kena_injak);
    ASSERT_TRUE(dead(o));
    seconds(1);
    EXPECT_EQ(count("club"), 1);
}

TEST_F(MalTest, ItsThrowCounterStartsTheThrowAndThePickUpReArmsItFiftyToNinetyNineFrames) {
    floor(-60, 60);
    make_hero({-40, 0.5f});
    GameObject& o = make_mal(0, [](Sc_musuh_mal& m) {
        m.delayFire = 5;
        m.isMove = false;
        m.delayLompat = 100000;
    });
    frames(4);
    EXPECT_FALSE(anim_flag(o, "isFire"));
    frames(1);
    EXPECT_TRUE(anim_flag(o, "isFire"));
    send(o, frame::msg::selesai_ambil_senjata);
    EXPECT_GE(mal(o).delayFire, 50);
    EXPECT_LE(mal(o).delayFire, 99);
    // Through its animation: throws keep coming.
    frames(900);
    EXPECT_GE(count("club"), 8);
}

TEST_F(MalTest, StompsAndShotsAlikeTakeItsHitPointsAndItComesBackAfterEither) {
    for (Name hit : {frame::msg::kena_injak, frame::msg::mati_mental}) {
        SCOPED_TRACE(hit.str());
        floor(-60, 60);
        make_hero({-10, 0.5f});
        GameObject& o = make_mal(0, [](Sc_musuh_mal& m) {
            m.isMove = false;
            m.delayLompat = 100000;
            m.allowLempar = false;
        });
        frames(2);
        send(o, hit);
        EXPECT_EQ(mal(o).darah, 2);
        EXPECT_FLOAT_EQ(alpha_of(o), 0.5f);
        send(o, hit);
        EXPECT_EQ(mal(o).darah, 2) << "blinking";
        seconds(0.55f);
        EXPECT_FLOAT_EQ(alpha_of(o), 1) << "half a second of blinking";
        send(o, hit);
        seconds(0.55f);
        send(o, hit);
        EXPECT_TRUE(dead(o));
        seconds(0.5f);
        EXPECT_FALSE(o.get_component<SpriteRenderer>()->enabled());
        hero_to(40, 0.5f);
        frames(1);
        EXPECT_FALSE(dead(o));
        EXPECT_EQ(mal(o).darah, 3);
        EXPECT_NEAR(pos(o).x, 0, 1e-3f);
        scene().destroy(o);
        scene().destroy(hero_obj());
        frames(1);
    }
}

TEST_F(MalTest, AHeroThatLandsOnItIsHurtAndItsStompCostsAHitPoint) {
    floor(-60, 60);
    GameObject& o = make_mal(0, [](Sc_musuh_mal& m) {
        m.isMove = false;
        m.delayLompat = 100000;
        m.allowLempar = false;
    });
    make_hero({-0.3f, 2.5f}, true);
    frames(2);
    body(hero_obj()).set_velocity({0, -8});
    frames(30);
    ASSERT_FALSE(hero_heard().empty());
    EXPECT_EQ(hero_heard().front(), "hero_get_hit_left(1)")
        << "the hero a little left of it, knocked away left";
    send(o, frame::msg::kena_injak);  // the stomp that comes with the landing
    EXPECT_EQ(mal(o).darah, 2);
}

}  // namespace
}  // namespace starhop::enemies::test
