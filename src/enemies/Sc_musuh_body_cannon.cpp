#include "enemies/Sc_musuh_body_cannon.h"

#include "enemies/enemy_common.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;

void Sc_musuh_body_cannon::kena_injak() {
    // Only the last stomp blows it up: more in the same frame find it already going.
    if (!counted_down(darahCanon)) return;
    spawn(objExplode, transform().position(), quat_identity());
    destroy(self());
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_musuh_body_cannon;

STARHOP_BEHAVIOUR(Sc_musuh_body_cannon, fields(darahCanon, objExplode), methods(kena_injak));
