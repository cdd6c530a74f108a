/*
 * Moves a cloud left every frame and reuses it when it leaves the view. on_first_frame records the
 * start height and rolls size and speed in place; on_left_view rolls again and also moves the
 * cloud. New heights scatter around the recorded start, not the current height, so they do not
 * wander off over many passes.
 */
#include "level/Sc_cloud.h"

#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/render/camera.h"

namespace starhop::level {

using namespace starhop::platform;

namespace {

constexpr float kMinSize = 1.5f;
constexpr float kMaxSize = 3;
constexpr float kMinSpeed = 1.5f;
constexpr float kMaxSpeed = 3;
// 1.1 view widths beyond the right edge, so a large cloud comes in wholly unseen.
constexpr float kComeBackViewportX = 2.1f;
constexpr float kHeightScatter = 1;
constexpr float kCloudZ = 1;  // behind the level

}  // namespace

void Sc_cloud::on_first_frame() {
    Vec3 p = transform().position();
    posAwalX = p.x;
    posAwalY = p.y;
    reroll(false);
}

void Sc_cloud::reroll(bool loop) {
    size = random().range(kMinSize, kMaxSize);
    speed = random().range(kMinSpeed, kMaxSpeed);
    transform().set_local_scale({size, size, 0});
    // The first roll stops here, leaving the cloud where the scene put it.
    if (!loop) return;
    Camera* c = main_camera();
    // Without a main camera the cloud keeps its position and has only a new size and speed.
    if (!c) return;
    float x = c->viewport_to_world({kComeBackViewportX, 0, 0}).x;
    float y = posAwalY + random().range(-kHeightScatter, kHeightScatter);
    transform().set_position({x, y, kCloudZ});
}

void Sc_cloud::on_update() {
    // World space keeps the drift level even if the cloud is rotated.
    transform().translate({-speed * dt(), 0, 0}, Space::World);
}

void Sc_cloud::on_left_view() {
    log("called OnBecameInvisible");
    reroll(true);
}

STARHOP_BEHAVIOUR(Sc_cloud, fields(size, speed, posAwalX, posAwalY));

}  // namespace starhop::level
