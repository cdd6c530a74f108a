// Small scenes for the physics tests: bodies, colliders, a tile floor and a probe behaviour that
// counts what it is told.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/tile_map_collider.h"
#include "platform/render/tile_map.h"
#include "support/engine_fixture.h"

namespace starhop::test {

// Counts contact and overlap events and keeps the last contact seen.
class Sc_test_physics_probe : public platform::Behaviour {
  public:
    int contact_begin = 0, contact_continue = 0, contact_end = 0;
    int overlap_begin = 0, overlap_continue = 0, overlap_end = 0;
    std::vector<std::string> log;  // "+c other", "-o other" ...
    platform::Collision last;
    std::vector<platform::ContactPoint> last_points;
    // End events of every probe, for checks that outlive the probes.
    static inline int ends_everywhere = 0;

    void on_contact_begin(const platform::Collision& c) override {
        ++contact_begin;
        keep(c);
        log.push_back("+c " + c.other->name());
    }
    void on_contact_continue(const platform::Collision& c) override {
        ++contact_continue;
        keep(c);
    }
    void on_contact_end(const platform::Collision& c) override {
        ++contact_end;
        ++ends_everywhere;
        log.push_back("-c " + c.other->name());
    }
    void on_overlap_begin(platform::Collider& other) override {
        ++overlap_begin;
        log.push_back("+o " + other.object().name());
    }
    void on_overlap_continue(platform::Collider&) override { ++overlap_continue; }
    void on_overlap_end(platform::Collider& other) override {
        ++overlap_end;
        ++ends_everywhere;
        log.push_back("-o " + other.object().name());
    }

  private:
    void keep(const platform::Collision& c) {
        last = c;
        last_points = c.contacts;
    }
};

class PhysicsTest : public EngineTest {
  protected:
    static constexpr float kStep = 0.02f;

    platform::PhysicsWorld& physics() { return engine->physics(); }

    // A staged object; call run() once its components are added.
    platform::GameObject& object(const std::string& name, platform::Vec2 pos,
                                 platform::GameObject* parent = nullptr) {
        platform::GameObject& o = scene().create_object(name, parent);
        o.transform().set_position({pos.x, pos.y, 0});
        return o;
    }
    platform::GameObject& run(platform::GameObject& o) {
        scene().start_running(o);
        return o;
    }

    platform::RigidBody& body(platform::GameObject& o, platform::BodyType t = platform::BodyType::Dynamic) {
        auto* rb = o.add_component<platform::RigidBody>();
        rb->set_type(t);
        return *rb;
    }
    platform::BoxCollider& box(platform::GameObject& o, platform::Vec2 size = {1, 1}, bool trigger = false) {
        auto* c = o.add_component<platform::BoxCollider>();
        c->set_size(size);
        c->set_trigger(trigger);
        return *c;
    }
    Sc_test_physics_probe& probe(platform::GameObject& o) {
        o.attach_component(platform::ClassRegistry::instance().create("Sc_test_physics_probe"));
        return *o.get_component<Sc_test_physics_probe>();
    }

    // A running tile map: `width` cells in a row at height 0 (top surface at y = 1), starting at x0.
    platform::GameObject& tile_floor(int width, float x0 = 0, const std::string& name = "ground") {
        platform::GameObject& o = object(name, {x0, 0});
        auto* map = o.add_component<platform::TileMap>();
        map->resize(width, 1);
        for (int x = 0; x < width; ++x)
            map->set_tile({x, 0}, 1);
        o.add_component<platform::TileMapCollider>();
        return run(o);
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i)
            physics().step(kStep);
    }

    static platform::Vec2 xy(const platform::GameObject& o) {
        platform::Vec3 p = o.transform().position();
        return {p.x, p.y};
    }
};

}  // namespace starhop::test
