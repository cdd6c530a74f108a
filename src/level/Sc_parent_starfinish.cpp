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
    transform().set_position({p.x + (posAwal.x - p.x) * c, p.y + (posAwal.y - p.y) * c, 0});
}

void Sc_parent_starfinish::turunin_star_finish() {
    starTurunInFightBoss = true;
    if (AudioSource* s = soSfx.get()) s->play();
}

void Sc_parent_starfinish::naikkin_star_finish() {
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

STARHOP_REGISTER(Sc_parent_starfinish) {
    namespace m = starhop::frame::msg;
    r.field("starInBossFight", &Sc_parent_starfinish::starInBossFight);
    r.field("posAwal", &Sc_parent_starfinish::posAwal);
    r.field("starTurunInFightBoss", &Sc_parent_starfinish::starTurunInFightBoss);
    r.field("soSfx", &Sc_parent_starfinish::soSfx);
    r.field("clipBintangTurun", &Sc_parent_starfinish::clipBintangTurun);
    r.field("clipVictorySound", &Sc_parent_starfinish::clipVictorySound);
    r.method(m::turunin_star_finish, &Sc_parent_starfinish::turunin_star_finish);
    r.method(m::naikkin_star_finish, &Sc_parent_starfinish::naikkin_star_finish);
    r.method(m::sound_victory, &Sc_parent_starfinish::sound_victory);
    r.method(m::sound_victory_delay, &Sc_parent_starfinish::sound_victory_delay);
}
