/*
 * Handles the hero's first touch of a checkpoint: marks it taken, animates the star, plays the
 * clip and reports to the hero by messages. on_first_frame has to come first, since touched() uses
 * the hero, star and position found there. statCheckpoint is both the once-only guard and the
 * star's visibility, so show_star() runs after each step that may change it.
 */
#include "level/Sc_checkpoint.h"

#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"
#include "platform/tween/tween_system.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
constexpr float kStarTweenTime = 1.5f;
constexpr float kStarStartScale = 4;
constexpr float kStarStartTurn = 270;  // degrees about z
}  // namespace

void Sc_checkpoint::on_created() {
    // A source that is already set is kept; the object's own is only the fallback.
    if (!soSfx) soSfx = CompRef<AudioSource>(self());
}

void Sc_checkpoint::on_first_frame() {
    hero = find(vocab::obj::hero);
    Vec3 p = transform().position();
    posAwal = {p.x, p.y};
    GameObject* star = object().find_child(vocab::obj::checkpoint_star);
    sprStar = CompRef<SpriteRenderer>(star ? star->ref() : ObjRef());
    // A checkpoint preset as touched shows its star from the start, and the overlap handler then
    // skips touched(), so it reports nothing to the hero.
    show_star();
    if (AudioSource* s = soSfx.get()) s->set_clip(clipCheckpoint);
}

void Sc_checkpoint::show_star() {
    if (SpriteRenderer* s = sprStar.get()) s->set_enabled(statCheckpoint);
}

void Sc_checkpoint::on_overlap_begin(Collider& other) {
    if (other.object().name() != vocab::obj::hero) return;
    if (!statCheckpoint) touched();
    show_star();
}

void Sc_checkpoint::touched() {
    statCheckpoint = true;
    if (SpriteRenderer* s = sprStar.get()) {
        ObjRef star = s->object_ref();
        Vec3 scale = s->transform().local_scale();
        // Both tweens start from the given value and end at the star's present one, so it settles
        // as the scene placed it: from scale 4 to its own scale, and from 270 degrees to its own
        // angle. Only x and y are scaled; z is passed through.
        start_tween(Tween::scale_from(star, {kStarStartScale, kStarStartScale, scale.z}, kStarTweenTime)
                        .only(kAxisXY)
                        .with_ease(Ease::OutExpo));
        start_tween(Tween::rotate_from(star, {0, 0, kStarStartTurn}, kStarTweenTime)
                        .only(kAxisZ)
                        .in_local_space()
                        .with_ease(Ease::OutExpo));
    }
    send(hero, vocab::msg::update_pos_checkpoint, posAwal);
    if (AudioSource* s = soSfx.get()) s->play();
    // The two flags are independent, so one checkpoint may send both messages after its position.
    if (bossCheckpoint) send(hero, vocab::msg::isi_boss_checkpoint, boss);
    if (inWater) send(hero, vocab::msg::checkpoint_in_water);
}

}  // namespace starhop::level

using starhop::level::Sc_checkpoint;

STARHOP_BEHAVIOUR(Sc_checkpoint, fields(statCheckpoint, sprStar, hero, posAwal, soSfx, clipCheckpoint,
                                        bossCheckpoint, boss, inWater));
