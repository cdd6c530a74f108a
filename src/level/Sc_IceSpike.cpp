/*
 * Hurts the hero through a box that is enabled only between two animation events. The first frame
 * disables it, so a spike is harmless until colider_active runs.
 */
#include "level/Sc_IceSpike.h"

#include "frame/vocabulary.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
constexpr int kDamage = 1;
}  // namespace

void Sc_IceSpike::on_created() {
    if (!boxcol) boxcol = CompRef<BoxCollider>(self());
    if (!soSfx) soSfx = CompRef<AudioSource>(self());
}

void Sc_IceSpike::on_first_frame() {
    // The clip is set once here, so colider_active only has to play it.
    if (AudioSource* s = soSfx.get()) s->set_clip(clipIceJadi);
    if (BoxCollider* b = boxcol.get()) b->set_enabled(false);
}

void Sc_IceSpike::colider_active() {
    if (AudioSource* s = soSfx.get()) s->play();
    if (BoxCollider* b = boxcol.get()) b->set_enabled(true);
}

void Sc_IceSpike::colider_nonactive() {
    if (BoxCollider* b = boxcol.get()) b->set_enabled(false);
}

// The hit is sent when an overlap begins, not repeated while it lasts.
void Sc_IceSpike::on_overlap_begin(Collider& other) {
    if (other.object().name() == vocab::obj::hero) send(&other.object(), vocab::msg::hero_get_hit, kDamage);
}

}  // namespace starhop::level

using starhop::level::Sc_IceSpike;

STARHOP_BEHAVIOUR(Sc_IceSpike, fields(boxcol, soSfx, clipIceJadi),
                  methods(colider_active, colider_nonactive));
