// Small physics scenes for the hero's tests: static boxes as ground and walls, a listener that
// records the messages the hero sends, and a hero built like the game's template.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/vocabulary.h"
#include "hero/Sc_detect_wall_hero.h"
#include "hero/Sc_hero.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui.h"
#include "support/engine_fixture.h"

namespace starhop::hero::test {

using namespace starhop::platform;

// Records every message of a fixed list that reaches its object (sound cues, HUD updates, enemy
// messages, the crush report), with the argument.
class Sc_hero_test_listener : public Behaviour {
  public:
    struct Got {
        std::string name;
        Arg arg;
    };
    std::vector<Got> got;

    int count(std::string_view name) const {
        int n = 0;
        for (const auto& g : got)
            n += g.name == name;
        return n;
    }
    std::vector<int> ints(std::string_view name) const {
        std::vector<int> out;
        for (const auto& g : got) {
            if (g.name == name) out.push_back(std::get<int>(g.arg));
        }
        return out;
    }
    void clear() { got.clear(); }

    static void register_once() {
        static const bool done = [] {
            ClassInfo& info = register_class<Sc_hero_test_listener>("Sc_hero_test_listener");
            namespace m = starhop::frame::msg;
            for (const Name& n : {m::sfx_jump, m::sfx_sliding, m::sfx_musuhKenaInjak, m::sfx_swimUp,
                                  m::sfx_swim, m::sfx_cipratanAir, m::checkpoint_dalam_air, m::update_skor,
                                  m::update_darah, m::kena_injak, m::mati_mental, m::sentuh_tembok,
                                  m::hero_kejepit_ground, m::sfx_kenaMusuh, m::sfx_voiceKenaMusuh,
                                  m::sfx_heroMati, m::update_hero_life, m::save_squarecoins_lifehero}) {
                info.methods[n.id()] =
                    MethodInfo{n, true, [n](Behaviour& b, const Arg& a) {
                                   static_cast<Sc_hero_test_listener&>(b).got.push_back({n.str(), a});
                               }};
            }
            return true;
        }();
        (void)done;
    }
};

// Hero geometry as in the template: capsules 0.7 wide and 1 tall, the centre half a unit above the
// feet. The sprite here is 1 x 1, so the sensor's head and feet rays start at the capsule's ends.
inline constexpr float kHeroHalfHeight = 0.5f;
inline constexpr float kHeroHalfWidth = 0.35f;

class HeroScene : public starhop::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Sc_hero_test_listener::register_once();
        engine->app().set_platform(Platform::Android);
    }

    int layer(const char* name) { return engine->project().layer(name); }
    LayerMask mask(std::initializer_list<const char*> names) {
        LayerMask m;
        for (const char* n : names)
            m.bits |= 1u << layer(n);
        return m;
    }

    // A static box: position of its centre, size, rotation about z (degrees).
    GameObject& box(const std::string& name, Vec2 centre, Vec2 size, const char* tag = "ground",
                    const char* layer_name = "ground", float angle = 0, bool trigger = false) {
        GameObject& o = scene().create_object(name);
        o.set_tag(tag);
        o.set_layer(layer(layer_name));
        o.transform().set_position({centre.x, centre.y, 0});
        o.transform().set_euler_angles({0, 0, angle});
        auto* c = o.add_component<BoxCollider>();
        c->set_size(size);
        c->set_trigger(trigger);
        scene().start_running(o);
        return o;
    }

    // A static object that records the messages it gets (an enemy dummy).
    GameObject& dummy(const std::string& name, Vec2 centre, Vec2 size, const char* tag,
                      const char* layer_name) {
        GameObject& o = scene().create_object(name);
        o.set_tag(tag);
        o.set_layer(layer(layer_name));
        o.transform().set_position({centre.x, centre.y, 0});
        o.add_component<BoxCollider>()->set_size(size);
        o.attach_component(ClassRegistry::instance().create("Sc_hero_test_listener"));
        scene().start_running(o);
        return o;
    }
    static Sc_hero_test_listener& inbox(GameObject& o) { return *o.get_component<Sc_hero_test_listener>(); }

    // A listener object under a well-known name.
    Sc_hero_test_listener& listener(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = make(name, {"Sc_hero_test_listener"}, parent);
        return *o.get_component<Sc_hero_test_listener>();
    }

    // The hero: body, the two capsules (the normal one first), animator, sprite, mask child, dust.
    // Standing on y = 0 its centre is at y = 0.5. `controller` may name a lighter one (Sc_hero3 ...).
    GameObject& make_hero(Vec2 at, bool with_controller = true, const char* controller = "Sc_hero") {
        GameObject& o = scene().create_object(frame::obj::hero);
        o.set_layer(layer("hero"));
        o.transform().set_position({at.x, at.y, 0});
        auto* body = o.add_component<RigidBody>();
        body->set_mass(50);
        body->set_gravity_scale(8);
        body->set_freeze_rotation(true);
        auto* big = o.add_component<CapsuleCollider>();
        big->set_size({2 * kHeroHalfWidth, 2 * kHeroHalfHeight});
        big->set_friction(1);
        auto* low = o.add_component<CapsuleCollider>();
        low->set_size({2 * kHeroHalfWidth, 2 * kHeroHalfHeight});
        low->set_friction(0);
        low->set_enabled(false);
        auto* a = o.add_component<Animator>();
        for (const char* p : {"isWalk", "isRun", "isJump", "isClimb", "isSlide", "isSwim", "isHit", "isDie"})
            a->declare(p, false);
        a->declare("velo_jump", 0.0f);
        a->declare("renangbawah", 0.0f);
        o.add_component<SpriteRenderer>()->set_size({1, 1});
        GameObject& m = scene().create_object(frame::obj::sprite_mask, &o);
        (void)m;
        GameObject& d = scene().create_object("dust", &o);
        d.add_component<ParticleSystem>();
        GameObject& dj = scene().create_object("dustJump", &o);
        dj.add_component<ParticleSystem>();

        o.attach_component(ClassRegistry::instance().create("Sc_hero_test_listener"));
        auto* sensor = static_cast<Sc_detect_wall_hero*>(
            o.attach_component(ClassRegistry::instance().create("Sc_detect_wall_hero")));
        sensor->groundMask = mask({"ground"});
        if (with_controller) {
            auto* hero =
                static_cast<Sc_hero*>(o.attach_component(ClassRegistry::instance().create(controller)));
            hero->groundMask = mask({"ground"});
            hero->musuhMask = mask({"musuh", "musuhFix", "trap"});
            hero->colBigFriction = CompRef<CapsuleCollider>(o.ref(), 0);
            hero->colLowFriction = CompRef<CapsuleCollider>(o.ref(), 1);
            hero->dust = CompRef<ParticleSystem>(d.ref());
            hero->dustJump = CompRef<ParticleSystem>(dj.ref());
        }
        scene().start_running(o);
        hero_ = o.ref();
        return o;
    }

    // The HUD canvas with its on-screen joystick, and the sound manager: both record what they get.
    void make_hud() {
        hud_ = &listener(frame::obj::cvs_ui);
        GameObject& j = scene().create_object("joystick", &hud_->object());
        j.add_component<Joystick>();
        scene().start_running(j);
        sound_ = &listener(frame::obj::sound_manager);
    }

    GameObject& hero_obj() { return *hero_.get(); }
    Sc_hero_test_listener& hero_inbox() { return *hero_->get_component<Sc_hero_test_listener>(); }
    Sc_hero& hero() { return *hero_->get_component<Sc_hero>(); }
    Sc_detect_wall_hero& sensor() { return *hero_->get_component<Sc_detect_wall_hero>(); }
    RigidBody& body() { return *hero_->get_component<RigidBody>(); }
    Animator& anim() { return *hero_->get_component<Animator>(); }
    Vec3 pos() { return hero_obj().transform().position(); }
    float vy() { return body().velocity().y; }

    // Puts the hero somewhere at rest (a teleport keeps the velocity, so it is cleared too).
    void place(Vec2 at) {
        hero_obj().transform().set_position({at.x, at.y, -1});
        body().set_velocity({0, 0});
    }
    void face_left() { hero_obj().transform().set_euler_angles({0, 180, 0}); }
    void stick(Vec2 v) { engine->input().set_script_stick(v); }

    ObjRef hero_;
    Sc_hero_test_listener* hud_ = nullptr;
    Sc_hero_test_listener* sound_ = nullptr;
};

}  // namespace starhop::hero::test
