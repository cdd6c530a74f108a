/*
 * Stores each object's pose as local values and works out the world pose on demand. Setters write
 * only the local fields and call mark_dirty, which flags the whole subtree and tells the
 * listeners. World-space readers go through update_world, which refreshes the parent chain first
 * and then caches the result. World-space setters convert their input into the parent's frame
 * before storing it. This holds together only if a changed pose is followed by mark_dirty, since a
 * clean transform returns its cache without looking at its parent.
 */
#include "platform/transform.h"

#include "platform/game_object.h"
#include "platform/scene.h"

namespace starhop::platform {

namespace {

float safe_div(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}
Vec3 safe_div(Vec3 a, Vec3 b) {
    return {safe_div(a.x, b.x), safe_div(a.y, b.y), safe_div(a.z, b.z)};
}

}  // namespace

void Transform::update_world() const {
    if (!dirty_) return;
    if (parent_) {
        const Transform& p = parent_->transform();
        p.update_world();
        world_pos_ = p.world_pos_ + p.world_rot_ * (p.world_scale_ * local_pos_);
        // Normalizing at each level keeps rounding errors from building up down a deep hierarchy.
        world_rot_ = glm::normalize(p.world_rot_ * local_rot_);
        world_scale_ = p.world_scale_ * local_scale_;
    } else {
        world_pos_ = local_pos_;
        world_rot_ = local_rot_;
        world_scale_ = local_scale_;
    }
    dirty_ = false;
}

void Transform::mark_dirty() {
    // Set before the listeners run, so one that reads the pose gets the new value. An already
    // dirty transform is not skipped: the version still counts up and the listeners still hear of
    // the change.
    dirty_ = true;
    ++pose_version_;
    for (PoseListener* l = pose_listeners_; l; l = l->next_pose_listener_)
        l->pose_changed();
    for (GameObject* c : children_)
        c->transform().mark_dirty();
}

void Transform::add_pose_listener(PoseListener* l) {
    // A listener has a single link, so it may be in one list, once. Adding the head again would
    // make it point to itself and the walk in mark_dirty would not end.
    l->next_pose_listener_ = pose_listeners_;
    pose_listeners_ = l;
}

void Transform::remove_pose_listener(PoseListener* l) {
    // Walks the links rather than the nodes, so removing the head needs no special case. A
    // listener that is not in the list changes nothing.
    for (PoseListener** p = &pose_listeners_; *p; p = &(*p)->next_pose_listener_) {
        if (*p == l) {
            *p = l->next_pose_listener_;
            l->next_pose_listener_ = nullptr;
            return;
        }
    }
}

Vec3 Transform::position() const {
    update_world();
    return world_pos_;
}

Quat Transform::rotation() const {
    update_world();
    return world_rot_;
}

Vec3 Transform::lossy_scale() const {
    update_world();
    return world_scale_;
}

void Transform::set_position(Vec3 p) {
    if (parent_) {
        const Transform& pt = parent_->transform();
        pt.update_world();
        // Undoes the composition in update_world in reverse order: offset, rotation, scale. With
        // an unrotated parent at x = 10 and scale 2, world x = 16 is stored as (16 - 10) / 2 = 3.
        // On an axis where the parent's scale is 0 the local value becomes 0, so the object lands
        // on the parent's own coordinate there.
        local_pos_ = safe_div(glm::inverse(pt.world_rot_) * (p - pt.world_pos_), pt.world_scale_);
    } else {
        local_pos_ = p;
    }
    mark_dirty();
}

void Transform::set_rotation(const Quat& q) {
    if (parent_) {
        local_rot_ = glm::normalize(glm::inverse(parent_->transform().rotation()) * q);
    } else {
        local_rot_ = glm::normalize(q);
    }
    mark_dirty();
}

void Transform::set_local_position(Vec3 p) {
    local_pos_ = p;
    mark_dirty();
}

void Transform::set_local_rotation(const Quat& q) {
    local_rot_ = glm::normalize(q);
    mark_dirty();
}

void Transform::set_local_scale(Vec3 s) {
    local_scale_ = s;
    mark_dirty();
}

void Transform::translate(Vec3 v, Space space) {
    set_position(position() + (space == Space::Self ? rotation() * v : v));
}

void Transform::rotate(Vec3 euler_deg, Space space) {
    Quat r = quat_from_euler(euler_deg);
    if (space == Space::Self) {
        set_local_rotation(local_rot_ * r);
    } else {
        set_rotation(r * rotation());
    }
}

void Transform::rotate_around(Vec3 point, Vec3 axis, float deg) {
    Quat r = quat_angle_axis(deg, axis);
    // Turns the offset from the point: 180 degrees about z around x = 2 takes an object from x = 5
    // to 2 - 3 = -1.
    set_position(point + r * (position() - point));
    set_rotation(r * rotation());
}

Vec3 Transform::transform_point(Vec3 local) const {
    update_world();
    return world_pos_ + world_rot_ * (world_scale_ * local);
}

Vec3 Transform::inverse_transform_point(Vec3 world) const {
    update_world();
    return safe_div(glm::inverse(world_rot_) * (world - world_pos_), world_scale_);
}

void Transform::set_parent(GameObject* parent, bool keep_world) {
    if (parent == parent_) return;
    // Refuse cycles: an object cannot become a child of its own descendant.
    for (GameObject* p = parent; p; p = p->transform().parent_) {
        // The walk starts at the new parent itself, so an object cannot become its own parent
        // either.
        if (p == owner_) return;
    }
    // Read before reparenting, because a later refresh would combine the old local values with the
    // new parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossy_scale();
    owner_->scene().reparent(*owner_, parent);
    if (keep_world) {
        if (parent) {
            const Transform& pt = parent->transform();
            pt.update_world();
            local_pos_ = safe_div(glm::inverse(pt.world_rot_) * (wp - pt.world_pos_), pt.world_scale_);
            local_rot_ = glm::normalize(glm::inverse(pt.world_rot_) * wr);
            local_scale_ = safe_div(ws, pt.world_scale_);
        } else {
            local_pos_ = wp;
            local_rot_ = wr;
            local_scale_ = ws;
        }
    }
    mark_dirty();
}

int Transform::sibling_index() const {
    const auto& list = parent_ ? parent_->transform().children_ : owner_->scene().roots();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == owner_) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace starhop::platform
