/*
 * Runs a boss's fight on frame counters and flags, which the per-frame step reads and the other
 * entry points change. A wall ram sets the dizzy flag, and from the next step on the spell counts
 * down in place of walking or attacking. Touches during it can cost the boss a hit point, and
 * touches outside it hurt the hero. The last hit point sets the defeated flag, which halts steps
 * and touches until a reset, and schedules the explosion as a delayed message. first_frame has to
 * come first, since it finds the parts and records the position that reset returns to.
 */
#include "bosses/boss_life.h"

#include <cmath>

#include "enemies/enemy_common.h"
#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/transform.h"
#include "platform/tween/tween_system.h"

namespace starhop::bosses {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

// Frames a dizzy spell still lasts once the boss has been stomped, however many were left before.
constexpr int kDelayKebal = 100;
constexpr float kExplodeAfter = 1.3f;  // seconds from the killing stomp
constexpr float kExplosionLife = 5;    // seconds
constexpr float kEffectLife = 1;       // the stomp and ram effects
constexpr float kSquashTime = 0.5f;    // the squash and its way back, elastic
constexpr float kSquashedScaleY = 0.5f;
constexpr float kHeroTintTime = 0.5f;
constexpr float kStarRaise = 20;  // a reset lifts the finish star from where it is
constexpr float kRamEffectAhead = 1.2f;
constexpr float kShake = 1;  // the ram's camera shake, units and seconds
constexpr float kPanjangRay = 1;
constexpr float kVeloInjakBoss = 20;
constexpr const char* kPusing = "pusing";  // the wall check's ramming condition
const Color kDefeatTint{1, 0, 0, 1};

// Tweens the height only: x and z are passed as they stand, and the tween is limited to the y
// axis, so the width is left to whatever else changes it.
void set_scale_y(const Behaviour& b, float y) {
    Vec3 s = b.transform().local_scale();
    b.start_tween(
        Tween::scale_to(b.self(), {s.x, y, s.z}, kSquashTime).only(kAxisY).with_ease(Ease::OutElastic));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// First frame and the start of the fight

void BossLife::first_frame(Behaviour& b) {
    GameObject& o = b.object();
    // A reference already set by the scene is kept; only an empty one falls back to the boss's own
    // component.
    if (!anim) anim = CompRef<Animator>(o.ref());
    if (!spr) spr = CompRef<SpriteRenderer>(o.ref());
    if (SpriteRenderer* s = spr.get()) lebarBoss = s->bounds().size().x;
    capsule_ = enemies::EnemyBody::of<CapsuleCollider>(o).collider;
    starFinish = b.find(vocab::obj::parent_star_finish);
    // Without this rule `hero` is not looked up here, and face_hero leaves the facing alone while
    // the reference is empty.
    if (rules_->findsHero) hero = b.find(vocab::obj::hero);
    objSoundManager = b.find(vocab::obj::sound_manager);
    hud_ = b.find(vocab::obj::cvs_ui);
    Vec3 p = b.transform().position();
    posAwal = {p.x, p.y};
}

// The counters are not refilled here: the fight starts from whatever the field defaults or the
// last reset left in them.
void BossLife::mulai_fight(Behaviour& b) {
    stat_mulai_fight = true;
    show_health(b);
}

void BossLife::show_health(const Behaviour& b) const {
    b.send(hud_, vocab::msg::update_darah_boss, darahBoss);
}

// ---------------------------------------------------------------------------------------------
// The per-frame step

BossPhase BossLife::step_until_ready(Behaviour& b) {
    // The defeat test has to come before the dizzy one: the killing stomp leaves statPusing set,
    // so a beaten boss would otherwise go on counting its spell down.
    if (!stat_mulai_fight || statMati) return BossPhase::Waiting;
    if (statPusing) {
        bool ended = false;
        dizzy_frame(b, ended);
        return ended ? BossPhase::DizzyEnded : BossPhase::Dizzy;
    }
    // With 100 to start with, 99 frames return Starting and the 100th goes on. The counter keeps
    // falling below zero after that, so the test is for above zero and not for equality.
    delayMulai--;
    if (delayMulai > 0) return BossPhase::Starting;
    return BossPhase::Ready;
}

// The first ready frame already counts towards the walk: a delaySerang of 50 gives 49 walk frames,
// and the 50th is the first attack frame, at 0. The next frame reaches -1, the one value that
// triggers the draw, so ranGerak stays fixed for the rest of the attack.
BossPhase BossLife::step(Behaviour& b) {
    BossPhase phase = step_until_ready(b);
    if (phase != BossPhase::Ready) return phase;
    delaySerang--;
    if (delaySerang > 0) return BossPhase::Walk;
    // The attack phase lasts until an attack or a dizzy spell sets the counter again; its first
    // frame still goes by the previous draw.
    if (delaySerang == -1) ranGerak = b.random().range(0, rules_->ranGerakCount);
    return BossPhase::Attack;
}

// Two countdowns share the spell, and a stomp switches from one to the other. Left alone, it ends
// when delayPusing runs out; after a stomp that counter stands still and delayKebal runs instead.
// A stomp with 40 frames left therefore stretches the spell to 100 more.
void BossLife::dizzy_frame(Behaviour& b, bool& ended) {
    set_anim_bool(anim, anim_p::isPusing, true);
    // Starts the clip once per spell. Nothing in the spell's end clears the mark; reset does, and
    // so does the ice queen's rush when its own sound starts.
    if (!statSfxPusing) {
        play(b, rules_->dizzyOnSecondChannel ? soSfx2 : soSfx, clipPusing, rules_->dizzyLoops);
        statSfxPusing = true;
    }
    if (statKenaInjakHero) {
        delayKebal--;
        if (delayKebal <= 0) {
            delayKebal = kDelayKebal;
            statPusing = false;
            // Undoes the squash that the stomp began.
            set_scale_y(b, 1);
            ended = true;
        }
        return;
    }
    delayPusing--;
    if (delayPusing <= 0) {
        statPusing = false;
        ended = true;
    }
}

// The boss calls this after DizzyEnded. It refills delayPusing for the next spell, and the new
// delaySerang puts the boss in its walk phase, whatever attack the ram broke off.
void BossLife::end_dizzy(Behaviour& b) {
    delayPusing = rules_->delayPusingAfterDizzy;
    delaySerang = b.random().range(rules_->delaySerangAfterDizzyMin, rules_->delaySerangAfterDizzyMax);
    set_anim_bool(anim, anim_p::isPusing, false);
    // Both marks must go before the next spell: a leftover statKebal would make the boss
    // invulnerable in it, and a leftover statKenaInjakHero would start it on the shorter
    // countdown.
    statKenaInjakHero = false;
    statKebal = false;
    // Away from the wall it rammed.
    if (rules_->turnsAfterDizzy) turn_around();
}

// ---------------------------------------------------------------------------------------------
// Touches: the damage rule

void BossLife::touch(Behaviour& b, GameObject& other, BossTouch path) {
    if (other.name() != vocab::obj::hero) return;
    if (path == BossTouch::Contact && !rules_->touchByContact) return;
    if (path == BossTouch::Trigger && !rules_->touchByTrigger) return;
    // Once beaten the boss takes no more touches: more stomps while it waits to explode would take
    // its hit points below zero and set off more explosions, each lowering the star again.
    if (statMati) return;
    if (statPusing) {
        stomped(b, other, path);
    } else {
        hurt_hero(b, other);
    }
}

namespace {
// Replaces the velocity instead of adding to it, so the hero rises equally fast however hard he
// was falling, and loses his sideways speed.
void bounce(GameObject& heroObj, float speed) {
    if (auto* body = heroObj.get_component<RigidBody>()) body->set_velocity({0, speed});
}
void tint(GameObject& heroObj, Color c) {
    if (auto* s = heroObj.get_component<SpriteRenderer>()) s->set_color(c);
}
}  // namespace

void BossLife::stomped(Behaviour& b, GameObject& heroObj, BossTouch path) {
    // An invulnerable boss either ignores the touch here or, by the rule, still throws the hero up
    // and returns below without losing a hit point.
    if (statKebal && !rules_->bounceWhileKebal) return;
    bool wasKebal = statKebal;
    bounce(heroObj, veloInjakBoss);
    if (wasKebal) return;

    enemies::spawn_effect(b, fxInjak, heroObj.transform().position(), kEffectLife);
    darahBoss--;
    b.log("darah boss: " + std::to_string(darahBoss));
    if (path == BossTouch::Trigger || rules_->stompSoundOnContact) play(b, soSfx2, clipKenaInjak);
    // Sent before the defeat test, so the display also gets the final count of the killing stomp.
    show_health(b);
    if (darahBoss <= 0) {
        // Beaten: not squashed, red at once, and it explodes a moment later.
        statMati = true;
        if (SpriteRenderer* s = spr.get()) s->set_color(kDefeatTint);
        b.invoke(vocab::msg::ledakkanBoss, kExplodeAfter);
        return;
    }
    // Only a stomp that leaves hit points gets here. It squashes the boss and sets the two marks
    // that move the spell to delayKebal and block further damage until it ends.
    set_scale_y(b, kSquashedScaleY);
    statKenaInjakHero = true;
    statKebal = true;
}

void BossLife::hurt_hero(Behaviour& b, GameObject& heroObj) {
    b.send(&heroObj, vocab::msg::hero_get_hit, 1);
    tint(heroObj, rules_->heroHitTint);
    bounce(heroObj, veloInjakBoss);
    b.start_sequence(hero_back_to_normal(heroObj.ref()));
}

// Takes a reference by value because the coroutine outlives the call: the hero is looked up again
// after the wait, and if he is gone by then nothing is tinted.
Sequence BossLife::hero_back_to_normal(ObjRef heroObj) {
    co_await wait_seconds(kHeroTintTime);
    if (GameObject* h = heroObj.get()) tint(*h, Color::white());
}

// ---------------------------------------------------------------------------------------------
// Defeat and reset

bool BossLife::ledakkanBoss(Behaviour& b) {
    // A reset since the killing stomp (a restart within the 1.3 s) keeps the fresh boss; a second
    // call for one defeat finds the explosion gone off already.
    if (!statMati || exploded_) return false;
    // Set before anything is sent, so that a repeated call stops at the test above.
    exploded_ = true;
    Vec3 p = b.transform().position();
    enemies::spawn_effect(b, ledakkanMati, p, kExplosionLife);
    b.send(starFinish, vocab::msg::turunin_star_finish);
    stop(soSfx);
    b.send(objSoundManager, vocab::msg::sfx_bossLedakan);
    b.send(objSoundManager, vocab::msg::stop_music);
    if (SpriteRenderer* s = spr.get()) s->set_enabled(false);
    if (Collider* c = capsule_.get()) c->set_enabled(false);
    // A boss that walks has a dynamic body: with its capsule off it would fall for ever.
    if (auto* body = b.object().get_component<RigidBody>(); body && body->type() == BodyType::Dynamic) {
        // The body's own gravity scale is kept for reset, and held_ records that there is one to
        // give back.
        heldGravity_ = body->gravity_scale();
        body->set_gravity_scale(0);
        body->set_velocity({0, 0});
        held_ = true;
    }
    b.send(hud_, vocab::msg::hide_darah_boss);
    return true;
}

// Can come at any moment, even between the killing stomp and the explosion: clearing statMati
// turns the pending ledakkanBoss call into one that returns false. The fight then waits for
// mulai_fight again.
void BossLife::reset(Behaviour& b) {
    const BossRules& r = *rules_;
    b.send(objSoundManager, vocab::msg::stop_music);
    darahBoss = r.darahBoss;
    delayMulai = r.delayMulai;
    delaySerang = r.delaySerang;
    delayPusing = r.delayPusing;
    delayKebal = kDelayKebal;
    speedWalk = r.speedWalk;
    if (r.hasSpeedAttack) speedAttack = r.speedAttack;
    if (r.resetsPanjangRay) panjangRay = kPanjangRay;
    if (r.resetsVeloInjak) veloInjakBoss = kVeloInjakBoss;
    stat_mulai_fight = false;
    statMati = false;
    statPusing = false;
    statKebal = false;
    if (!r.resetKeepsStompState) {
        statKenaInjakHero = false;
        gerakkan2noStat = 0;
        ranGerak = 0;
    }
    statSfxSerang = false;
    statSfxPusing = false;
    exploded_ = false;
    stop(soSfx);
    stop(soSfx2);
    if (SpriteRenderer* s = spr.get()) {
        s->set_enabled(true);
        s->set_color(r.restTint);
        // Unmirrored means facing left. The sign of speedWalk needs no care here, since walk sets
        // it from the facing.
        s->set_flip_x(false);
    }
    if (Collider* c = capsule_.get()) c->set_enabled(true);
    // Only a body that the explosion held is restored; for others heldGravity_ would be a value
    // never read from them.
    if (auto* body = b.object().get_component<RigidBody>(); body && held_) {
        body->set_gravity_scale(heldGravity_);
        body->set_velocity({0, 0});
    }
    held_ = false;
    // Only x and y were recorded on the first frame, so z goes back to 0.
    b.transform().set_position({posAwal.x, posAwal.y, 0});
    // A boss reset while squashed by a stomp would keep half its height into the next fight.
    set_scale_y(b, 1);
    if (GameObject* star = starFinish.get()) {
        Vec3 s = star->transform().position();
        star->transform().set_position({s.x, s.y + kStarRaise, s.z});
    }
    b.send(starFinish, vocab::msg::naikkin_star_finish);
    for (std::string_view name : r.animBools)
        set_anim_bool(anim, name, false);
    if (Animator* a = anim.get(); a && !r.restState.empty()) a->play(std::string(r.restState));
    b.send(hud_, vocab::msg::hide_darah_boss);
}

// ---------------------------------------------------------------------------------------------
// The wall ram

WallHit BossLife::detect_wall(Behaviour& b, std::string_view condition, float ray_dy) {
    // The ray starts at the boss's position, lowered by ray_dy, and reaches panjangRay along the
    // facing, so a wall behind the boss is not noticed.
    Vec3 p = b.transform().position();
    Vec2 dir{faces_right() ? 1.0f : -1.0f, 0};
    auto hit = b.raycast({p.x, p.y - ray_dy}, dir, panjangRay, groundMask.bits);
    // A boss already dizzy is left out, so one ram cannot start a second effect, shake and sound
    // while it still faces the wall.
    if (!hit || !enemies::is_ground(hit->object) || statPusing) return WallHit::None;
    if (condition != kPusing) {
        // Once turned, the next ray points away from this wall.
        turn_around();
        gerakkan2noStat++;
        return WallHit::Turned;
    }
    enemies::spawn_effect(b, fxMentokTembok, {ahead(p.x, kRamEffectAhead), p.y, 0}, kEffectLife);
    // Only the flag is set; the countdown uses the delayPusing that end_dizzy or reset left ready.
    statPusing = true;
    if (Camera* cam = b.main_camera()) {
        b.start_tween(Tween::shake_position(cam->object().ref(), {kShake, kShake, 0}, kShake)
                          .with_ease(Ease::OutCubic));
    }
    gerakkan2noStat = 0;
    stop(soSfx);
    play(b, soSfx2, clipNabrak);
    // Lets the next attack start its sound again, as the one on soSfx has just been stopped.
    statSfxSerang = false;
    return WallHit::Rammed;
}

// ---------------------------------------------------------------------------------------------
// Facing and walking

bool BossLife::faces_right() const {
    // A boss without a sprite counts as facing left.
    const SpriteRenderer* s = spr.get();
    return s && s->flip_x();
}

void BossLife::face(bool right) {
    if (SpriteRenderer* s = spr.get()) s->set_flip_x(right);
}

void BossLife::turn_around() {
    face(!faces_right());
}

// Inside the dead zone the facing stays as it is, which keeps the boss from flickering when the
// hero is right above or below. With a zone of 1 and the hero at x 10, a boss at 8.5 turns right,
// one at 11.5 turns left, and one at 9.5 keeps its side.
void BossLife::face_hero(const Behaviour& b, float dead_zone) {
    const GameObject* h = hero.get();
    if (!h) return;
    float dx = b.transform().position().x - h->transform().position().x;
    if (dx < -dead_zone) face(true);
    if (dx > dead_zone) face(false);
}

float BossLife::ahead(float x, float d) const {
    return faces_right() ? x + d : x - d;
}

Quat BossLife::copy_rotation(const Transform& t) const {
    Vec3 e = t.euler_angles();
    // The vertical angle is overwritten, not added to, while the other two angles come from the
    // boss.
    e.y = faces_right() ? 180.0f : 0.0f;
    return quat_from_euler(e);
}

void BossLife::walk(Behaviour& b) {
    // Taking the absolute value first makes this right whatever sign the last frame left: 3
    // becomes -3 when facing left and returns to 3 after a turn.
    speedWalk = faces_right() ? std::fabs(speedWalk) : -std::fabs(speedWalk);
    b.transform().translate({speedWalk * b.dt(), 0, 0});
}

// ---------------------------------------------------------------------------------------------
// Sound

void BossLife::play(const Behaviour& b, const AudioChannel& ch, const AudioClipRef& clip, bool loop) const {
    AudioSource* s = ch.get();
    if (!s) return;
    // With the setting off this returns before the stop below, so a refused clip does not cut off
    // what the channel is playing.
    if (!rules_->soundWhateverTheSetting && !vocab::sound_on(b.store())) return;
    s->stop();
    s->set_clip(clip);
    s->set_loop(loop);
    s->play();
}

// Does not look at the sound setting, so a clip that is already playing can be ended even after
// sound is switched off.
void BossLife::stop(const AudioChannel& ch) {
    if (AudioSource* s = ch.get()) s->stop();
}

}  // namespace starhop::bosses
