// The divider of a level with a second, higher band ("batas_special1"). While the hero is below it
// the top and bottom bounds frame the lower band; above it they frame the upper band, from the
// divider up to "batas_atas_special1". The camera's limits are refreshed every frame.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"

namespace starhop::level {

class Sc_batas_special : public platform::Behaviour {
  public:
    using ObjRef = platform::ObjRef;
    using Vec3 = platform::Vec3;

    ObjRef hero;
    ObjRef batasAtas;                // "batas_atas"
    ObjRef batasBawah;               // "batas_bawah"
    Vec3 posBatasAtas{0, 0, 0};      // where the lower band wants the top bound
    Vec3 posBatasBawah{0, 0, 0};     // where the lower band wants the bottom bound
    ObjRef maincam;                  // "Main Camera"
    Vec3 batasAtasSpecial{0, 0, 0};  // position of "batas_atas_special1", the upper band's top

    void on_first_frame() override;
    void on_update() override;

    // From the band sensors: the lower band's top bound moves.
    void updatePosBatasAtas(float y);
};

}  // namespace starhop::level
