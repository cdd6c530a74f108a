// Scenes for the boss tests on the game's own content: a hero with a body and a sprite, the sound
// manager, the HUD canvas and the finish star's parent, each recording the messages it gets; boxes
// as ground and walls; and the game's boss templates spawned as a level spawns them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/keys.h"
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

namespace starhop::bosses::test {

using namespace starhop::platform;

// Records the messages of a fixed list that reach its object: "name" or "name(argument)".
class Sc_boss_test_listener : public Behaviour {
  public:
    std::vector<std::string> heard;
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), entry));
    }
    static void register_once();
};

class BossScene : public ::testing::Test {
  protected:
    void SetUp() override { start(1); }

    // A fresh engine on the game's content, drawing from `seed`.
    void start(uint64_t seed) {
        Sc_boss_test_listener::register_once();
        EngineConfig cfg;
        cfg.content_root = STARHOP_SOURCE_CONTENT;
        cfg.keep_log_lines = true;
        cfg.seed = seed;
        engine = std::make_unique<Engine>(cfg);
        ASSERT_TRUE(engine->load_project().is_ok());
        ASSERT_TRUE(engine->store().open(":memory:").is_ok());
        engine->store().set_int(frame::key::sound, 1);
    }

    Scene& scene() { return engine->scene(); }
    int layer(const char* name) { return engine->project().layer(name); }
    LayerMask mask(const char* name) { return LayerMask{1u << layer(name)}; }

    TemplateRef load(const std::string& name) {
        LoadReport report;
        TemplateRef t = engine->loader().load_template(name, scene(), report);
        EXPECT_TRUE(report.ok()) << report.text();
        return t;
    }
    // A running copy of the game's template at `at`.
    GameObject* spawn(const std::string& name, Vec3 at) {
        TemplateRef t = load(name);
        GameObject* proto = t.proto.get();
        EXPECT_NE(proto, nullptr) << name;
        if (!proto) return nullptr;
        return scene().instantiate(*proto, at, quat_identity());
    }

    GameObject& listener(const std::string& name, Vec2 at = {0, 0}) {
        GameObject& o = scene().create_object(name);
        o.transform().set_position({at.x, at.y, 0});
        o.attach_component(ClassRegistry::instance().create("Sc_boss_test_listener"));
        scene().start_running(o);
        return o;
    }
    // The hero: 0.7 x 1 with its centre half a unit above its feet, a dynamic body that gravity
    // leaves alone (so a test places it), a sprite to tint, recording what it is told.
    GameObject& make_hero(Vec2 at) {
        GameObject& o = scene().create_object(frame::obj::hero);
        o.set_layer(layer(frame::layer::hero));
        o.transform().set_position({at.x, at.y, 0});
        auto* b = o.add_component<RigidBody>();
        b->set_mass(50);
        b->set_gravity_scale(0);
        b->set_freeze_rotation(true);
        o.add_component<CapsuleCollider>()->set_size({0.7f, 1});
        o.add_component<SpriteRenderer>()->set_size({1, 1});
        o.attach_component(ClassRegistry::instance().create("Sc_boss_test_listener"));
        scene().start_running(o);
        hero = &o;
        return o;
    }
    // The objects a boss talks to.
    void make_arena_objects(Vec2 star_at = {0, 10}) {
        sound_manager = &listener(frame::obj::sound_manager);
        cvs_ui = &listener(frame::obj::cvs_ui);
        star = &listener(frame::obj::parent_star_finish, star_at);
    }
    GameObject& box(const std::string& name, Vec2 centre, Vec2 size, const char* tag = frame::tag::ground) {
        GameObject& o = scene().create_object(name);
        o.set_tag(tag);
        o.set_layer(layer("ground"));
        o.transform().set_position({centre.x, centre.y, 0});
        o.add_component<BoxCollider>()->set_size(size);
        scene().start_running(o);
        return o;
    }

    static std::vector<std::string>& heard(GameObject* o) {
        return o->get_component<Sc_boss_test_listener>()->heard;
    }
    static int heard_count(GameObject* o, const std::string& entry) {
        return o->get_component<Sc_boss_test_listener>()->count(entry);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->run_frame();
    }
    // Whole frames for `s` seconds at the fixed 60 frames per second.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    void send(GameObject* to, Name message, Arg arg = {}) { engine->send(to, message, arg); }

    std::vector<GameObject*> named(const std::string& name) {
        std::vector<GameObject*> out;
        for (GameObject* o : scene().all_objects())
            if (o->name() == name) out.push_back(o);
        return out;
    }
    // Clips started on the channels of an object of that path.
    int plays(const std::string& path, const std::string& clip) {
        int n = 0;
        for (const auto& p : engine->audio().played())
            n += p.object == path && p.clip == clip;
        return n;
    }

    std::unique_ptr<Engine> engine;
    GameObject* hero = nullptr;
    GameObject* sound_manager = nullptr;
    GameObject* cvs_ui = nullptr;
    GameObject* star = nullptr;
};

}  // namespace starhop::bosses::test
