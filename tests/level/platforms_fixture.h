// Small scenes for the platform tests, built from the game's own templates: the platforms, the
// hero (the real one, whose late update writes its position every frame), plain bodies named
// "hero" where only the physics matters, ground boxes and waypoint markers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/vocabulary.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/reflection.h"
#include "support/engine_fixture.h"

namespace starhop::test {

// Counts the solid contacts its object begins.
class Sc_test_platform_probe : public platform::Behaviour {
  public:
    int contact_begin = 0;
    void on_contact_begin(const platform::Collision&) override { ++contact_begin; }
};

class PlatformsTest : public ::testing::Test {
  protected:
    using GameObject = platform::GameObject;
    using Vec2 = platform::Vec2;
    using Vec3 = platform::Vec3;

    void SetUp() override { start(1.0f / 60.0f); }

    // A fresh engine on the game's content with this frame time.
    void start(float frame_time) {
        platform::EngineConfig cfg;
        cfg.content_root = STARHOP_SOURCE_CONTENT;
        cfg.keep_log_lines = true;
        cfg.frame_time = frame_time;
        engine = std::make_unique<platform::Engine>(cfg);
        ASSERT_TRUE(engine->load_project().is_ok());
        ASSERT_TRUE(engine->store().open(":memory:").is_ok());
    }

    platform::Scene& scene() { return engine->scene(); }
    int layer(const char* name) { return engine->project().layer(name); }

    // A running copy of a game template at `at`, with behaviour fields set before it starts.
    GameObject& spawn(const std::string& name, Vec2 at) {
        platform::LoadReport report;
        platform::TemplateRef t = engine->loader().load_template(name, scene(), report);
        EXPECT_TRUE(report.ok()) << report.text();
        GameObject* proto = t.proto.get();
        if (!proto) {
            ADD_FAILURE() << "no template " << name;
            return scene().create_object("missing");
        }
        return *scene().instantiate(*proto, {at.x, at.y, 0}, platform::quat_identity());
    }
    template <class T>
    T& of(GameObject& o) {
        T* b = o.get_component<T>();
        EXPECT_NE(b, nullptr);
        return *b;
    }

    // The game's hero, its feet on y = feet.
    GameObject& hero(Vec2 at_feet) {
        GameObject& h = spawn("hero", {at_feet.x, at_feet.y + 0.5f});
        return h;
    }
    // A plain 0.6 x 1 dynamic body (named "hero" unless told otherwise), feet on y = feet, rotation
    // frozen, with a probe.
    GameObject& body_named_hero(Vec2 at_feet, float gravity_scale = 1,
                                const std::string& name = frame::obj::hero) {
        GameObject& o = scene().create_object(name);
        o.set_layer(layer("hero"));
        o.transform().set_position({at_feet.x, at_feet.y + 0.5f, 0});
        auto* rb = o.add_component<platform::RigidBody>();
        rb->set_gravity_scale(gravity_scale);
        rb->set_freeze_rotation(true);
        rb->set_mass(50);
        o.add_component<platform::BoxCollider>()->set_size({0.6f, 1});
        o.attach_component(platform::ClassRegistry::instance().create("Sc_test_platform_probe"));
        scene().start_running(o);
        return o;
    }
    // A static box tagged "ground".
    GameObject& ground(Vec2 centre, Vec2 size) {
        GameObject& o = scene().create_object("ground");
        o.set_tag(frame::tag::ground);
        o.set_layer(layer("ground"));
        o.transform().set_position({centre.x, centre.y, 0});
        o.add_component<platform::BoxCollider>()->set_size(size);
        scene().start_running(o);
        return o;
    }
    // Empty marker objects (waypoints, start and end points).
    std::vector<platform::ObjRef> markers(std::initializer_list<Vec2> points) {
        std::vector<platform::ObjRef> out;
        for (Vec2 p : points) {
            GameObject& o = scene().create_object("p" + std::to_string(out.size()));
            o.transform().set_position({p.x, p.y, 0});
            scene().start_running(o);
            out.push_back(o.ref());
        }
        return out;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->run_frame();
    }
    // Runs frames until the probe of `o` has heard a contact begin: how many, or -1 within `limit`.
    int frames_until_contact(GameObject& o, int limit = 120) {
        auto* probe = o.get_component<Sc_test_platform_probe>();
        for (int f = 1; f <= limit; ++f) {
            engine->run_frame();
            if (probe && probe->contact_begin > 0) return f;
        }
        return -1;
    }
    static Vec3 pos(const GameObject& o) { return o.transform().position(); }

    std::unique_ptr<platform::Engine> engine;
};

}  // namespace starhop::test
