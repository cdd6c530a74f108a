// A gem. Touching it adds its worth to the saved "total_gems" at once: worth 1 when the eleventh
// character of its object's name is "1" ("item_gems_1"), else 2 ("item_gems_2").
#pragma once

#include <string_view>

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_item_gems : public platform::Behaviour {
  public:
    platform::ObjRef hero;
    platform::TemplateRef objParticle;  // (scene) pickup effect
    int totalGems = 0;                  // the saved total as last read
    platform::ObjRef objSoundManager;

    void on_first_frame() override;
    void on_contact_begin(const platform::Collision& c) override;

    void collect();

    // The worth a gem of this object name adds.
    static int worth_of(std::string_view object_name);

  private:
    bool collected_ = false;  // two contacts in one step must not pay twice
};

}  // namespace starhop::level
