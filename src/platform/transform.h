// Position, rotation and scale of a scene object, relative to its parent.
//
// The world pose composes as: position = parent.position + parent.rotation * (parent.scale * local),
// rotation = parent.rotation * local, scale = parent.scale * local (component-wise). Matrices are
// never inverted, so a scale of zero on one axis (clouds, meteors and enemies use scale z = 0) never
// produces NaNs: a division by a zero scale component reads as zero.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace starhop::platform {

class GameObject;

enum class Space { Self, World };

// Told of every change of a transform's world pose, its own or one inherited from a parent, so a
// service can keep a list of what moved instead of looking at everything (the physics world).
// Listeners chain through the transform; pose_changed must not add or remove listeners.
class PoseListener {
  public:
    virtual void pose_changed() = 0;

  protected:
    ~PoseListener() = default;

  private:
    friend class Transform;
    PoseListener* next_pose_listener_ = nullptr;
};

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // World pose.
    Vec3 position() const;
    void set_position(Vec3 p);
    Quat rotation() const;
    void set_rotation(const Quat& q);
    Vec3 euler_angles() const { return euler_from_quat(rotation()); }
    void set_euler_angles(Vec3 deg) { set_rotation(quat_from_euler(deg)); }
    Vec3 lossy_scale() const;

    // Local pose.
    Vec3 local_position() const { return local_pos_; }
    void set_local_position(Vec3 p);
    Quat local_rotation() const { return local_rot_; }
    void set_local_rotation(const Quat& q);
    Vec3 local_euler_angles() const { return euler_from_quat(local_rot_); }
    void set_local_euler_angles(Vec3 deg) { set_local_rotation(quat_from_euler(deg)); }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s);

    // Own axes in world space (scale ignored).
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }

    // Moves by `v`: in own axes (rotation applied, scale ignored) or in world space.
    void translate(Vec3 v, Space space = Space::Self);
    // Adds a turn: in own space the turn is applied after the current rotation.
    void rotate(Vec3 euler_deg, Space space = Space::Self);
    // Orbits `point` about the world `axis` by `deg`, turning the orientation too.
    void rotate_around(Vec3 point, Vec3 axis, float deg);

    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;
    Vec3 transform_direction(Vec3 local) const { return rotation() * local; }

    // Hierarchy. set_parent keeps the world pose unless keep_world is false.
    GameObject* parent() const { return parent_; }
    void set_parent(GameObject* parent, bool keep_world = true);
    const std::vector<GameObject*>& children() const { return children_; }
    int child_count() const { return static_cast<int>(children_.size()); }
    GameObject* child(int i) const { return children_.at(static_cast<size_t>(i)); }
    // Index among the parent's children (or the scene's roots).
    int sibling_index() const;

    // Counts every change of the world pose, including changes inherited from a parent.
    uint64_t pose_version() const { return pose_version_; }
    void add_pose_listener(PoseListener* l);
    void remove_pose_listener(PoseListener* l);

    GameObject& object() const { return *owner_; }

  private:
    friend class Scene;
    friend class GameObject;
    void mark_dirty();
    void update_world() const;

    GameObject* owner_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vec3 local_pos_{0, 0, 0};
    Quat local_rot_{1, 0, 0, 0};
    Vec3 local_scale_{1, 1, 1};

    mutable bool dirty_ = true;
    mutable Vec3 world_pos_{0, 0, 0};
    mutable Quat world_rot_{1, 0, 0, 0};
    mutable Vec3 world_scale_{1, 1, 1};
    uint64_t pose_version_ = 1;
    PoseListener* pose_listeners_ = nullptr;
};

}  // namespace starhop::platform
