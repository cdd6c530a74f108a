/*
 * Runs an enemy that walks and bounces at the same time and may split in two when stomped. The
 * late update walks it every frame, but probes for a ledge and takes off again only when statJump
 * is false. Landing is noticed in the contact handler, which shares statJump with the update.
 * Death lives in the animator's isDie flag and a shot in matiMental; either one ends the walking
 * and bouncing.
 */
#include "enemies/Sc_musuh_pop.h"

#include "frame/vocabulary.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

constexpr float kLedgeProbeLength = 2;
constexpr float kLedgeProbeDown = -1;
// The push each small copy gets away from the other as the big one splits.
constexpr float kSplitPush = 1000;
constexpr float kGoneAfterStomp = 0.4f;

}  // namespace

void Sc_musuh_pop::on_first_frame() {
    anim = CompRef<Animator>(self());
    parts_ = EnemyBody::of(object());
}

void Sc_musuh_pop::on_late_update() {
    // Tested before death, so one that is both stomped and shot still spins.
    if (matiMental) {
        spin_shot(transform());
        return;
    }
    if (is_dead()) return;

    walk(transform(), speed, dt());
    // Refreshed before the probe, because a wall or a contact may have turned it since the last
    // frame.
    arahRay = arah_ray_from_facing(arahRay, transform());
    if (statJump) return;
    // Between bounces (the frame after a landing): turn at a ledge, then straight up again.
    if (!ground_ahead(*this, transform().position(), arahRay, kLedgeProbeDown, kLedgeProbeLength, groundMask))
        turn();
    // Sideways speed is written as 0 because walk() does the horizontal movement, in the air as
    // well.
    parts_.set_velocity({0, powerJump});
    statJump = true;
    set_anim_bool(anim, anim_p::isJump, true);
}

bool Sc_musuh_pop::is_dead() const {
    return anim_bool(anim, anim_p::isDie);
}

// ---------------------------------------------------------------------------------------------
// Stomp and shot

void Sc_musuh_pop::kena_injak() {
    // A second stomp within the 0.4 s finds it dead and does not split it again.
    if (!is_dead() && !popChild) split();
    // Must follow the split test, which reads this flag: set first, it would keep a big one from
    // ever splitting.
    set_anim_bool(anim, anim_p::isDie, true);
    destroy(self(), kGoneAfterStomp);
}

void Sc_musuh_pop::split() {
    Vec3 at = transform().position();
    struct Copy {
        float facing;
        float push;
    };
    // Both copies start at the same point, and the opposite pushes part them: the one facing 0
    // gets -1000, the one facing 180 gets +1000.
    for (Copy c : {Copy{0, -kSplitPush}, Copy{180, kSplitPush}}) {
        ObjRef copy = spawn(musuhPopKecil, at, quat_from_euler({0, c.facing, 0}));
        if (GameObject* o = copy.get()) {
            if (RigidBody* b = o->get_component<RigidBody>()) b->add_force({c.push, 0});
        }
    }
}

void Sc_musuh_pop::mati_mental() {
    if (matiMental) return;
    matiMental = true;
    fling_for_good(*this, parts_, kAlphaShot);
}

// ---------------------------------------------------------------------------------------------
// Turning and landing

void Sc_musuh_pop::putarArah(float sizeY) {
    putar_arah(transform(), sizeY);
}

void Sc_musuh_pop::turn() {
    putarArah(facing_angle(transform()));
}

void Sc_musuh_pop::sentuh_tembok() {
    if (is_dead() || matiMental) return;
    turn();
}

void Sc_musuh_pop::on_contact_begin(const Collision& c) {
    // statJump is handed over so that a landing can end the bounce. While it stays true, the
    // update makes no new take-off.
    if (!is_dead()) hop_contact(transform(), c.other, anim, statJump);
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_musuh_pop;

STARHOP_BEHAVIOUR(Sc_musuh_pop,
                  fields(speed, anim, arahRay, groundMask, matiMental, powerJump, statJump, musuhPopKecil,
                         popChild),
                  methods(kena_injak, mati_mental, sentuh_tembok, putarArah));
