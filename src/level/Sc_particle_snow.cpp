#include "level/Sc_particle_snow.h"

#include "platform/game_object.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;

void Sc_particle_snow::on_first_frame() {
    GameObject* proto = objDuplicate.proto.get();
    if (!proto) return;
    Vec3 tp = proto->transform().position();
    Quat rot = proto->transform().rotation();
    for (int i = 0; i < jmlx; ++i) {
        // Spawned at its world position under this object, which keeps that position.
        spawn(objDuplicate, {jarakAntarClone * static_cast<float>(i), posY, tp.z}, rot, &object());
    }
}

STARHOP_BEHAVIOUR(Sc_particle_snow, fields(objDuplicate, jmlx, jarakAntarClone, posY));

}  // namespace starhop::level
