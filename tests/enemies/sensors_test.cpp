// The enemy wall sensor, the contact damage (side, above, the water enemy, the shell's kick hook,
// projectiles) and the eye.
#include <string>
#include <vector>

#include "enemies/Sc_mata_musuh.h"
#include "enemy_fixture.h"

namespace starhop::enemies::test {
namespace {

// --- Wall sensor

struct WallCase {
    const char* what;
    bool face_right;
    float wall_side;  // +1: the wall is to the right of the sensor, -1: to the left
    float gap;        // from the point half a unit in front of the pivot to the wall's face
    const char* tag;
    const char* layer;
    int anchor;
    float wall_height;  // centre of a thin wall, above the pivot
    // Whether the parent is told within the one frame that is run.
    bool seen;
};

TEST_F(EnemyScene, WallSensorLooksAheadOnTheSideTheEnemyFaces) {
    // The ray starts 0.5 in front of the pivot and is 0.2 long, so gaps of 0.199 and 0.21 fall
    // just inside and just outside it. With a gap of -0.3 the wall spans 0.2 to 1.2 from the pivot
    // and the ray starts within it, which still counts as seen.
    const WallCase cases[] = {
        {"facing right, ground 0.2 ahead", true, 1, 0.199f, "ground", "ground", posAnchor::tengah, 0, true},
        {"facing right, ground beyond the ray", true, 1, 0.21f, "ground", "ground", posAnchor::tengah, 0,
         false},
        {"facing right, inside the wall already", true, 1, -0.3f, "ground", "ground", posAnchor::tengah, 0,
         true},
        {"facing right, the wall behind", true, -1, 0.1f, "ground", "ground", posAnchor::tengah, 0, false},
        {"facing left, ground ahead", false, -1, 0.1f, "ground", "ground", posAnchor::tengah, 0, true},
        {"facing left, the wall behind", false, 1, 0.1f, "ground", "ground", posAnchor::tengah, 0, false},
        {"a strong enemy is a wall", true, 1, 0.1f, "musuh_kuat", "musuhFix", posAnchor::tengah, 0, true},
        {"an ordinary enemy is not", true, 1, 0.1f, "musuh", "musuhFix", posAnchor::tengah, 0, false},
        {"not on the sensor's layers", true, 1, 0.1f, "ground", "Default", posAnchor::tengah, 0, false},
        {"bottom anchor: the ray is raised half a unit", true, 1, 0.1f, "ground", "ground", posAnchor::bawah,
         0.5f, true},
        {"middle anchor misses a wall only half a unit up", true, 1, 0.1f, "ground", "ground",
         posAnchor::tengah, 0.5f, false},
    };
    int n = 0;
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The enemies and walls of earlier cases are left standing, so each case gets its own
        // place 50 units further on.
        float x = 50.0f * ++n;
        GameObject& enemy = make("enemy_" + std::to_string(n), {"Sc_enemy_test_listener"});
        enemy.transform().set_position({x, 0, 0});
        // An enemy without rotation faces left; half a turn about the y axis makes it face right,
        // and the sensor, as its child, turns with it.
        if (c.face_right) enemy.transform().set_euler_angles({0, 180, 0});
        GameObject& sensor = scene().create_object("sensor_wall", &enemy);
        auto* w = static_cast<Sc_detect_wall*>(
            sensor.attach_component(ClassRegistry::instance().create("Sc_detect_wall")));
        // Both layers are in the mask, so between the strong and the ordinary enemy only the tag
        // decides. The wall on the Default layer has the right tag and is left out by the mask.
        w->groundMask = mask({"ground", "musuhFix"});
        w->hasParent = true;
        w->posanchor = c.anchor;
        // The sensor gets a listener of its own, so that a message sent to the wrong object would
        // be noticed.
        sensor.attach_component(ClassRegistry::instance().create("Sc_enemy_test_listener"));
        scene().start_running(sensor);
        // A wall 1 wide; a thin one (0.2 high) when it must sit at a given height.
        float face = x + c.wall_side * (0.5f + c.gap);
        // The usual wall reaches 2 above and below the pivot, so the height of the ray does not
        // matter. The thin one at 0.5 spans 0.4 to 0.6: a ray at the pivot's height passes under
        // it, and one raised by 0.5 hits it.
        float height = c.wall_height != 0 ? 0.2f : 4;
        // The box is placed by its centre, half its width beyond the face. In the first case the
        // pivot is at 50, the face at 50.699 and the centre at 51.199.
        box("wall_" + std::to_string(n), {face + c.wall_side * 0.5f, c.wall_height}, {1, height}, c.tag,
            c.layer);
        // The sensor reports on each frame it sees a wall, so exactly one frame is run to get one
        // message or none.
        frames(1);
        EXPECT_EQ(heard(enemy).size(), c.seen ? 1u : 0u);
        EXPECT_TRUE(heard(sensor).empty()) << "told to the parent";
    }
}

TEST_F(EnemyScene, WallSensorWithoutHasParentTellsItsOwnObjectEveryFrame) {
    GameObject& enemy = scene().create_object("enemy");
    enemy.attach_component(ClassRegistry::instance().create("Sc_enemy_test_listener"));
    auto* w = static_cast<Sc_detect_wall*>(
        enemy.attach_component(ClassRegistry::instance().create("Sc_detect_wall")));
    w->groundMask = mask({"ground"});
    scene().start_running(enemy);
    // Unrotated, the enemy looks left. The wall's near face is at -1.1 + 0.5 = -0.6, which is 0.1
    // beyond the ray's start at -0.5, so it is well within reach.
    box("wall", {-1.1f, 0}, {1, 4});
    frames(3);
    EXPECT_EQ(heard(enemy), (std::vector<std::string>(3, "sentuh_tembok")));
    EXPECT_TRUE(w->sprRender.object() == enemy.ref()) << "its sprite taken on the first frame";
}

TEST_F(EnemyScene, WallSensorWithHasParentButNoParentSendsNothing) {
    GameObject& enemy = scene().create_object("enemy");
    enemy.attach_component(ClassRegistry::instance().create("Sc_enemy_test_listener"));
    auto* w = static_cast<Sc_detect_wall*>(
        enemy.attach_component(ClassRegistry::instance().create("Sc_detect_wall")));
    w->groundMask = mask({"ground"});
    // The object was created without a parent, so the message has nowhere to go. The wall is where
    // the test above sees it, and the enemy's own listener would show a message that fell back to
    // the enemy itself.
    w->hasParent = true;
    scene().start_running(enemy);
    box("wall", {-1.1f, 0}, {1, 4});
    frames(2);
    EXPECT_TRUE(heard(enemy).empty());
}

// --- Contact damage

struct HitCase {
    const char* what;
    // Positive x puts the enemy to the hero's right, positive y puts it above.
    Vec2 d;  // enemy position minus hero position
    const char* tag;
    // The damage, which arrives as the argument of the hero's message: 2 gives
    // hero_get_hit_left(2).
    int hitEfc;
    bool bun;
    // Goes into the animator's isDie flag; for a shell, true means it is resting and can be
    // kicked, false that it is moving and hurts.
    bool bun_dead;
    std::vector<std::string> to_hero;
    std::vector<std::string> to_self;
};

// The larger part of the offset decides. If y is at least as large as the sideways distance, as in
// (0.3, 1) or (1, 1), the enemy is above. If it is as far below, as in (-1, -1), the hero is on
// top, which is harmless for a land enemy. Otherwise it is a side hit, away from the enemy. An
// offset of (0, 0) counts as the hero on top, and since x is not positive there the water enemy
// knocks it right.
TEST_F(EnemyScene, ContactDamageByRelativePosition) {
    const std::vector<std::string> none;
    const HitCase cases[] = {
        {"enemy to the right: knocked left",
         {1, 0.2f},
         "musuh",
         1,
         false,
         false,
         {"hero_get_hit_left(1)"},
         none},
        {"enemy to the left: knocked right",
         {-1, 0.2f},
         "musuh",
         1,
         false,
         false,
         {"hero_get_hit_right(1)"},
         none},
        {"the damage is the argument", {1, 0}, "musuh", 2, false, false, {"hero_get_hit_left(2)"}, none},
        {"enemy above: knocked down", {0.3f, 1}, "musuh", 1, false, false, {"hero_get_hit_down(1)"}, none},
        {"exactly 45 degrees counts as above",
         {1, 1},
         "musuh",
         1,
         false,
         false,
         {"hero_get_hit_down(1)"},
         none},
        {"hero landing on a land enemy: no hit", {0.3f, -1}, "musuh", 1, false, false, none, none},
        {"hero at 45 degrees above: no hit", {-1, -1}, "musuh", 1, false, false, none, none},
        {"same place, land enemy: no hit", {0, 0}, "musuh", 1, false, false, none, none},
        {"hero landing on a water enemy: knocked sideways",
         {0.3f, -1},
         "musuh_air",
         1,
         false,
         false,
         {"hero_get_hit_left(1)"},
         none},
        {"same place, water enemy: knocked right",
         {0, 0},
         "musuh_air",
         1,
         false,
         false,
         {"hero_get_hit_right(1)"},
         none},
        {"resting shell right of the hero: kicked from the left",
         {1, 0},
         "musuh",
         1,
         true,
         true,
         none,
         {"bun_spin(kiri)"}},
        {"resting shell left of the hero: kicked from the right",
         {-1, 0},
         "musuh",
         1,
         true,
         true,
         none,
         {"bun_spin(kanan)"}},
        {"resting shell dropping on the hero: harmless", {0, 1}, "musuh", 1, true, true, none, none},
        {"moving shell hurts, then is told",
         {1, 0},
         "musuh",
         1,
         true,
         false,
         {"hero_get_hit_left(1)"},
         {"hero_hit_bun_spin(kanan)"}},
        {"moving shell from above",
         {0, 1},
         "musuh",
         1,
         true,
         false,
         {"hero_get_hit_down(1)"},
         {"hero_hit_bun_spin(kanan)"}},
    };
    GameObject& hero = make_hero({0, 0});
    int n = 0;
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        // One hero serves all the cases, so what it heard in the last one has to be forgotten
        // first.
        hero_heard().clear();
        GameObject& enemy = scene().create_object("enemy_" + std::to_string(++n));
        enemy.set_tag(c.tag);
        enemy.transform().set_position({c.d.x, c.d.y, 0});
        auto* a = enemy.add_component<Animator>();
        // The flag is declared on ordinary enemies too, where it has no effect, since isEnemyBun
        // is off.
        a->declare(frame::anim::isDie, c.bun_dead);
        auto* hit = static_cast<Sc_enemy_hit_hero*>(
            enemy.attach_component(ClassRegistry::instance().create("Sc_enemy_hit_hero")));
        hit->hitEfc = c.hitEfc;
        hit->isEnemyBun = c.bun;
        enemy.attach_component(ClassRegistry::instance().create("Sc_enemy_test_listener"));
        scene().start_running(enemy);
        frames(1);  // the first frame takes the shell's animator
        // The hit is called directly and the enemy has no collider, so the physics cannot add a
        // second hit and only the position counts.
        hit->hit_test(hero);
        EXPECT_EQ(hero_heard(), c.to_hero);
        EXPECT_EQ(heard(enemy), c.to_self);
        scene().destroy(enemy);
        frames(1);
    }
    // These are the three land enemies with the hero on top: at (0.3, -1), at (-1, -1) and at the
    // same place. The water enemy in those positions hurts and does not log this line.
    EXPECT_EQ(log_count("Musuh kena injak Hero: "), 3);
    EXPECT_EQ(log_count("tendang Bun kiri"), 1);
    EXPECT_EQ(log_count("tendang Bun kanan"), 1);
}

TEST_F(EnemyScene, ShellAnimatorIsTakenOnlyForTheShellEnemy) {
    GameObject* made[2];
    for (bool bun : {false, true}) {
        GameObject& o = scene().create_object(bun ? "shell" : "plain");
        o.add_component<Animator>();
        auto* hit = static_cast<Sc_enemy_hit_hero*>(
            o.attach_component(ClassRegistry::instance().create("Sc_enemy_hit_hero")));
        hit->isEnemyBun = bun;
        scene().start_running(o);
        // The flag serves as the index: false stores the plain enemy at 0 and true the shell at 1.
        made[bun] = &o;
    }
    GameObject& plain = *made[0];
    GameObject& shell = *made[1];
    frames(1);
    // Both objects carry an animator, so an empty reference here comes from the flag and not from
    // a missing component.
    EXPECT_FALSE(plain.get_component<Sc_enemy_hit_hero>()->anim.object());
    EXPECT_EQ(shell.get_component<Sc_enemy_hit_hero>()->anim.object(), shell.ref());
}

TEST_F(EnemyScene, AProjectileThatHurtsTheHeroIsGoneAtTheEndOfTheFrame) {
    GameObject& hero = make_hero({0, 0});
    struct Case {
        Vec2 at;
        bool hurts;
    };
    // The first bullet is beside the hero and hurts. The second is below it and has no water tag,
    // so it counts as landed on and does no harm; it must then survive even though destroyAfterHit
    // is set.
    for (const Case& c : {Case{{1, 0}, true}, Case{{0.2f, -1}, false}}) {
        hero_heard().clear();
        GameObject& bullet = scene().create_object("bullet");
        bullet.transform().set_position({c.at.x, c.at.y, 0});
        auto* hit = static_cast<Sc_enemy_hit_hero*>(
            bullet.attach_component(ClassRegistry::instance().create("Sc_enemy_hit_hero")));
        hit->destroyAfterHit = true;
        scene().start_running(bullet);
        frames(1);
        ObjRef ref = bullet.ref();
        hit->hit_test(hero);
        EXPECT_TRUE(ref) << "still there until the frame ends";
        frames(1);
        EXPECT_EQ(static_cast<bool>(ref), !c.hurts);
        EXPECT_EQ(hero_heard().size(), c.hurts ? 1u : 0u);
        // Only the harmless bullet is left to remove; the other is already gone and its reference
        // must not be followed.
        if (ref) scene().destroy(*ref.get());
        frames(1);
    }
}

// Through the physics layer: a hero walking into a mushroom, and one dropping onto it.
TEST_F(EnemyScene, TouchingAMushroomThroughThePhysicsLayer) {
    floor(-20, 20);
    make_hero({-3, 0.5f}, true);
    // With no speed the mushroom stays at x = 0, so the hero does all the approaching and the side
    // of the contact is certain.
    GameObject& m = make_funggi("funggi", 0, 1, false, 0, [](Sc_enemy_funggi& f) { f.speed = 0; });
    frames(2);
    // From the left: the mushroom is to the hero's right, so the hero is knocked left.
    for (int i = 0; i < 60 && hero_heard().empty(); ++i) {
        // Sixty steps of 0.1 would carry the hero from -3 to 3, right across the mushroom. The
        // loop stops at the first hit, before it can get to the other side.
        hero_obj().transform().translate({0.1f, 0, 0});
        frames(1);
    }
    EXPECT_EQ(hero_heard(), std::vector<std::string>{"hero_get_hit_left(1)"});

    // From above: landing on it is the stomp ray's business, not a hit.
    hero_heard().clear();
    // The hero is lifted straight over the mushroom first and then lowered 16 x 0.05 = 0.8, to
    // 1.4. Coming down in small steps keeps the contact on the top; arriving from the side would
    // be a hit.
    hero_to(pos(m).x, 2.2f);
    frames(2);
    for (int i = 0; i < 16; ++i) {  // down to 0.1 into the mushroom's top
        hero_obj().transform().translate({0, -0.05f, 0});
        frames(1);
    }
    EXPECT_TRUE(hero_heard().empty());
    // At least one, because the exact number of times the contact is reported during the descent
    // does not matter here.
    EXPECT_GE(log_count("Musuh kena injak Hero: "), 1);
    EXPECT_FALSE(dead(m)) << "the enemy side never decides a stomp";
}

// --- The eye

TEST_F(EnemyScene, EyeTellsItsParentWhenTheHeroEntersAndLeaves) {
    GameObject& enemy = make("piranha", {"Sc_enemy_test_listener"});
    enemy.transform().set_position({0, 0, 0});
    GameObject& eye = scene().create_object("mata", &enemy);
    auto* b = eye.add_component<RigidBody>();
    // A kinematic body is not moved by gravity, so the watched area stays where the enemy is.
    b->set_type(BodyType::Kinematic);
    auto* area = eye.add_component<BoxCollider>();
    // The area reaches 2 to each side and 1 up and down, so a hero at x = 1.5 is inside and one at
    // 10 is well outside.
    area->set_size({4, 2});
    area->set_trigger(true);
    eye.attach_component(ClassRegistry::instance().create("Sc_mata_musuh"));
    scene().start_running(eye);
    GameObject& stranger = scene().create_object("crab");
    stranger.transform().set_position({20, 0, 0});
    // Without gravity the stranger stays where it is put, and so is certain to be inside the area
    // when it is moved there.
    stranger.add_component<RigidBody>()->set_gravity_scale(0);
    stranger.add_component<BoxCollider>();
    scene().start_running(stranger);
    make_hero({10, 0}, true);
    frames(3);
    // The hero was made after the eye and is still far outside the area, so the eye must find it
    // by itself and not through a touch.
    EXPECT_EQ(eye.get_component<Sc_mata_musuh>()->hero, hero_obj().ref());

    stranger.transform().set_position({0, 0, 0});
    frames(3);
    EXPECT_TRUE(heard(enemy).empty()) << "only the hero is seen";

    hero_to(1.5f, 0);
    // Entering and leaving each get frames of their own; two moves within one frame would leave
    // the physics no chance to notice the visit.
    frames(3);
    hero_to(10, 0);
    frames(3);
    EXPECT_EQ(heard(enemy), (std::vector<std::string>{"hero_terlihat(true)", "hero_terlihat(false)"}));
}

}  // namespace
}  // namespace starhop::enemies::test
