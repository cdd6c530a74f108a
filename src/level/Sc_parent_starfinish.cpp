/*
 * Holds the finish star's place and moves it there on request. The first frame records the place
 * and, in a boss arena, lifts the star above it; turunin_star_finish then sets the flag that lets
 * on_update ease it back. The descent and victory sounds share one audio source, so whichever clip
 * was set last is the one that plays.
 */
#include "level/Sc_parent_starfinish.h"

#include "frame/vocabulary.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
constexpr float kBossStarRaise = 20;
constexpr float kDescentRate = 0.5f;  // share of the remaining way per second
constexpr float kVictoryDelay = 0.5f;
}  // namespace

void Sc_parent_starfinish::on_created() {
    if (!soSfx) soSfx = CompRef<AudioSource>(self());
}

void Sc_parent_starfinish::on_first_frame() {
    Vec3 p = transform().position();
    // Recorded before the lift below, because the descent aims at this point.
    posAwal = {p.x, p.y};
    if (starInBossFight) {
        transform().set_position({p.x, p.y + kBossStarRaise, 0});
        if (AudioSource* s = soSfx.get()) s->set_clip(clipBintangTurun);
    }
}

void Sc_parent_starfinish::on_update() {
    if (!starTurunInFightBoss) return;
    Vec3 p = transform().position();
    float c = clamp01(dt() * kDescentRate);
    // Each frame covers a share of what is left, so the star slows as it nears. At 0.02 s a frame
    // the share is 0.01: from 20 units up it moves 0.2, then 0.198. The clamp keeps a long frame
    // from overshooting.
    transform().set_position({p.x + (posAwal.x - p.x) * c, p.y + (posAwal.y - p.y) * c, 0});
}

void Sc_parent_starfinish::turunin_star_finish() {
    starTurunInFightBoss = true;
    if (AudioSource* s = soSfx.get()) s->play();
}

void Sc_parent_starfinish::naikkin_star_finish() {
    // Only halts the easing; the height is not changed here.
    starTurunInFightBoss = false;
}

void Sc_parent_starfinish::sound_victory() {
    invoke(vocab::msg::sound_victory_delay, kVictoryDelay);
}

void Sc_parent_starfinish::sound_victory_delay() {
    if (AudioSource* s = soSfx.get()) {
        s->set_clip(clipVictorySound);
        s->play();
    }
}

}  // namespace starhop::level

using starhop::level::Sc_parent_starfinish;

STARHOP_BEHAVIOUR(Sc_parent_starfinish,
                  fields(starInBossFight, posAwal, starTurunInFightBoss, soSfx, clipBintangTurun,
                         clipVictorySound),
                  methods(turunin_star_finish, naikkin_star_finish, sound_victory, sound_victory_delay));
