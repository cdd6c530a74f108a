/*
 * Drives a walking enemy from standing still, through patrol, to a charge that ends in a blast.
 * Each update first checks whether the hero has come near, then patrols, then charges. The string
 * `stat` chooses between the last two, and nothing here sets it back to patrol once it charges.
 * Death is read from the animator's isDie flag, while matiMental marks one that was shot; both end
 * its walking. Messages and contacts turn it, kill it or fling it by changing that same state.
 */
#include "enemies/Sc_musuh_oni.h"

#include <algorithm>

#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

const std::string kPatrol = "patrol";
const std::string kSerang = "serang";
constexpr float kChargeSpeed = 2.5f;
constexpr float kSight = 7;
constexpr float kLedgeProbeLength = 2;
constexpr float kLedgeProbeDown = -1;
// Charging, it reddens while it is at most this far to the right of the hero (a signed test: one
// to the hero's left always reddens), by this much of green and blue per frame.
constexpr float kRedden = 3;
constexpr float kReddenStep = 0.01f;
constexpr float kShotAlpha = 0.7f;

}  // namespace

void Sc_musuh_oni::on_first_frame() {
    spRender = CompRef<SpriteRenderer>(self());
    anim = CompRef<Animator>(self());
    parts_ = EnemyBody::of(object());
    hero = find(vocab::obj::hero);
    if (GameObject* blast = object().find_child(vocab::obj::ledakkan)) {
        objLedakkan = blast->ref();
        blast->set_active(false);
    }
    objSoundManager = find(vocab::obj::sound_manager);
    // Comes last because it needs `hero`. An exploder that starts near the hero is awake at once.
    cek_jarak_hero();
}

void Sc_musuh_oni::on_update() {
    // Asked only until the first yes, so the hero walking off again does not put it back to sleep
    // here.
    if (!mulaiGerak) cek_jarak_hero();
    if (!is_dead() && !matiMental && mulaiGerak && stat == kPatrol) patrol();
    // patrol() may have switched `stat` just above, and that frame then walks twice: once at the
    // patrol speed, once at 2.5. The test is on `stat` alone, so a dead or flung charger still
    // reddens and lights its blast.
    if (stat == kSerang) charge();
    if (matiMental) spin_shot(transform());
}

bool Sc_musuh_oni::is_dead() const {
    return anim_bool(anim, anim_p::isDie);
}

void Sc_musuh_oni::cek_jarak_hero() {
    mulaiGerak = hero_within(transform(), hero, jarakMulaiGerak);
    if (mulaiGerak) face_hero(transform(), hero);
}

void Sc_musuh_oni::patrol() {
    set_anim_bool(anim, anim_p::isWalk, true);
    walk(transform(), speed, dt());
    arahRay = arah_ray_from_facing(arahRay, transform());
    if (sees_ahead(*this, transform().position(), arahRay, kSight, heroMask)) {
        log("Hero Detected");
        stat = kSerang;
        set_anim_bool(anim, anim_p::isAtk, true);
        speed = kChargeSpeed;
        face_hero(transform(), hero);
    }
    // Probed only while patrolling, so a charge does not turn at ledges. Without onGround, one in
    // mid-air could find no ground below and turn every frame.
    bool ledge =
        !ground_ahead(*this, transform().position(), arahRay, kLedgeProbeDown, kLedgeProbeLength, groundMask);
    if (ledge && onGround && !bisaJatuh) turn();
}

void Sc_musuh_oni::charge() {
    // A flung exploder does not walk on: along its spinning axis it would go round in circles.
    if (!is_dead() && !matiMental) walk(transform(), speed, dt());
    GameObject* h = hero.get();
    SpriteRenderer* s = spRender.get();
    if (h && s && transform().position().x - h->transform().position().x <= kRedden) {
        Color c = s->color();
        // From green 1 it takes about 100 frames to reach 0. The clamp makes the last step land on
        // exactly 0, which the == tests below rely on.
        float green = std::clamp(c.g - kReddenStep, 0.0f, 1.0f);
        // Logs once, on the frame green reaches 0; later frames already start with c.g at 0.
        if (green == 0 && c.g > 0) log("Mati berdasarkan waktu");
        c.g = green;
        c.b = green;
        s->set_color(c);
        if (green == 0) set_anim_bool(anim, anim_p::isDie, true);
    }
    // Every frame of the charge: its animation started on the first.
    light_blast();
}

// Runs on every frame of a charge as well as on a stomp, so it only writes fixed values that can
// be written again. A blast that no longer exists is skipped.
void Sc_musuh_oni::light_blast() {
    GameObject* blast = objLedakkan.get();
    if (!blast) return;
    blast->set_active(true);
    if (auto* a = blast->get_component<Animator>()) {
        a->set_bool(anim_p::isLedak, true);
        a->set_int(anim_p::noLedak, 0);
    }
}

void Sc_musuh_oni::oni_explode() {
    parts_.show(false);
    send(objSoundManager, vocab::msg::sfx_ledakkanMeteor);
}

// ---------------------------------------------------------------------------------------------
// Stomp and shot

void Sc_musuh_oni::kena_injak() {
    // After a shot its alpha is down and a stomp does nothing.
    if (!open_to_damage(spRender.get())) return;
    set_anim_bool(anim, anim_p::isDie, true);
    // With the box gone nothing may hold it up, so the body is made kinematic next to keep it from
    // falling.
    if (auto* box = object().get_component<BoxCollider>()) destroy(*box);
    parts_.set_kinematic(true);
    if (SpriteRenderer* s = spRender.get()) {
        Color c = s->color();
        s->set_color({c.r, 0, 0, c.a});
    }
    light_blast();
}

void Sc_musuh_oni::mati_mental() {
    // A second shot must not fling it again.
    if (matiMental) return;
    matiMental = true;
    fling_for_good(*this, parts_, kShotAlpha);
}

// ---------------------------------------------------------------------------------------------
// Turning and the ground

void Sc_musuh_oni::putarArah(float sizeY) {
    putar_arah(transform(), sizeY);
}

void Sc_musuh_oni::turn() {
    putarArah(facing_angle(transform()));
}

void Sc_musuh_oni::sentuh_tembok() {
    if (is_dead() || matiMental) return;
    turn();
}

void Sc_musuh_oni::on_contact_begin(const Collision& c) {
    if (is_enemy(c.other)) {
        if (!is_dead() && !matiMental) turn();
    } else if (is_ground(c.other)) {
        // Recorded for dead and flung ones too, so that ground_ sees the begin of each contact
        // whose end it is told about.
        onGround = ground_.begin();
    }
}

void Sc_musuh_oni::on_contact_end(const Collision& c) {
    if (is_ground(c.other)) onGround = ground_.end();
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_musuh_oni;

STARHOP_BEHAVIOUR(Sc_musuh_oni,
                  fields(speed, anim, arahRay, groundMask, heroMask, stat, hero, spRender, matiMental,
                         objLedakkan, mulaiGerak, jarakMulaiGerak, bisaJatuh, onGround, objSoundManager),
                  methods(kena_injak, mati_mental, sentuh_tembok, oni_explode, putarArah, cek_jarak_hero));
