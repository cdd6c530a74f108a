// The blast of an exploding enemy, its child "ledakkan". Its circle trigger is off until the
// blast animation calls "oni_meledak" (which also tells the parent "oni_explode"); from then the
// hero touching it is knocked away from the enemy and hurt by 2. The animation's "destroyme"
// removes the blast and the enemy.
#pragma once

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_ledakkan : public platform::Behaviour {
  public:
    static constexpr int kDamage = 2;

    platform::ObjRef hero;

    void on_first_frame() override;
    void on_overlap_begin(platform::Collider& other) override;

    void oni_meledak();
    void destroyme();

  private:
    void set_collider(bool on);
};

}  // namespace starhop::level
