// The enemies' projectiles: the worm's bullet, the cannon's and the ice bullet, and the thrown
// weapon. Their flights and lifetimes frame by frame, a stomp that knocks a bullet out of the air,
// and what they do to the hero.
#include <cmath>
#include <string>
#include <vector>

#include "enemies/Sc_cannon_bullet.h"
#include "enemies/Sc_ice_bullet.h"
#include "enemies/Sc_musuh_mallow_weapon.h"
#include "enemies/Sc_worm_bullet.h"
#include "shooters_fixture.h"

namespace starhop::enemies::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ProjectileTest : public ShooterScene {};

// --- The worm's bullet

TEST_F(ProjectileTest, AWormBulletFliesAtFiveTowardsWhereTheHeroWasAndKeepsThatWay) {
    struct Case {
        const char* what;
        Vec2 hero;
        Vec2 velocity;  // worked out by hand: 5 along the line to the hero
    };
    // The three distances are 10, 5 and 2, yet the speed stays 5. The offset (-3, 4) already has
    // length 5, so it is its own velocity, while (0, -2) is scaled by 5 / 2 to (0, -5). A speed
    // that depended on the distance would fail here.
    const Case cases[] = {
        {"hero to the right", {10, 0}, {5, 0}},
        {"hero up and to the left", {-3, 4}, {-3, 4}},
        {"hero below, near", {0, -2}, {0, -5}},
    };
    make_hero({0, 0});
    TemplateRef t = bullet_template("Sc_worm_bullet", "worm_bullet");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases start at x = 100, 200 and 300 and the hero is placed relative to each start,
        // so a bullet that aimed from the world's origin would miss the expected velocity.
        Vec3 from{100.0f * ++n, 50, 0};
        hero_to(from.x + c.hero.x, from.y + c.hero.y);
        GameObject& bullet = spawn_copy(t, from);
        // The bullet takes its aim within this first frame, so the hero must already be in place
        // before it and may move only after it.
        frames(1);
        EXPECT_NEAR(b<Sc_worm_bullet>(bullet).moveDirection.x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(b<Sc_worm_bullet>(bullet).moveDirection.y, c.velocity.y, 1e-4f);
        // The hero moves away at once: the bullet does not follow.
        hero_to(from.x - 40, from.y + 40);
        // With the frame above this makes 60 frames, one second, so the distance covered can be
        // compared directly with the velocity.
        frames(59);
        Vec3 p = pos(bullet);
        EXPECT_NEAR(p.x - from.x, c.velocity.x, 1e-3f) << "one second of flight";
        EXPECT_NEAR(p.y - from.y, c.velocity.y, 1e-3f);
        scene().destroy(bullet);
        frames(1);
    }
}

TEST_F(ProjectileTest, AWormBulletIsGoneAfterFiveSeconds) {
    make_hero({10, 0});
    GameObject& bullet = spawn_copy(bullet_template("Sc_worm_bullet", "worm_bullet"), {0, 0, 0});
    // The reference turns false once the object is gone; the plain C++ reference must not be
    // touched after that.
    ObjRef ref = bullet.ref();
    // The two waits check at 4.95 s and 5.05 s, three frames either side of the limit.
    seconds(4.95f);
    EXPECT_TRUE(ref);
    seconds(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(ProjectileTest, AWormBulletWithoutAHeroStaysWhereItAppeared) {
    GameObject& bullet = spawn_copy(bullet_template("Sc_worm_bullet", "worm_bullet"), {3, 4, 0});
    // Half a second is long enough to tell: at speed 5 a flying bullet would be 2.5 units away.
    frames(30);
    EXPECT_EQ(pos(bullet), Vec3(3, 4, 0));
}

// --- The cannon's and the ice bullet: along their own up axis

TEST_F(ProjectileTest, CannonAndIceBulletsFlyAtSixAlongTheirOwnUpAxisForTenSeconds) {
    struct Case {
        float rot_z;
        Vec2 velocity;
    };
    // Up is (0, 1) at no rotation and turns counter-clockwise, so 90 degrees gives (-1, 0), times
    // 6 is (-6, 0), and 270 gives (6, 0).
    const Case cases[] = {{90, {-6, 0}}, {270, {6, 0}}, {0, {0, 6}}, {180, {0, -6}}};
    // The hero is far below, out of reach: a bullet flying down covers only 60 units in its ten
    // seconds. It also shows that these bullets do not aim, since only one of the four angles
    // points down.
    make_hero({0, -100});
    struct Flying {
        std::string what;
        ObjRef bullet;
        Vec3 from;
        Vec2 velocity;
    };
    std::vector<Flying> flying;
    for (const char* cls : {"Sc_cannon_bullet", "Sc_ice_bullet"}) {
        TemplateRef t = bullet_template(cls, "bullet");
        for (const Case& c : cases) {
            // All eight bullets are in the air together, 100 units apart. A sideways flight covers
            // 60 units at most, so no bullet reaches its neighbour's start.
            Vec3 from{100.0f * static_cast<float>(flying.size()), 0, 0};
            flying.push_back({std::string(cls) + " at " + std::to_string(c.rot_z),
                              spawn_copy(t, from, c.rot_z).ref(), from, c.velocity});
        }
    }
    seconds(1);
    for (const Flying& f : flying) {
        SCOPED_TRACE(f.what);
        Vec3 p = f.bullet->transform().position();
        EXPECT_NEAR(p.x - f.from.x, f.velocity.x, 1e-3f);
        EXPECT_NEAR(p.y - f.from.y, f.velocity.y, 1e-3f);
    }
    // Together with the first second this is 9.95 s, just before the end of the lifetime; the next
    // wait goes to 10.05 s.
    seconds(8.95f);
    for (const Flying& f : flying)
        EXPECT_TRUE(f.bullet) << f.what;
    seconds(0.1f);
    for (const Flying& f : flying)
        EXPECT_FALSE(f.bullet) << f.what << ": gone after 10 s";
}

// --- Stomps and shots on any of the three

struct BulletKind {
    const char* cls;
    float rot_z;
    // Each kind logs its own text, so a count of 1 holds for each kind even though the loop runs
    // all three in one test.
    const char* stomped_line;
    const char* shot_line;
    float lifetime;
};

// The angle 270 sends the cannon's and the ice bullet to the right. The worm's needs no angle,
// because it aims at the hero, which the tests below place on the right.
const BulletKind kBullets[] = {
    {"Sc_worm_bullet", 0, "Bullet Worm Kena Injak", "Worm Bullet Mati Mental", 5},
    {"Sc_cannon_bullet", 270, "Bullet Cannon Kena Injak", "Cannon Bullet Mati Mental", 10},
    {"Sc_ice_bullet", 270, "Bullet ice Kena Injak", "Ice Bullet Mati Mental", 10},
};

// The three classes share no base that is used here, so each is asked for in turn. The last is
// used without a check: the object must carry one of the three.
bool knocked_out(GameObject& o) {
    if (auto* w = o.get_component<Sc_worm_bullet>()) return w->statMati;
    if (auto* c = o.get_component<Sc_cannon_bullet>()) return c->statMati;
    return o.get_component<Sc_ice_bullet>()->statMati;
}

TEST_F(ProjectileTest, AStompedBulletStopsFallsAndCanNoLongerHurt) {
    for (const BulletKind& k : kBullets) {
        SCOPED_TRACE(k.cls);
        // The hero lies ahead (right) and below, where the falling bullet will pass it.
        make_hero({8, 0}, true);
        GameObject& bullet = spawn_copy(bullet_template(k.cls, "bullet"), {0, 3, 0}, k.rot_z);
        ObjRef ref = bullet.ref();
        frames(30);
        float x = pos(bullet).x;
        // The worm's bullet is the slowest sideways: aimed from (0, 3) at (8, 0) it moves 5 x 8 /
        // 8.54 = 4.68 a second, or 2.34 in these 30 frames. The other two cover 3.
        ASSERT_GT(x, 2) << "flying right";
        send(bullet, frame::msg::kena_injak);
        send(bullet, frame::msg::kena_injak);
        EXPECT_TRUE(knocked_out(bullet));
        EXPECT_EQ(log_count(k.stomped_line), 1) << "the second stomp finds it already down";
        frames(1);
        EXPECT_EQ(bullet.get_component<Collider>(), nullptr) << "its collider is gone";
        // The body has to be changed in place; a second one added beside it would fail here.
        ASSERT_EQ(bullet.get_components<RigidBody>().size(), 1u);
        EXPECT_EQ(body(bullet).type(), BodyType::Dynamic);

        // It falls straight down, through the hero, who is not hurt.
        hero_to(x, 1);
        seconds(1);
        // The sideways speed must be lost at the stomp, or the bullet would have drifted several
        // units during this second.
        EXPECT_NEAR(pos(bullet).x, x, 1e-3f);
        EXPECT_LT(pos(bullet).y, 0);
        EXPECT_TRUE(hero_heard().empty());
        seconds(k.lifetime);
        EXPECT_FALSE(ref) << "still gone at the end of its timer";
        scene().destroy(hero_obj());
        frames(1);
    }
}

TEST_F(ProjectileTest, AShotLeavesABulletFlying) {
    for (const BulletKind& k : kBullets) {
        SCOPED_TRACE(k.cls);
        make_hero({20, 0});
        GameObject& bullet = spawn_copy(bullet_template(k.cls, "bullet"), {0, 0, 0}, k.rot_z);
        // This frame lets the worm's bullet take its direction before the shot arrives.
        frames(1);
        send(bullet, frame::msg::mati_mental);
        EXPECT_EQ(log_count(k.shot_line), 1);
        EXPECT_FALSE(knocked_out(bullet));
        float x = pos(bullet).x;
        frames(30);
        // Half a second at full speed is 2.5 units for the worm's bullet and 3 for the others, so
        // more than 2 means the shot has not slowed it.
        EXPECT_GT(pos(bullet).x, x + 2);
        EXPECT_NE(bullet.get_component<Collider>(), nullptr);
        scene().destroy(bullet);
        scene().destroy(hero_obj());
        frames(1);
    }
}

TEST_F(ProjectileTest, AnIceBulletFlyingIntoTheHeroHurtsItOnceAndIsGone) {
    make_hero({4, 0}, true);
    GameObject& bullet = spawn_copy(bullet_template("Sc_ice_bullet", "ice_bullet"), {0, 0, 0}, 270);
    ObjRef ref = bullet.ref();
    // At speed 6 the bullet covers the 4 units to the hero in two thirds of a second, long before
    // its own ten seconds are up.
    seconds(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(hero_heard(), std::vector<std::string>{"hero_get_hit_right(1)"})
        << "it came from the left: the hero is knocked away to the right";
}

// --- The thrown weapon

class WeaponTest : public ShooterScene {
  protected:
    // The thrown weapon as the game's template: a dynamic body, a trigger circle, the behaviour
    // with its burst.
    TemplateRef weapon_template(float gravity, float highPass) {
        GameObject& t = scene().create_prototype("weapon");
        t.set_layer(layer("musuh"));
        auto* rb = t.add_component<RigidBody>();
        rb->set_gravity_scale(gravity);
        auto* circle = t.add_component<CircleCollider>();
        circle->set_radius(0.25f);
        // A trigger reports the touch without pushing, so the weapon neither shoves the hero nor
        // comes to rest on the floor.
        circle->set_trigger(true);
        auto* w = static_cast<Sc_musuh_mallow_weapon*>(
            t.attach_component(ClassRegistry::instance().create("Sc_musuh_mallow_weapon")));
        // This is the upward launch speed. Zero here and zero gravity leave only the pull, which
        // most of the tests below use to keep the path a straight line.
        w->highPass = highPass;
        w->preHit = effect_template("weapon_hit");
        return TemplateRef{t.ref()};
    }
};

TEST_F(WeaponTest, IsPulledAtTheDistanceToTheHeroPerSecondAtMostTen) {
    struct Case {
        float hero_x;
        // In units a second: the distance to the hero, but no more than 10, so 20 away gives 10
        // and 4 away gives 4.
        float pull;
    };
    // Without the launch and gravity the pull alone moves it, straight at the hero's first place.
    for (const Case& c : {Case{20, 10}, Case{4, 4}, Case{-6, 6}}) {
        SCOPED_TRACE(c.hero_x);
        make_hero({c.hero_x, 0});
        GameObject& w = spawn_copy(weapon_template(0, 0), {0, 0, 0});
        frames(1);
        EXPECT_FLOAT_EQ(b<Sc_musuh_mallow_weapon>(w).jarakHero, c.pull);
        EXPECT_EQ(b<Sc_musuh_mallow_weapon>(w).targetHero, Vec2(c.hero_x, 0));
        hero_to(c.hero_x, 30);
        frames(29);
        // The pull is fixed on the first frame and does not weaken as the gap closes: from 4 units
        // away it covers 30 / 60 x 4 = 2.
        EXPECT_NEAR(std::fabs(pos(w).x), 30 * kFrame * c.pull, 1e-3f) << "half a second of pull";
        EXPECT_NEAR(pos(w).y, 0, 1e-4f) << "towards the first place, not the hero's new one";
        scene().destroy(w);
        scene().destroy(hero_obj());
        frames(1);
    }
}

TEST_F(WeaponTest, LaunchedUpItSpinsAndArcsOntoTheHerosPlaceInAboutASecond) {
    make_hero({6, 0});
    GameObject& w = spawn_copy(weapon_template(3, 15), {0, 0, 0});
    frames(1);
    // One step of gravity would already have lowered this to about 14.5, so the exact value means
    // the launch has only just been made.
    EXPECT_FLOAT_EQ(b<Sc_musuh_mallow_weapon>(w).rb.get()->velocity().y, 15) << "launched straight up";
    float top = 0;
    float z0 = w.transform().euler_angles().z;
    frames(1);
    EXPECT_NEAR(delta_angle(z0, w.transform().euler_angles().z), 10, 1e-3f) << "10 degrees a frame";
    // Without the pull it would be back at its height after 2 x 15 / (3 x 9.81) = 1.02 s; the pull
    // draws it down as well as across, so a little sooner.
    int down_at = -1;
    // Two frames have passed already, so counting from 3 makes the result the number of frames
    // since the weapon appeared. It stays -1 if the weapon is not down by frame 90.
    for (int f = 3; f <= 90 && down_at < 0; ++f) {
        frames(1);
        top = std::max(top, pos(w).y);
        if (pos(w).y <= 0) down_at = f;
    }
    // Without the pull the peak would be 15 x 15 / (2 x 3 x 9.81) = 3.8, so 2 leaves room for what
    // the pull takes off.
    EXPECT_GT(top, 2) << "it rises";
    EXPECT_GE(down_at, 45);
    // 1.02 s is 61 frames; one more is allowed for rounding to whole frames.
    EXPECT_LE(down_at, 62);
    EXPECT_GT(pos(w).x, 3) << "most of the way across";
    EXPECT_LE(pos(w).x, 6 + 1e-3f) << "never past the hero's place";
}

TEST_F(WeaponTest, HurtsTheHeroByOneAndBurstsOrBurstsOnTheGround) {
    make_hero({3, 0}, true);
    GameObject& w = spawn_copy(weapon_template(0, 0), {0, 0, 0});
    ObjRef ref = w.ref();
    seconds(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(hero_heard(), std::vector<std::string>{"hero_get_hit(1)"});
    EXPECT_EQ(count("weapon_hit"), 1);
    // The burst began somewhere within the second before, so another 2.1 s is past its end
    // whenever that was.
    seconds(2.1f);
    EXPECT_EQ(count("weapon_hit"), 0) << "the burst lasts 2 s";

    // Thrown down at a hero standing on a floor: the floor comes first.
    hero_heard().clear();
    floor(-10, 10);
    hero_to(3, -5);
    // The hero is 7 units straight below, so the pull of 7 a second would need about a second to
    // get there; the floor lies between and has to end the flight first.
    GameObject& w2 = spawn_copy(weapon_template(0, 0), {3, 2, 0});
    ObjRef ref2 = w2.ref();
    seconds(1);
    EXPECT_FALSE(ref2);
    EXPECT_TRUE(hero_heard().empty());
    EXPECT_EQ(count("weapon_hit"), 1);
}

TEST_F(WeaponTest, IsGoneAfterThreeSeconds) {
    // At the highest pull of 10 the weapon covers 30 units in its three seconds, so it cannot
    // reach this hero and only the timer can remove it.
    make_hero({500, 0});
    GameObject& w = spawn_copy(weapon_template(0, 0), {0, 0, 0});
    ObjRef ref = w.ref();
    seconds(2.95f);
    EXPECT_TRUE(ref);
    seconds(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(count("weapon_hit"), 0) << "no burst in the air";
}

}  // namespace
}  // namespace starhop::enemies::test
