// A band sensor of a two-band level: anything entering it moves the divider and the lower band's
// top bound up to the sensor's height, or (resetToDefault) puts both back where they started.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"

namespace starhop::level {

class Sc_update_batas_special : public platform::Behaviour {
  public:
    using ObjRef = platform::ObjRef;
    using Vec3 = platform::Vec3;

    ObjRef batasSpecial;               // "batas_special1"
    ObjRef batasAtas;                  // "batas_atas"
    Vec3 posDefBatasSpecial{0, 0, 0};  // their positions on this sensor's first frame
    Vec3 posDefBatasAtas{0, 0, 0};
    bool resetToDefault = false;  // (scene) put both back instead of moving them

    void on_first_frame() override;
    void on_overlap_begin(platform::Collider& other) override;
};

}  // namespace starhop::level
