// Small physics scenes for the enemy tests: static boxes as ground and walls, a hero that records
// the hit messages it gets, and mushrooms built like the game's template (in code, so a test sees
// every part it depends on).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "enemies/Sc_detect_wall.h"
#include "enemies/Sc_enemy_funggi.h"
#include "enemies/Sc_enemy_hit_hero.h"
#include "frame/vocabulary.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"
#include "support/recorder.h"

namespace starhop::enemies::test {

using namespace starhop::platform;

// Records the messages of a fixed list that reach its object, as "name" or "name(argument)".
class Sc_enemy_test_listener : public Behaviour {
  public:
    std::vector<std::string> heard;

    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& h : heard)
            n += h == entry;
        return n;
    }

    static void register_once() {
        static const bool done = [] {
            namespace m = starhop::frame::msg;
            starhop::test::register_recorder<Sc_enemy_test_listener>(
                "Sc_enemy_test_listener",
                {m::hero_get_hit, m::hero_get_hit_left, m::hero_get_hit_right, m::hero_get_hit_down,
                 m::sentuh_tembok, m::bun_spin, m::hero_hit_bun_spin, m::hero_terlihat, m::kena_injak,
                 m::mati_mental, m::hero_kebal_nonaktif, m::sfx_musuhKenaInjak, m::sfx_musuhKenaSeruduk,
                 m::sfx_musuhKenaTembok, m::sfx_ledakkanMeteor},
                [](const Name& n, const Arg& a) { return n.str() + describe(a); });
            return true;
        }();
        (void)done;
    }

  private:
    static std::string describe(const Arg& a) {
        if (auto* i = std::get_if<int>(&a)) return "(" + std::to_string(*i) + ")";
        if (auto* b = std::get_if<bool>(&a)) return *b ? "(true)" : "(false)";
        if (auto* s = std::get_if<std::string>(&a)) return "(" + *s + ")";
        return "";
    }
};

// The mushroom template's geometry at scale 1 (the size class scales it by 2 x size).
inline constexpr float kCapsuleWidth = 0.45f;
inline constexpr float kCapsuleHeight = 0.5f;
inline constexpr float kSensorAhead = 0.12f;

class EnemyScene : public starhop::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Sc_enemy_test_listener::register_once();
    }

    int layer(const char* name) { return engine->project().layer(name); }
    LayerMask mask(std::initializer_list<const char*> names) {
        LayerMask m;
        for (const char* n : names)
            m.bits |= 1u << layer(n);
        return m;
    }

    // A static box given by its centre and size.
    GameObject& box(const std::string& name, Vec2 centre, Vec2 size, const char* tag = "ground",
                    const char* layer_name = "ground") {
        GameObject& o = scene().create_object(name);
        o.set_tag(tag);
        o.set_layer(layer(layer_name));
        o.transform().set_position({centre.x, centre.y, 0});
        o.add_component<BoxCollider>()->set_size(size);
        scene().start_running(o);
        return o;
    }
    // A floor whose top is at y = 0, from x0 to x1.
    GameObject& floor(float x0, float x1, const std::string& name = "floor") {
        return box(name, {(x0 + x1) / 2, -0.5f}, {x1 - x0, 1});
    }

    // The hero: a listener named "hero". With a body it is a capsule like the game's (0.7 x 1, its
    // centre half a unit above its feet) that gravity does not move, so a test places it; without one
    // it is only a position for the distance tests.
    GameObject& make_hero(Vec2 at, bool with_body = false) {
        GameObject& o = scene().create_object(frame::obj::hero);
        o.set_layer(layer("hero"));
        o.transform().set_position({at.x, at.y, 0});
        if (with_body) {
            auto* body = o.add_component<RigidBody>();
            body->set_mass(50);
            body->set_gravity_scale(0);
            body->set_freeze_rotation(true);
            o.add_component<CapsuleCollider>()->set_size({0.7f, 1});
        }
        o.attach_component(ClassRegistry::instance().create("Sc_enemy_test_listener"));
        scene().start_running(o);
        hero_ = o.ref();
        return o;
    }
    GameObject& hero_obj() { return *hero_.get(); }
    std::vector<std::string>& hero_heard() { return hero_->get_component<Sc_enemy_test_listener>()->heard; }
    void hero_to(float x, float y = 0.5f) { hero_obj().transform().set_position({x, y, 0}); }

    // A mushroom as the template builds it. `x` is its centre; it stands on y = `feet`. Facing right
    // turns it 180 degrees about y. `set` may change fields before it starts.
    GameObject& make_funggi(const std::string& name, float x, int size = 1, bool face_right = false,
                            float feet = 0, std::function<void(Sc_enemy_funggi&)> set = {}) {
        float scale = 2.0f * static_cast<float>(size);
        GameObject& o = scene().create_object(name);
        o.set_tag(frame::tag::musuh);
        o.set_layer(layer("musuh"));
        o.transform().set_position({x, feet + 0.5f * kCapsuleHeight * scale, 0});
        if (face_right) o.transform().set_euler_angles({0, 180, 0});
        auto* body = o.add_component<RigidBody>();
        body->set_mass(6);
        body->set_gravity_scale(3);
        body->set_freeze_rotation(true);
        o.add_component<CapsuleCollider>()->set_size({kCapsuleWidth, kCapsuleHeight});
        o.add_component<SpriteRenderer>()->set_size({0.5f, 0.5f});
        auto* a = o.add_component<Animator>();
        a->declare(frame::anim::isWalk, false);
        a->declare(frame::anim::isDie, false);
        auto* f = static_cast<Sc_enemy_funggi*>(
            o.attach_component(ClassRegistry::instance().create("Sc_enemy_funggi")));
        f->groundMask = mask({"ground"});
        f->sizeFunggi = size;
        if (set) set(*f);
        o.attach_component(ClassRegistry::instance().create("Sc_enemy_hit_hero"));
        o.attach_component(ClassRegistry::instance().create("Sc_enemy_test_listener"));
        GameObject& sensor = scene().create_object("sensor_wall", &o);
        sensor.transform().set_local_position({-kSensorAhead, 0, 0});
        auto* w = static_cast<Sc_detect_wall*>(
            sensor.attach_component(ClassRegistry::instance().create("Sc_detect_wall")));
        w->groundMask = mask({"ground", "musuhFix"});
        w->hasParent = true;
        scene().start_running(o);
        return o;
    }

    static Sc_enemy_funggi& funggi(GameObject& o) { return *o.get_component<Sc_enemy_funggi>(); }
    static Animator& anim(GameObject& o) { return *o.get_component<Animator>(); }
    static SpriteRenderer& sprite(GameObject& o) { return *o.get_component<SpriteRenderer>(); }
    static RigidBody& body(GameObject& o) { return *o.get_component<RigidBody>(); }
    static CapsuleCollider& capsule(GameObject& o) { return *o.get_component<CapsuleCollider>(); }
    static std::vector<std::string>& heard(GameObject& o) {
        return o.get_component<Sc_enemy_test_listener>()->heard;
    }
    static bool dead(GameObject& o) { return anim(o).get_bool(frame::anim::isDie); }
    static float facing(GameObject& o) { return o.transform().euler_angles().y; }
    static Vec3 pos(GameObject& o) { return o.transform().position(); }

    void send(GameObject& to, Name message, Arg arg = {}) { engine->send(&to, message, arg); }
    // Whole frames for `seconds` at the fixed 60 frames per second.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    int log_count(const std::string& line) {
        int n = 0;
        for (const auto& l : engine->log().lines())
            n += l == line;
        return n;
    }

    ObjRef hero_;
};

}  // namespace starhop::enemies::test
