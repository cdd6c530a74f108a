/*
 * Holds the motion shared by enemy bullets: steady flight along their own up axis, and the fall
 * after a stomp.
 */
#include "enemies/enemy_bullet.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;

void knock_out_bullet(Behaviour& b, bool& statMati, const std::string& log_line) {
    if (statMati) return;
    b.log(log_line);
    statMati = true;
    if (auto* capsule = b.object().get_component<CapsuleCollider>()) b.destroy(*capsule);
    // A body the bullet already has is reused and retyped; otherwise one is added, since without
    // it nothing would pull the bullet down.
    RigidBody* body = b.object().get_component<RigidBody>();
    if (!body) body = b.object().add_component<RigidBody>();
    body->set_type(BodyType::Dynamic);
    body->set_gravity_scale(kKnockedOutGravity);
    body->set_velocity({0, 0});
}

void fly_along_up(Transform& t, float speed, float dt) {
    t.translate(t.up() * (speed * dt), Space::World);
}

}  // namespace starhop::enemies
