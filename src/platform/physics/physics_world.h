// The 2D physics service: steps the simulation at a fixed rate, delivers contact and overlap
// events, answers ray casts, and switches collisions between layers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math.h"

namespace starhop::platform {

class BuoyancyArea;
class Collider;
class Engine;
class GameObject;
class RigidBody;

struct RayHit {
    Collider* collider = nullptr;
    GameObject* object = nullptr;  // the collider's own object
    Vec2 point{0, 0};
    Vec2 normal{0, 0};
    float distance = 0;
    float fraction = 0;
};

struct PhysicsSettings {
    Vec2 gravity{0, -9.81f};
    int velocity_iterations = 8;
    int position_iterations = 3;
    // Layer collision matrix: bit b of row a says layers a and b collide.
    std::array<uint32_t, 32> layer_matrix{};
    PhysicsSettings() { layer_matrix.fill(0xffffffffu); }
};

class PhysicsWorld {
  public:
    explicit PhysicsWorld(Engine& engine);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    void configure(const PhysicsSettings& settings);
    const PhysicsSettings& settings() const { return settings_; }

    // One fixed step of `dt` seconds: apply forces, simulate, write poses back, deliver events.
    void step(float dt);
    // Brings the simulation up to date with the scene (transforms written, colliders added,
    // resized or switched). Steps and queries do this themselves.
    void sync();

    // First collider hit (triggers included) along `direction` (normalised here) within `length`,
    // on layers in `mask`. A ray that starts inside a collider hits it at distance 0, with the
    // normal facing back along the ray.

    std::optional<RayHit> raycast(Vec2 origin, Vec2 direction, float length, uint32_t mask);
    // Every hit, nearest first.
    std::vector<RayHit> raycast_all(Vec2 origin, Vec2 direction, float length, uint32_t mask);
    // Colliders (triggers included) overlapping a point or a box, in the order they were added.

    std::vector<Collider*> overlap_point(Vec2 point, uint32_t mask);
    std::vector<Collider*> overlap_box(const Rect& box, uint32_t mask);

    // Scene-wide switch of collisions between two layers; existing contacts are re-filtered.
    void set_layers_collide(int a, int b, bool collide);
    bool layers_collide(int a, int b) const;

    // Scene replaced: forget every body and restore the layer matrix of the settings.
    void reset();

    // Called by components.
    void body_changed(RigidBody& body);
    void body_removed(RigidBody& body);
    void collider_changed(Collider& collider);
    void collider_removed(Collider& collider);
    void area_added(BuoyancyArea& area);
    void area_removed(BuoyancyArea& area);

    struct Impl;

  private:
    Engine& engine_;
    PhysicsSettings settings_;
    std::array<uint32_t, 32> layer_matrix_{};
    std::unique_ptr<Impl> impl_;
};

}  // namespace starhop::platform
