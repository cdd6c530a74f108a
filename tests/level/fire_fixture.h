// Scenes for the fire, meteor and block tests, built from the game's own templates: a hero, the
// HUD canvas and the sound manager that record the messages they get, enemies that do the same,
// and static boxes as ground. Every touch goes through the physics layer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/vocabulary.h"
#include "platform/audio/audio_system.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/reflection.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace starhop::test {

// Records what reaches its object: "name" or "name(argument)".
class Sc_fire_test_listener : public platform::Behaviour {
  public:
    std::vector<std::string> heard;
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), entry));
    }
    static void register_once();
};

class FireScene : public ::testing::Test {
  protected:
    using GameObject = platform::GameObject;
    using Vec2 = platform::Vec2;
    using Vec3 = platform::Vec3;

    void SetUp() override { start(1); }

    // A fresh engine on the game's content, drawing from `seed`.
    void start(uint64_t seed) {
        Sc_fire_test_listener::register_once();
        platform::EngineConfig cfg;
        cfg.content_root = STARHOP_SOURCE_CONTENT;
        cfg.keep_log_lines = true;
        cfg.seed = seed;
        engine = std::make_unique<platform::Engine>(cfg);
        ASSERT_TRUE(engine->load_project().is_ok());
        ASSERT_TRUE(engine->store().open(":memory:").is_ok());
    }

    platform::Scene& scene() { return engine->scene(); }
    int layer(const char* name) { return engine->project().layer(name); }

    // The template, loaded as a level loads it (nullptr after reporting what the loader said).
    platform::TemplateRef load(const std::string& name) {
        platform::LoadReport report;
        platform::TemplateRef t = engine->loader().load_template(name, scene(), report);
        EXPECT_TRUE(report.ok()) << report.text();
        return t;
    }
    // A running copy of the template at `at`, turned `turn_z` degrees.
    GameObject* spawn(const std::string& name, Vec3 at = {0, 0, 0}, float turn_z = 0) {
        platform::TemplateRef t = load(name);
        GameObject* proto = t.proto.get();
        EXPECT_NE(proto, nullptr) << name;
        if (!proto) return nullptr;
        return scene().instantiate(*proto, at, platform::quat_from_euler({0, 0, turn_z}));
    }

    // A recording object with a dynamic body that gravity leaves alone, so a test places it.
    GameObject& body(const std::string& name, Vec2 at, Vec2 size, const char* tag, const char* layer_name) {
        GameObject& o = scene().create_object(name);
        o.set_tag(tag);
        o.set_layer(layer(layer_name));
        o.transform().set_position({at.x, at.y, 0});
        auto* b = o.add_component<platform::RigidBody>();
        b->set_gravity_scale(0);
        b->set_freeze_rotation(true);
        o.add_component<platform::BoxCollider>()->set_size(size);
        o.add_component<platform::SpriteRenderer>()->set_size(size);
        o.attach_component(platform::ClassRegistry::instance().create("Sc_fire_test_listener"));
        scene().start_running(o);
        return o;
    }
    GameObject& make_hero(Vec2 at) {
        hero = &body(frame::obj::hero, at, {0.7f, 1}, "Untagged", frame::layer::hero);
        return *hero;
    }
    GameObject& enemy(const std::string& name, Vec2 at, const char* tag = frame::tag::musuh) {
        return body(name, at, {0.9f, 1}, tag, frame::layer::musuh);
    }
    // "cvs_ui" and "sound_manager", recording.
    void make_hud() {
        cvs_ui = &listener(frame::obj::cvs_ui);
        sound_manager = &listener(frame::obj::sound_manager);
    }
    GameObject& listener(const std::string& name) {
        GameObject& o = scene().create_object(name);
        o.attach_component(platform::ClassRegistry::instance().create("Sc_fire_test_listener"));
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
        return o->get_component<Sc_fire_test_listener>()->heard;
    }
    static int heard_count(GameObject* o, const std::string& entry) {
        return o->get_component<Sc_fire_test_listener>()->count(entry);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->run_frame();
    }
    // Running objects of this name (templates excluded).
    int count_named(const std::string& name) {
        auto all = scene().all_objects();
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [&](GameObject* o) { return o->name() == name; }));
    }
    GameObject* first_named(const std::string& name) {
        for (GameObject* o : scene().all_objects())
            if (o->name() == name) return o;
        return nullptr;
    }
    // Clips started on a channel of an object of that path.
    int plays(const std::string& path, const std::string& clip) {
        int n = 0;
        for (const auto& p : engine->audio().played())
            n += p.object == path && p.clip == clip;
        return n;
    }

    std::unique_ptr<platform::Engine> engine;
    GameObject* hero = nullptr;
    GameObject* cvs_ui = nullptr;
    GameObject* sound_manager = nullptr;
};

}  // namespace starhop::test
