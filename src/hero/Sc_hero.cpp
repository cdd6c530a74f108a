/*
 * Sets the hero up, runs its frame as a fixed sequence of steps, and passes contacts and overlaps
 * on to the pieces that handle them. The first frame looks up the scene objects and own components
 * that the later steps use through references. The late update first decides whether the hero may
 * act at all, then goes from input through movement to stomps, slides and shooting. Physics
 * callbacks run apart from that sequence and leave their results in shared fields, such as the
 * wall flags. What differs between controller variants is asked of the rules at the point of use.
 */
#include "hero/Sc_hero.h"

#include "frame/vocabulary.h"
#include "hero/Sc_detect_wall_hero.h"
#include "hero/hero_damage.h"
#include "hero/hero_movement.h"
#include "platform/frame_time.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"

namespace starhop::hero {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {
constexpr float kDeathSpin = -20;  // degrees per frame
}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

void Sc_hero::set_rules(const HeroRules& r) {
    // Only the address is kept, so the rules object must outlive the hero.
    rules_ = &r;
    delayInjak = defDelayInjak = r.stompCoolDown;
    // Without the boost a stomp bounces at plain jump speed. Rules with the boost leave the factor
    // as it is, so switching back to them does not restore an earlier value.
    if (!r.stompBoost) lompatAfterInjak = 1;
}

void Sc_hero::on_created() {
    anim = CompRef<Animator>(self());
}

void Sc_hero::on_first_frame() {
    // 1. The on-screen joystick, unless the scene named one.
    if (!joystick) {
        if (GameObject* ui = find(vocab::obj::cvs_ui).get()) {
            if (Joystick* j = ui->get_component_in_children<Joystick>()) {
                auto all = j->object().get_components<Joystick>();
                int index = 0;
                // A component reference is an object plus an index among its components of that
                // type, so the index has to be searched for: the second Joystick on the object
                // gives 1. The loop needs no bound because j is itself in the list.
                while (all[static_cast<size_t>(index)] != j)
                    ++index;
                joystick = CompRef<Joystick>(j->object().ref(), index);
            }
        }
    }
    // 2. A death before any checkpoint respawns at the level start.
    Vec3 p = transform().position();
    posLastCheckPoint = {p.x, p.y};

    // 3. Well-known objects and own components.
    objSoundManager = find(vocab::obj::sound_manager);
    bgRender = CompRef<SpriteRenderer>(find(vocab::obj::bground));
    Vec3 scale = transform().local_scale();
    heroScaleX = scale.x;
    heroScaleY = scale.y;
    newPosYHero = p.y;
    rb = CompRef<RigidBody>(self());
    // Without a rigid body the default scale of 1 stays.
    if (RigidBody* body = rb.get()) DefGravScale = body->gravity_scale();
    scDetectWall = CompRef<Sc_detect_wall_hero>(self());
    spRender = CompRef<SpriteRenderer>(self());
    batasBawah = find(vocab::obj::batas_bawah);
    cvs_ui = find(vocab::obj::cvs_ui);
    // Assigned only when found, so a reference already held survives a scene without that object.
    if (ObjRef water = find(vocab::obj::water_group)) watergroup = water;
    timeScale = time().time_scale;

    // 4. The sprite mask only shows inside "platform_mask" areas.
    set_sprite_mask(false);

    // 5.
    delayInjak = defDelayInjak;
    // Gives the HUD its starting health. It has to come after the lookup of cvs_ui above, which is
    // the receiver.
    if (rules().hudHealth) send(cvs_ui, vocab::msg::update_darah, darahHero);

    // 6.
    die_line = find(vocab::obj::die_line);
    // The indices must be known before step 7, which turns collisions between these layers on
    // again; until then they are -1.
    layerIdxHero = layer_of(vocab::layer::hero);
    layerIdxMusuh = layer_of(vocab::layer::musuh);
    layerIdxMusuhFix = layer_of(vocab::layer::musuhFix);
    layerIdxTrap = layer_of(vocab::layer::trap);

    // 7.
    invulnerability_off();
}

// ---------------------------------------------------------------------------------------------
// The late update: the steps in order; each piece holds its own.

void Sc_hero::on_late_update() {
    // 1. Gate: dead heroes spin and fall; cinematics and a finished level hold the controls.
    const HeroRules& r = rules();
    // With stopWhenDead, death skips every later step, the fixed drawing depth included. At -20
    // degrees a frame the spin completes a turn in 18 frames. Under rules without it, a dead hero
    // goes on through the steps below.
    if (statMati && r.stopWhenDead) {
        if (r.spinWhenDead) transform().rotate({0, 0, kDeathSpin});
        return;
    }
    // Each hold counts only if the rules ask for it. Returning here also skips the check for
    // falling below the bottom bound.
    if ((isAnimCinmeatic && r.stopWhenCinematic) || (levelFinished && r.stopWhenFinished)) return;
    // Returns nothing to test, so the remaining steps still run in the frame in which it acts.
    check_fall_below_bottom();

    read_input();               // 2.
    walk_animation_and_dust();  // 3.
    face_and_walk();            // 4. and 5.
    jump();                     // 6.
    // Read after jump(), so a velocity change made there reaches the animator in the same frame.
    if (Animator* a = anim.get()) {
        if (RigidBody* body = rb.get()) a->set_float(anim_p::velo_jump, body->velocity().y);  // 7.
    }
    stomp_ray();                      // 8.
    invulnerability_countdown();      // 9.
    stomp_cool_down();                // 10.
    slide();                          // 11.
    shooting.fire_button(*this);      // 12.
    // Read again after the movement steps, so only z is changed and their x and y are kept.
    Vec3 p = transform().position();  // 13. the hero is drawn in front of the level
    transform().set_position({p.x, p.y, -1});
    hit_animation_watchdog();  // 14.
}

// ---------------------------------------------------------------------------------------------
// Contacts

void Sc_hero::on_physics_step() {
    // The contacts of the coming step say again what the capsule touches.
    wallAtRight_ = wallAtLeft_ = false;
}

// The wall flags were cleared before the physics step, so they stay set only while contacts keep
// reporting; once the hero lets go of a wall they remain false.
void Sc_hero::on_contact_begin(const Collision& c) {
    if (!c.other) return;
    note_wall_contact(c);
    // The kill belongs to the beginning of a contact: an enemy already touching the hero when the
    // slide starts is not hit until they part and meet again.
    if (rules().slideKills && c.other->compare_tag(vocab::tag::musuh) && anim_bool(anim, anim_p::isSlide)) {
        send_sound(vocab::msg::sfx_musuhKenaInjak);
        send(c.other, vocab::msg::mati_mental);
    }
    if (c.other->name() == vocab::obj::die_line) touched_die_line();
}

// Repeats only the wall note; the slide kill and the death line react once per contact.
void Sc_hero::on_contact_continue(const Collision& c) {
    if (c.other) note_wall_contact(c);
}

void Sc_hero::on_overlap_begin(Collider& other) {
    GameObject& o = other.object();
    // The two tests are separate because they look at different things, the tag for mask areas and
    // the name for water, and each has its own rule.
    if (o.compare_tag(vocab::tag::platform_mask) && rules().spriteMask) set_sprite_mask(true);
    if (o.name() == vocab::obj::water_group && swims()) swimming.overlap_begin(*this);
}

void Sc_hero::on_overlap_continue(Collider& other) {
    if (other.object().name() == vocab::obj::water_group && swims()) swimming.overlap_continue(*this);
}

void Sc_hero::on_overlap_end(Collider& other) {
    GameObject& o = other.object();
    if (o.compare_tag(vocab::tag::platform_mask) && rules().spriteMask) set_sprite_mask(false);
    if (o.name() == vocab::obj::water_group && swims()) swimming.overlap_end(*this);
}

// ---------------------------------------------------------------------------------------------
// Helpers

bool Sc_hero::swims() const {
    // Every water callback asks this first, so with Swimming::None the swimming piece hears of no
    // overlap.
    return rules().swimming != Swimming::None;
}

void Sc_hero::set_sprite_mask(bool shown) {
    if (GameObject* mask = object().find_child(vocab::obj::sprite_mask)) mask->set_active(shown);
}

// Sounds sent through here are muted in one place by the rules; callers need not ask.
void Sc_hero::send_sound(Name cue) {
    if (rules().sounds) send(objSoundManager, cue);
}

// Before the camera, which follows where the hero has just moved. The fields in the game's order;
// the messages with their pieces.
STARHOP_BEHAVIOUR(Sc_hero, order(-100),
                  fields(anim, kecepatan, powerLompat, dust, dustJump, waterSplash, waterSplack,
                         lompatAfterInjak, bgRender, speedBg, heroScaleX, heroScaleY, rb, colBigFriction,
                         colLowFriction, groundMask, musuhMask, isInjakTanah, DefGravScale, statRun, h, v,
                         scDetectWall, panjangRay, darahHero, delayGetHit, spRender, pointMusuhInjak,
                         pointInjak, delayInjak, defDelayInjak, bolehInjak, batasBawah, newPosYHero,
                         bgroundGerak, delayDust, statMati, isAnimCinmeatic, levelFinished, statSlide,
                         heroSliding, angleTanahMiring, delayPerosot, topWaterSurface, cvs_ui, watergroup,
                         die_line, fireball, objFireBall, activeFireBall, isRenangBawah, bulletStar, jumpTime,
                         jumpTimeCounter, isJumping, layerIdxHero, layerIdxMusuh, layerIdxMusuhFix,
                         layerIdxTrap, timeScale, delayForceIsHit, joystick, statJumpButtonUpDown,
                         statJumpButtonHold, statFireButtonDown, objSoundManager, statSfxPersot, delaySFXswim,
                         posLastCheckPoint, cvsTransisi, checkpointBoss, statCheckpointInWater),
                  part(register_hero_movement), part(register_hero_damage), part(register_hero_swim),
                  part(register_hero_shoot));

}  // namespace starhop::hero
