// A chest. The first touch opens it for good and throws `itemsMuncul` items from its list out of
// its child "obj", 0.2 s apart, alternately to the right and to the left.
#pragma once

#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/sequence.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_chest : public platform::Behaviour {
  public:
    platform::CompRef<platform::Animator> anim;
    std::vector<platform::TemplateRef> items;  // (scene) templates thrown, each with a rigid body
    int banyakItems = 2;                       // (scene) least number of items thrown
    int itemsMuncul = 2;                       // number thrown, rolled on the first frame
    platform::CompRef<platform::AudioSource> soSfx;
    platform::AudioClipRef clipOpenChest;

    void on_created() override;
    void on_first_frame() override;
    void on_overlap_begin(platform::Collider& other) override;

    void open();
    bool is_open() const;

    // One throw: the template drawn and the velocity given (for tests).
    struct Throw {
        int item = -1;  // index into `items`
        platform::Vec2 velocity{0, 0};
    };
    // Draws the next throw, in the game's order of draws: template, then vertical, then horizontal
    // speed. Even throws go right, odd ones left.
    static Throw draw_throw(platform::Random& random, int item_count, int i);

  private:
    platform::Sequence throw_items(int count);
    bool opened_ = false;  // mirrors "isOpen" for controllers that lack the parameter
};

}  // namespace starhop::level
