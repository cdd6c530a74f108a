/*
 * Fires shots on a frame countdown. on_update counts and calls fire, which sets the next count,
 * spawns the shot and schedules its removal; on_late_update moves the launcher along with the view
 * when isFollowRightCam is set.
 */
#include "level/Sc_point_fireball.h"

#include "frame/vocabulary.h"
#include "level/fire_common.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/render/camera.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
// Just right of the view, halfway up.
constexpr Vec3 kRightOfView{1.2f, 0.5f, 0};
constexpr float kRandomHeightMin = -2;
constexpr float kRandomHeightMax = 2;
}  // namespace

void Sc_point_fireball::on_created() {
    if (!soSfx) soSfx = CompRef<AudioSource>(self());
}

void Sc_point_fireball::on_first_frame() {
    hero = find(vocab::obj::hero);
    delayFire = defDelayFire;
    if (AudioSource* s = soSfx.get()) {
        s->set_clip(clipFire);
        s->set_volume(kVolume);
    }
}

void Sc_point_fireball::on_late_update() {
    if (!isFollowRightCam) return;
    const Camera* cam = main_camera();
    const GameObject* h = hero.get();
    if (!cam || !h) return;
    Vec3 edge = cam->viewport_to_world(kRightOfView);
    // Only x and z come from the view. Without a camera or a hero the launcher stays where it is.
    transform().set_position({edge.x, h->transform().position().y, edge.z});
}

void Sc_point_fireball::on_update() {
    // Returning before the decrement freezes the count while the hero is away; it resumes where it
    // stood.
    if (!hero_nearer_than(transform(), hero, kActiveDistance)) return;
    // The shot goes on the frame the count was 1 (a count set to 0 or less fires at once).
    if (delayFire-- <= 1) fire();
}

// At rotation 0 a shot flies left, which is also the result for an unknown value. Counterclockwise
// turns of 90, 180 and 270 degrees make that down, right and up.
float Sc_point_fireball::shot_angle(int a) {
    switch (a) {
        case arah::atas:
            return 270;
        case arah::bawah:
            return 90;
        case arah::kanan:
            return 180;
        default:
            return 0;
    }
}

void Sc_point_fireball::fire() {
    // The upper bound is left out: a default of 250 gives 247 to 251.
    delayFire = randDelayFire ? random().range(defDelayFire - 3, defDelayFire + 2) : defDelayFire;
    Vec3 p = transform().position();
    // The random height replaces the launcher's own rather than being added to it.
    float height = (isFollowRightCam && randomPos) ? random().range(kRandomHeightMin, kRandomHeightMax) : p.y;
    if (AudioSource* s = soSfx.get()) s->play();
    ObjRef shot = spawn(preFireVector, {p.x, height, 0}, quat_from_euler({0, 0, shot_angle(Arah)}));
    // Removal is arranged at the spawn, so the launcher need not keep track of its shots.
    destroy(shot, waktuDestroy);
}

}  // namespace starhop::level

using starhop::level::Sc_point_fireball;

STARHOP_BEHAVIOUR(Sc_point_fireball,
                  fields(preFireVector, isFollowRightCam, delayFire, defDelayFire, randDelayFire, randomPos,
                         hero, Arah, waktuDestroy, soSfx, clipFire));
