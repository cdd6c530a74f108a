/*
 * Counts the hero's colliders inside the area and tells the camera to change size when that count
 * leaves zero or returns to it. The camera is looked up once, on the first frame, and both overlap
 * handlers send to that stored reference.
 */
#include "level/Sc_camresize_sensor.h"

#include "frame/vocabulary.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"
#include "platform/render/camera.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {

bool is_hero(const Collider& c) {
    return c.object().name() == vocab::obj::hero;
}

}  // namespace

void Sc_camresize_sensor::on_first_frame() {
    Camera* c = main_camera();
    mainCam_ = c ? c->object().ref() : find(vocab::obj::main_camera);
}

void Sc_camresize_sensor::on_overlap_begin(Collider& other) {
    if (!is_hero(other)) return;
    // With two colliders entering, the count goes 1, 2 and only the 1 sends; leaving, it goes 1, 0
    // and only the 0 sends.
    if (++heroColliders_ == 1) send(mainCam_, vocab::msg::change_target_cam, targetSizeCamIn);
}

void Sc_camresize_sensor::on_overlap_end(Collider& other) {
    // An exit at count zero is dropped, so the count cannot turn negative and the next entry still
    // brings it to 1.
    if (!is_hero(other) || heroColliders_ == 0) return;
    if (--heroColliders_ == 0) send(mainCam_, vocab::msg::change_target_cam, targetSizeCamOut);
}

STARHOP_BEHAVIOUR(Sc_camresize_sensor, fields(targetSizeCamIn, targetSizeCamOut));

}  // namespace starhop::level
