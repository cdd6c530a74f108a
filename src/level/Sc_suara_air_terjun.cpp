/*
 * Starts a looping clip at volume 0 on the first frame, so nothing is heard until a late update
 * has measured the hero's distance. From then on only the volume changes; the loop itself is never
 * stopped or restarted here.
 */
#include "level/Sc_suara_air_terjun.h"

#include <cmath>
#include <sstream>

#include "frame/vocabulary.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {

constexpr float kHearing = 70;
constexpr float kLoudest = 0.4f;

}  // namespace

void Sc_suara_air_terjun::on_created() {
    if (!soSfx) soSfx = CompRef<AudioSource>(self());
}

void Sc_suara_air_terjun::on_first_frame() {
    hero = find(vocab::obj::hero);
    if (AudioSource* s = soSfx.get()) {
        s->set_clip(clipAirTerjun);
        s->set_loop(true);
        s->set_volume(0);
        s->play();
    }
}

// The formula reduces to 0.5 - d / 100, so a distance of 30 gives volume 0.2. At 5 it would give
// 0.45, which fails the kLoudest test and leaves the volume alone.
void Sc_suara_air_terjun::on_late_update() {
    GameObject* h = hero.get();
    if (!h) return;
    const float d = std::fabs(transform().position().x - h->transform().position().x);
    if (d > kHearing) return;
    std::ostringstream line;
    line << "jarak:" << (100 - d);
    log(line.str());
    const float a = (100 - d) / 100 - 0.5f;
    if (a > 0 && a < kLoudest) {
        if (AudioSource* s = soSfx.get()) s->set_volume(a);
    }
}

}  // namespace starhop::level

using starhop::level::Sc_suara_air_terjun;

STARHOP_BEHAVIOUR(Sc_suara_air_terjun, fields(soSfx, clipAirTerjun, hero));
