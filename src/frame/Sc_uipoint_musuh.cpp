/*
 * Lifts its object at a steady speed until the destruction scheduled on the first frame, about
 * 0.75 units in all.
 */
#include "frame/Sc_uipoint_musuh.h"

#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::frame {

void Sc_uipoint_musuh::on_first_frame() {
    destroy(self(), kLifetime);
}

void Sc_uipoint_musuh::on_update() {
    transform().translate(platform::Vec3(0, kRiseSpeed * dt(), 0), platform::Space::World);
}

STARHOP_BEHAVIOUR(Sc_uipoint_musuh);

}  // namespace starhop::frame
