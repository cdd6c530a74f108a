/*
 * Keeps a fish hopping leftwards across the view without end. Each update walks it, wraps it from
 * the left edge to the right, launches it again at or below its starting height and tilts it by
 * its vertical speed. A hit moves it out beyond the right edge, at the screen height the last
 * update stored in posFishOnCam.
 */
#include "enemies/Sc_musuh_flyfish.h"

#include "enemies/enemy_common.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/render/camera.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;

namespace {

constexpr float kLeftOfView = -0.1f;
constexpr float kReenterX = 1.1f;    // just beyond the right edge
constexpr float kAfterHitX = 2;      // farther out: it takes a moment to come back
constexpr float kLevelDepth = 10;    // the camera's distance to the level's plane
constexpr float kTiltPerSpeed = -2;  // degrees of tilt per unit per second of vertical speed
constexpr float kEffectLife = 1;

}  // namespace

void Sc_musuh_flyfish::on_first_frame() {
    posAwalY = transform().position().y;
    rb = CompRef<RigidBody>(self());
    draw_settings();
}

// Without randSpeed the scene's speed and leap power stay as they are.
void Sc_musuh_flyfish::draw_settings() {
    if (!randSpeed) return;
    speed = random().range(4.0f, 6.0f);
    randJumpPower = random().range(17.0f, 23.0f);
}

void Sc_musuh_flyfish::place_at_viewport(Vec2 v) {
    Camera* cam = main_camera();
    // With no main camera the fish stays where it is.
    if (!cam) return;
    transform().set_position(cam->viewport_to_world({v.x, v.y, kLevelDepth}));
}

void Sc_musuh_flyfish::on_update() {
    walk(transform(), speed, dt());

    if (Camera* cam = main_camera()) {
        Vec3 v = cam->world_to_viewport(transform().position());
        posFishOnCam = {v.x, v.y};
        // Only the position changes, so a hop goes on across the wrap with its vertical speed.
        if (v.x < kLeftOfView) place_at_viewport({kReenterX, v.y});
    }

    RigidBody* body = rb.get();
    if (transform().position().y <= posAwalY) {
        if (body) body->set_velocity({0, randJumpPower});
        spawn_effect(*this, waterSplash, transform().position(), kEffectLife);
    }
    // Read after the launch, so the tilt already follows the new leap: 20 up gives -40 degrees, 10
    // down gives 20.
    float vy = body ? body->velocity().y : 0;
    transform().set_local_euler_angles({0, 0, kTiltPerSpeed * vy});
}

void Sc_musuh_flyfish::kena_injak() {
    spawn_effect(*this, poof, transform().position(), kEffectLife);
    place_at_viewport({kAfterHitX, posFishOnCam.y});
    draw_settings();
}

void Sc_musuh_flyfish::mati_mental() {
    kena_injak();
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_musuh_flyfish;

STARHOP_BEHAVIOUR(Sc_musuh_flyfish,
                  fields(speed, randSpeed, randJumpPower, posAwalY, rb, poof, posFishOnCam, waterSplash),
                  methods(kena_injak, mati_mental));
