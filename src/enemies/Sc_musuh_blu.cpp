/*
 * Runs two states in the late update, held in stat: patrol looks for the hero and switches to
 * fire, and fire goes back once the hero is too far off. A shot is shared between code and
 * animation: fire counts delayFire down and raises isFire, the animation then calls Fireee to
 * spawn the bullet, and selesai_fire lowers isFire and sets the next wait. A stomp death is
 * recorded in the animator's isDie and leads through the hide to a revive, while a shot is
 * recorded in matiMental, which stops both states.
 */
#include "enemies/Sc_musuh_blu.h"

#include "enemies/ice_walker.h"
#include "frame/vocabulary.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

constexpr float kSightLength = 10;
constexpr float kFireRange = 15;
constexpr float kLedgeProbeLength = 2;
constexpr float kLedgeProbeDown = -1;
constexpr int kBlinkFrames = 20;
// Frames between shots, after each fire animation (the upper bound is not drawn).
constexpr int kFireWaitFrom = 100, kFireWaitTo = 200;
// Two hit points or fewer after a revive: the weaker, yellow kind.
constexpr int kWeakHitPoints = 2;

}  // namespace

void Sc_musuh_blu::on_first_frame() {
    if (!anim) anim = CompRef<Animator>(self());
    if (!spRender) spRender = CompRef<SpriteRenderer>(self());
    parts_ = EnemyBody::of(object());
    // Must follow the line above, which replaces parts_ as a whole: the blink and the hide then
    // work on the same renderer as the tint, even one the scene named.
    parts_.sprite = spRender;
    set_anim_bool(anim, anim_p::isWalk, true);
    hero = find(vocab::obj::hero);
    if (darahDef <= kWeakHitPoints) {
        if (SpriteRenderer* s = spRender.get()) s->set_color(kYellowTint);
        set_anim_bool(anim, anim_p::isWalk, false);
    }
    if (GameObject* m = object().find_child(vocab::obj::mouth)) mouth_ = m->ref();
    record_start(transform(), posAwalMusuh, rotAwalMusuh);
}

void Sc_musuh_blu::on_late_update() {
    if (matiMental) spin_shot(transform());
    if (!is_dead() && !matiMental) {
        if (stat == kStatFire) {
            fire();
        } else {
            patrol();
        }
        blink_tick(parts_, delayInjak);
    }
    // A shot never sets "isDie": a flung shooter does not come back.
    if (is_dead() && hides_.none() && hero_far_from_start(posAwalMusuh, hero, jarakHidupKembali))
        resetMusuh();
}

void Sc_musuh_blu::patrol() {
    // The walk comes first because the sight ray and the ledge probe below both use arahRay.
    patrol_walk(*this, transform(), anim, bluStay, speed, arahRay);
    Vec3 p = transform().position();
    // The ray runs against the sign of arahRay: with arahRay 1 and the shooter at x 20, it looks
    // from 20 to 10.
    if (raycast({p.x, p.y}, {-arahRay, 0}, kSightLength, heroMask.bits)) {
        log("Hero Detected");
        // The first shot after a sighting skips the long wait that selesai_fire sets between later
        // ones.
        delayFire = 1;
        stat = kStatFire;
        set_anim_bool(anim, anim_p::isWalk, false);
    }
    // No condition on standing on ground: a standing shooter turns at a ledge too.
    if (!ground_ahead(*this, p, arahRay, kLedgeProbeDown, kLedgeProbeLength, groundMask)) turn();
}

void Sc_musuh_blu::fire() {
    GameObject* h = hero.get();
    if (!h) return;
    Vec3 at = h->transform().position();
    // Wider than the sight ray, so the state does not flicker at its end: a hero seen at 10 units
    // and now at 12 is still shot at, though patrol would not see it there.
    if (distance2d(at, transform().position()) > kFireRange) {
        stat = kStatPatrol;
        // Leaving in mid-shot must lower isFire too, since it would otherwise stay up during the
        // patrol.
        set_anim_bool(anim, anim_p::isFire, false);
        return;
    }
    // It turns to the hero between shots, and so also on the frame a shot starts.
    if (!anim_bool(anim, anim_p::isFire)) set_facing(transform(), at.x >= transform().position().x);
    // This only starts the animation; no bullet exists until Fireee. The facing is held from the
    // next frame until isFire falls, so the hero cannot turn the shooter in mid-shot.
    if (counted_down(delayFire)) set_anim_bool(anim, anim_p::isFire, true);
}

void Sc_musuh_blu::Fireee() {
    GameObject* m = mouth_.get();
    // Without a mouth child the bullet starts at the shooter's own position.
    Vec3 at = m ? m->transform().position() : transform().position();
    ObjRef shot = spawn_facing_shot(*this, bulletIce, at, facing_angle(transform()));
    // The tint follows bluStay, not the hit points: a walking shooter drawn yellow still fires
    // untinted bullets.
    if (!bluStay) return;
    if (GameObject* o = shot.get()) {
        if (auto* s = o->get_component<SpriteRenderer>()) s->set_color(kYellowTint);
    }
}

void Sc_musuh_blu::selesai_fire() {
    set_anim_bool(anim, anim_p::isFire, false);
    delayFire = random().range(kFireWaitFrom, kFireWaitTo);
}

bool Sc_musuh_blu::is_dead() const {
    return anim_bool(anim, anim_p::isDie);
}

// ---------------------------------------------------------------------------------------------
// Stomp, shot, hide and revive

void Sc_musuh_blu::kena_injak() {
    if (matiMental || is_dead()) return;
    if (!take_hit(parts_, darahMusuh, delayInjak, kBlinkFrames, stat)) return;
    // Reached only when the stomp counted, so stomps during a blink cannot kill.
    if (darahMusuh <= 0) die_stomped(*this, parts_, anim, hides_);
}

void Sc_musuh_blu::mati_mental() {
    if (matiMental || is_dead()) return;
    log("Blu Mati Mental");
    // Hit points are not consulted: one shot is enough, however many are left.
    matiMental = true;
    fling_shot(*this, parts_, hides_);
}

void Sc_musuh_blu::musuh_mati() {
    // Both deaths hand hides_ on, so this ends the wait for either; only the stomped one can then
    // pass the revive test.
    hides_.landed();
    log("blue matiiiii!!!");
    parts_.hide();
}

void Sc_musuh_blu::resetMusuh() {
    revive_walker(transform(), parts_, anim, posAwalMusuh, rotAwalMusuh, bluStay);
    // Taken from darahDef, not from the first life's count: a scene with darahMusuh 3 and darahDef
    // 2 gets a weaker shooter back. A stat still at fire sorts itself out, since at the default
    // revive distance of 31 the hero is beyond the 15 units fire allows.
    darahMusuh = darahDef;
}

// ---------------------------------------------------------------------------------------------
// Turning

void Sc_musuh_blu::putarArah(float sizeY) {
    putar_arah(transform(), sizeY);
}

void Sc_musuh_blu::turn() {
    putarArah(facing_angle(transform()));
}

void Sc_musuh_blu::sentuh_tembok() {
    if (can_turn()) turn();
}

void Sc_musuh_blu::on_contact_begin(const Collision& c) {
    if (is_enemy(c.other) && can_turn()) turn();
}

bool Sc_musuh_blu::can_turn() const {
    // Shooting, it faces the hero; a wall or an enemy behind must not turn a shot around.
    return !matiMental && !is_dead() && stat != kStatFire;
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_musuh_blu;

STARHOP_BEHAVIOUR(Sc_musuh_blu,
                  fields(speed, anim, arahRay, groundMask, heroMask, delayFire, stat, hero, bulletIce,
                         darahDef, darahMusuh, delayInjak, spRender, matiMental, bluStay, posAwalMusuh,
                         rotAwalMusuh, jarakHidupKembali),
                  methods(kena_injak, mati_mental, sentuh_tembok, Fireee, selesai_fire, putarArah, resetMusuh,
                          musuh_mati));
