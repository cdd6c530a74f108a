// 2D colliders: box, circle, capsule, polygon, edge chain and the tile-map collider.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace starhop::platform {

class RigidBody;

enum class ColliderKind { Box, Circle, Capsule, Polygon, Edge, TileMap };

const char* collider_kind_name(ColliderKind k);

enum class CapsuleDirection { Vertical, Horizontal };

class Collider : public Component {
  public:
    Collider(const Collider& o) = default;
    ~Collider() override;

    virtual ColliderKind kind() const = 0;

    bool is_trigger() const { return trigger_; }
    void set_trigger(bool on);
    Vec2 offset() const { return offset_; }
    void set_offset(Vec2 o);
    float friction() const { return friction_; }
    void set_friction(float f);
    float bounciness() const { return bounciness_; }
    void set_bounciness(float b);
    // Marks the collider as the shape of an area effect (the water's buoyancy box).
    bool used_by_effector() const { return used_by_effector_; }
    void set_used_by_effector(bool on) { used_by_effector_ = on; }

    // World bounds of the shape.
    Rect bounds() const;
    // The body this collider belongs to: its own object's, else the nearest up its parents.
    RigidBody* attached_body() const;

    void on_attach() override;
    void on_detach() override;
    void on_live_changed() override;

    struct Backend;
    Backend* backend() const { return backend_.value; }
    void set_backend(Backend* b) { backend_.value = b; }

  protected:
    Collider() = default;
    // The shape changed: the physics world rebuilds it before the next step or query.
    void shape_changed();

  private:
    // Friction or bounciness changed: update the fixtures and the contacts they are in.
    void material_changed();

    bool trigger_ = false;
    Vec2 offset_{0, 0};
    float friction_ = 0.4f;
    float bounciness_ = 0;
    bool used_by_effector_ = false;
    NotCopied<Backend*> backend_;
};

class BoxCollider : public Collider {
  public:
    STARHOP_COMPONENT(BoxCollider)
    BoxCollider() = default;
    ColliderKind kind() const override { return ColliderKind::Box; }
    Vec2 size() const { return size_; }
    void set_size(Vec2 s);

  private:
    Vec2 size_{1, 1};
};

class CircleCollider : public Collider {
  public:
    STARHOP_COMPONENT(CircleCollider)
    CircleCollider() = default;
    ColliderKind kind() const override { return ColliderKind::Circle; }
    float radius() const { return radius_; }
    void set_radius(float r);

  private:
    float radius_ = 0.5f;
};

// A box with a half circle at each end along its direction.
class CapsuleCollider : public Collider {
  public:
    STARHOP_COMPONENT(CapsuleCollider)
    CapsuleCollider() = default;
    ColliderKind kind() const override { return ColliderKind::Capsule; }
    Vec2 size() const { return size_; }
    void set_size(Vec2 s);
    CapsuleDirection direction() const { return direction_; }
    void set_direction(CapsuleDirection d);

  private:
    Vec2 size_{0.5f, 1};
    CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

// A convex or concave outline (slopes); points in local space.
class PolygonCollider : public Collider {
  public:
    STARHOP_COMPONENT(PolygonCollider)
    PolygonCollider() = default;
    ColliderKind kind() const override { return ColliderKind::Polygon; }
    const std::vector<Vec2>& points() const { return points_; }
    void set_points(std::vector<Vec2> p);

  private:
    std::vector<Vec2> points_;
};

// An open chain of segments (the death line, one-sided ground).
class EdgeCollider : public Collider {
  public:
    STARHOP_COMPONENT(EdgeCollider)
    EdgeCollider() = default;
    ColliderKind kind() const override { return ColliderKind::Edge; }
    const std::vector<Vec2>& points() const { return points_; }
    void set_points(std::vector<Vec2> p);

  private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace starhop::platform
