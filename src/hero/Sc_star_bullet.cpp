/*
 * Flies a projectile, trails echoes behind it and settles one contact. on_first_frame() fixes the
 * direction and looks up the objects that later get messages; on_update() moves, spins and spawns
 * echoes; on_overlap_begin() chooses by tag between shoot_enemy() and burst_on(). Both end the
 * bullet and set done_, which turns away further contacts.
 */
#include "hero/Sc_star_bullet.h"

#include "frame/hud.h"
#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"

namespace starhop::hero {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace tag = starhop::frame::tag;

void Sc_star_bullet::on_first_frame() {
    hero = find(vocab::obj::hero);
    // The hero faces left when turned 180 degrees about the vertical axis.
    const GameObject* h = hero.get();
    // Read once, so a hero that turns later does not steer the bullet; with no hero found it flies
    // right.
    arahBullet = (h && h->transform().euler_angles().y == 180) ? -1.0f : 1.0f;
    cvs_ui = find(vocab::obj::cvs_ui);
    objSoundManager = find(vocab::obj::sound_manager);
    if (GameObject* star = object().find_child(vocab::obj::bullet)) star_ = star->ref();
}

void Sc_star_bullet::on_update() {
    transform().translate({arahBullet * speedbullet * dt(), 0, 0}, Space::World);
    if (GameObject* star = star_.get()) star->transform().rotate({0, 0, arahBullet * -kSpinPerFrame});
    // From 0 the timer drops an echo on the first update. With an interval of 0.1 and frames of
    // 0.04 s it then runs 0.06, 0.02, -0.02, and the next echo comes four updates after the first.
    if (timeBtwSpawn <= 0) {
        destroy(spawn(echo, transform().position(), transform().rotation()), kEchoLifetime);
        timeBtwSpawn = startTimeBtwSpawns;
    } else {
        timeBtwSpawn -= dt();
    }
}

void Sc_star_bullet::on_overlap_begin(Collider& other) {
    if (done_) return;
    GameObject& o = other.object();
    if (o.tag() == tag::musuh || o.tag() == tag::musuh_air) {
        shoot_enemy(o);
    } else if (o.tag() == tag::ground || o.tag() == tag::musuh_boss) {
        burst_on(o);
    }
}

void Sc_star_bullet::shoot_enemy(GameObject& enemy) {
    // Set first, so a second contact in the same step cannot score again.
    done_ = true;
    send(objSoundManager, vocab::msg::sfx_musuhKenaInjak);
    log("Star kena: " + enemy.name());
    ObjRef burst = spawn(parStarExplode, transform().position(), quat_identity());
    // An enemy without a shot handler is simply not hurt: falling back to a stomp would make the
    // rolling stone, whose stomp hurts the hero, hurt the hero when shot.
    send(&enemy, vocab::msg::mati_mental);
    pointInjak += kPoints;
    vocab::show_score_label(*this, pointMusuhInjak, transform().position(), kPoints);
    send(cvs_ui, vocab::msg::update_skor, kPoints);
    destroy(burst, kBurstLifetime);
    destroy(self());
}

void Sc_star_bullet::burst_on(GameObject& solid) {
    done_ = true;
    // Ground and boss bodies both arrive here, and the name alone decides whether the body is
    // destroyed too.
    if (solid.name() == vocab::obj::batu_hancur) {
        destroy(spawn(parBrickExplode, transform().position(), quat_identity()), kBrickBurstLifetime);
        destroy(solid.ref());
    }
    destroy(spawn(parStarExplode, transform().position(), quat_identity()), kBurstLifetime);
    destroy(self());
}

}  // namespace starhop::hero

using starhop::hero::Sc_star_bullet;

STARHOP_BEHAVIOUR(Sc_star_bullet, fields(timeBtwSpawn, startTimeBtwSpawns, echo, hero, arahBullet,
                                         speedbullet, parStarExplode, parBrickExplode, pointMusuhInjak,
                                         pointInjak, cvs_ui, objSoundManager));
