#include "enemies/Sc_musuh_cannon.h"

#include <cmath>

#include "frame/vocabulary.h"
#include "platform/math.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {

constexpr float kRange = 15;
constexpr int kHoldAfterShot = 100;
// A bullet flies along its own up axis: a quarter turn on from the barrel's angle points that axis
// out of the muzzle (the barrel's -x).
constexpr float kBulletTurn = 90;
// The barrel's -x points at the hero when it is turned half a turn on from the hero's direction.
constexpr float kMuzzleTurn = 180;

}  // namespace

void Sc_musuh_cannon::on_created() {
    if (!soSfx) soSfx = CompRef<AudioSource>(self());
}

void Sc_musuh_cannon::on_first_frame() {
    targetHero = find(vocab::obj::hero);
    if (AudioSource* s = soSfx.get()) s->set_clip(clipTembak);
    if (GameObject* u = object().find_child(vocab::obj::ujung)) ujung_ = u->ref();
    // The start is the raw rotation (0, 0, arahMoncongAwal, 0): normalised, any value but 0 is a
    // half turn about z (the muzzle to the right) and 0 leaves it unturned (the muzzle to the left).
    transform().set_rotation(quat_from_components(0, 0, arahMoncongAwal, 0));
}

void Sc_musuh_cannon::on_update() {
    GameObject* h = targetHero.get();
    if (!h) return;
    Vec3 at = h->transform().position();
    if (distance2d(at, transform().position()) >= kRange) return;

    delayAfterTembak -= 1;
    if (delayAfterTembak <= 0 && putarSelongsong) aim(at);
    delayTembak -= 1;
    if (delayTembak <= 0) fire();
}

void Sc_musuh_cannon::aim(Vec3 at) {
    Vec3 p = transform().position();
    float target = std::atan2(at.y - p.y, at.x - p.x) * kRad2Deg + kMuzzleTurn;
    transform().set_rotation(
        quat_slerp(transform().rotation(), quat_from_euler({0, 0, target}), speedPutar * dt()));
}

void Sc_musuh_cannon::fire() {
    if (AudioSource* s = soSfx.get()) s->play();
    GameObject* u = ujung_.get();
    Vec3 muzzle = u ? u->transform().position() : transform().position();
    float angle = transform().euler_angles().z + kBulletTurn;
    spawn(prePeluru, muzzle, quat_from_euler({0, 0, angle}));
    delayTembak = defDelayTembak;
    delayAfterTembak = kHoldAfterShot;
    spawn(fxLedakkan, muzzle, quat_identity());
}

void Sc_musuh_cannon::kena_injak() {
    log("Body Cannon Kena Injak");
    if (GameObject* parent = transform().parent()) send(parent, vocab::msg::kena_injak);
}

void Sc_musuh_cannon::mati_mental() {
    log("Cannon Mati Mental");
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_musuh_cannon;

STARHOP_BEHAVIOUR(Sc_musuh_cannon,
                  fields(targetHero, speedPutar, delayTembak, defDelayTembak, prePeluru, delayAfterTembak,
                         arahMoncongAwal, fxLedakkan, putarSelongsong, soSfx, clipTembak),
                  methods(kena_injak, mati_mental));
