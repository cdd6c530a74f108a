// Scenes for the trap and door tests, built from the game's own templates: a hero body that
// records the messages it gets, a recording sound manager, static ground boxes, and the frame time
// of one physics step a frame, so contact updates and frames count alike.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/vocabulary.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace starhop::test {

// Records what reaches its object: "name" or "name(argument)".
class Sc_trap_test_listener : public platform::Behaviour {
  public:
    std::vector<std::string> heard;
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), entry));
    }
    static void register_once();
};

class TrapsScene : public ::testing::Test {
  protected:
    using GameObject = platform::GameObject;
    using Vec2 = platform::Vec2;
    using Vec3 = platform::Vec3;

    // 50 frames a second: one physics step in every frame.
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        Sc_trap_test_listener::register_once();
        platform::EngineConfig cfg;
        cfg.content_root = STARHOP_SOURCE_CONTENT;
        cfg.keep_log_lines = true;
        cfg.frame_time = kFrame;
        engine = std::make_unique<platform::Engine>(cfg);
        ASSERT_TRUE(engine->load_project().is_ok());
        ASSERT_TRUE(engine->store().open(":memory:").is_ok());
        sound_manager = &listener(frame::obj::sound_manager);
    }

    platform::Scene& scene() { return engine->scene(); }
    int layer(const char* name) { return engine->project().layer(name); }

    // A running copy of a game template at `at`; `before` may set fields before it starts.
    template <class Setup = void (*)(GameObject&)>
    GameObject& spawn(
        const std::string& name, Vec2 at, Setup before = [](GameObject&) {}) {
        platform::LoadReport report;
        platform::TemplateRef t = engine->loader().load_template(name, scene(), report);
        EXPECT_TRUE(report.ok()) << report.text();
        GameObject* proto = t.proto.get();
        if (!proto) {
            ADD_FAILURE() << "no template " << name;
            return scene().create_object("missing");
        }
        before(*proto);
        return *scene().instantiate(*proto, {at.x, at.y, 0}, platform::quat_identity());
    }
    template <class T>
    static T& of(GameObject& o) {
        T* b = o.get_component<T>();
        EXPECT_NE(b, nullptr);
        return *b;
    }

    // The hero: a 0.7 x 1 dynamic box named "hero" that records what it is sent, centred at `at`,
    // with an animator that knows "isMasuk". Without gravity it stays where a test puts it.
    GameObject& make_hero(Vec2 at, float gravity_scale = 0) {
        GameObject& o = scene().create_object(frame::obj::hero);
        o.set_layer(layer(frame::layer::hero));
        o.transform().set_position({at.x, at.y, 0});
        auto* b = o.add_component<platform::RigidBody>();
        b->set_gravity_scale(gravity_scale);
        b->set_freeze_rotation(true);
        b->set_mass(50);
        o.add_component<platform::BoxCollider>()->set_size({0.7f, 1});
        o.add_component<platform::Animator>()->declare(frame::anim::isMasuk, false);
        o.attach_component(platform::ClassRegistry::instance().create("Sc_trap_test_listener"));
        scene().start_running(o);
        hero = &o;
        return o;
    }
    GameObject& listener(const std::string& name) {
        GameObject& o = scene().create_object(name);
        o.attach_component(platform::ClassRegistry::instance().create("Sc_trap_test_listener"));
        scene().start_running(o);
        return o;
    }
    // A static box given by its centre and size.
    GameObject& box(const std::string& name, Vec2 centre, Vec2 size, const char* tag = frame::tag::ground,
                    const char* layer_name = "ground") {
        GameObject& o = scene().create_object(name);
        o.set_tag(tag);
        o.set_layer(layer(layer_name));
        o.transform().set_position({centre.x, centre.y, 0});
        o.add_component<platform::BoxCollider>()->set_size(size);
        scene().start_running(o);
        return o;
    }

    static std::vector<std::string>& heard(GameObject* o) {
        return o->get_component<Sc_trap_test_listener>()->heard;
    }
    static int heard_count(GameObject* o, const std::string& entry) {
        return o->get_component<Sc_trap_test_listener>()->count(entry);
    }
    // The hits the hero got, in order.
    std::vector<std::string> hits() const {
        std::vector<std::string> out;
        for (const std::string& h : heard(hero))
            if (h.rfind("hero_get_hit", 0) == 0) out.push_back(h);
        return out;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->run_frame();
    }
    // Clips started on a channel of an object of that path.
    int plays(const std::string& path, const std::string& clip) {
        int n = 0;
        for (const auto& p : engine->audio().played())
            n += p.object == path && p.clip == clip;
        return n;
    }
    int count_named(const std::string& name) {
        auto all = scene().all_objects();
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [&](GameObject* o) { return o->name() == name; }));
    }
    static Vec3 pos(const GameObject& o) { return o.transform().position(); }
    static void put(GameObject& o, Vec2 at) { o.transform().set_position({at.x, at.y, 0}); }

    std::unique_ptr<platform::Engine> engine;
    GameObject* hero = nullptr;
    GameObject* sound_manager = nullptr;
};

}  // namespace starhop::test
