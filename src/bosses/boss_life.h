// The life cycle every boss shares, as one piece each boss behaviour holds (`BossLife life`): the
// start of the fight, the frame counters that pace the walk and attack phases, dizziness, the
// damage rule (a touch hurts the hero unless the boss is dizzy; a touch while dizzy costs the boss a
// hit point and leaves it invulnerable for the rest of that spell), defeat with its red tint and the
// explosion 1.3 s later that brings the finish star down, the wall ram, and the reset that a
// restart from the boss checkpoint asks for.
//
// A boss differs from the others in a few rules (BossRules, one constant per boss) and in its
// attacks, which are its own code. The piece keeps the shared fields under the game's names; the
// boss registers them with `piece_fields(life, ...)` among its own, forwards its messages to the
// piece in one line each, and calls `run()` (or `step()`) from its update. docs/bosses.md shows the whole
// shape.
#pragma once

#include <string_view>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/sequence.h"
#include "platform/value.h"

namespace starhop::bosses {

// How a touch reached the boss: a solid contact or an overlap of its trigger area.
enum class BossTouch { Contact, Trigger };

// What one frame of the shared step leaves for the boss to do.
enum class BossPhase {
    Waiting,     // no fight yet, or defeated: nothing
    Dizzy,       // a dizzy frame (the boss adds its own dizzy extras)
    DizzyEnded,  // the spell ran out this frame: the boss ends it (its reset_boss_stat)
    Starting,    // the start delay is still running
    Ready,       // started: the walk-or-attack counter comes next (step_until_ready() stops here)
    Walk,        // the walk phase
    Attack,      // the attack phase
};

// The rules in which bosses differ. Values are "reset" values: what reset_boss writes. A boss's
// defaults on creation are the BossLife field initialisers, which its constructor may change.
struct BossRules {
    int darahBoss = 3;
    int delayMulai = 100;
    int delaySerang = 50;
    int delayPusing = 150;
    float speedWalk = 3;
    bool hasSpeedAttack = true;
    float speedAttack = 10;
    bool resetsPanjangRay = false;  // reset also writes panjangRay 1
    bool resetsVeloInjak = false;   // reset also writes veloInjakBoss 20
    // The end of a dizzy spell: the walk that follows is a draw from [min, max).
    int delaySerangAfterDizzyMin = 100;
    int delaySerangAfterDizzyMax = 150;
    int delayPusingAfterDizzy = 150;
    bool turnsAfterDizzy = true;
    // The draw that picks an attack pattern: ranGerak from 0 to ranGerakCount - 1.
    int ranGerakCount = 3;
    // Touches.
    bool touchByContact = true;
    bool touchByTrigger = true;
    bool stompSoundOnContact = false;
    bool bounceWhileKebal = true;  // false: an invulnerable dizzy boss ignores a touch altogether
    platform::Color heroHitTint = platform::Color{0, 0, 0, 1};
    // Looks and sounds.
    platform::Color restTint = platform::Color::white();
    std::string_view restState;               // played by reset
    std::vector<std::string_view> animBools;  // cleared by reset
    bool dizzyOnSecondChannel = false;        // the dizzy clip plays on soSfx2 (else soSfx)
    bool dizzyLoops = false;
    bool soundWhateverTheSetting = false;  // play even when the "sound" setting is off
    bool resetKeepsStompState = false;     // reset leaves statKenaInjakHero, gerakkan2noStat, ranGerak
    bool findsHero = true;
};

// What the shared wall check did.
enum class WallHit { None, Turned, Rammed };

class BossLife {
  public:
    using AudioChannel = platform::CompRef<platform::AudioSource>;

    explicit BossLife(const BossRules& rules) : rules_(&rules) {}

    // --- The shared fields, under the game's names (the boss registers them).
    platform::Vec2 posAwal{0, 0};                     // first-frame position; reset puts the boss back here
    platform::CompRef<platform::Animator> anim;       // own, unless the scene names one
    platform::CompRef<platform::SpriteRenderer> spr;  // own, unless the scene names one; flipX = facing right
    bool stat_mulai_fight = false;
    int delayMulai = 100;                // frames from the start of the fight to the first action
    int delaySerang = 50;                // above 0: walk phase; at 0 or below: attack phase
    float lebarBoss = 0;                 // sprite width on the first frame (kept)
    platform::TemplateRef fxInjak;       // (scene) where a damaging stomp lands, 1 s
    bool statKenaInjakHero = false;      // stomped in the present dizzy spell
    bool statKebal = false;              // invulnerable for the rest of the present dizzy spell
    int delayKebal = 100;                // dizzy frames left after a stomp
    int darahBoss = 3;                   // hit points
    bool statMati = false;               // defeated
    platform::TemplateRef ledakkanMati;  // (scene) the explosion, 5 s
    platform::ObjRef starFinish;         // "parent_star_finish"
    bool statPusing = false;             // dizzy: the only state in which the boss can be hurt
    int delayPusing = 150;               // dizzy frames left when not stomped
    float speedAttack = 10;
    float speedWalk = 3;  // its sign follows the facing each time it is used
    float panjangRay = 1;
    platform::LayerMask groundMask;        // (scene) what the wall ray hits
    float veloInjakBoss = 20;              // upward speed given to the hero on every touch
    int gerakkan2noStat = 0;               // wall bounces in the present attack
    platform::TemplateRef fxMentokTembok;  // (scene) where the boss rams a wall, 1 s
    int ranGerak = 0;                      // the draw that picks between attack patterns
    platform::ObjRef hero;
    AudioChannel soSfx;
    AudioChannel soSfx2;
    platform::AudioClipRef clipNabrak;     // ram
    platform::AudioClipRef clipSerang;     // attack
    platform::AudioClipRef clipPusing;     // dizzy
    platform::AudioClipRef clipKenaInjak;  // stomped
    bool statSfxSerang = false;            // the attack sound has started in this attack
    bool statSfxPusing = false;            // the dizzy sound has started in this spell
    platform::ObjRef objSoundManager;

    const BossRules& rules() const { return *rules_; }

    // --- The life cycle; each takes the boss behaviour that holds the piece.
    // First frame: the boss's own parts and the well-known objects.
    void first_frame(platform::Behaviour& b);
    // "mulai_fight".
    void mulai_fight(platform::Behaviour& b);
    // The shared per-frame step: start delay, dizziness, then the walk-or-attack counter. The
    // attack phase draws a new ranGerak on its second frame.
    BossPhase step(platform::Behaviour& b);
    // The whole update of a boss that walks and attacks by the shared counter: the step, then the
    // boss's own walk or attack phase, its reset_boss_stat when a dizzy spell ends, and its extras
    // on each dizzy frame where it has any. The boss passes its (private) phases by address.
    template <class Boss>
    void run(Boss& boss, void (Boss::*walk_phase)(), void (Boss::*attack_phase)(),
             void (Boss::*dizzy_frame)() = nullptr) {
        switch (step(boss)) {
            case BossPhase::Dizzy:
                if (dizzy_frame) (boss.*dizzy_frame)();
                break;
            case BossPhase::DizzyEnded:
                boss.reset_boss_stat();
                break;
            case BossPhase::Walk:
                (boss.*walk_phase)();
                break;
            case BossPhase::Attack:
                (boss.*attack_phase)();
                break;
            default:
                break;
        }
    }
    // The step without the walk-or-attack counter, for a boss that paces its attacks its own way.
    BossPhase step_until_ready(platform::Behaviour& b);
    // A touch by another collider; only the hero counts, and only on the paths the rules name.
    void touch(platform::Behaviour& b, platform::GameObject& other, BossTouch path);
    // The shared part of the end of a dizzy spell ("reset_boss_stat"): the after-dizzy counters,
    // "isPusing" off, the stomp marks cleared, turned around unless the rules say otherwise.
    void end_dizzy(platform::Behaviour& b);
    // Defeat ("ledakkanBoss", called by the boss's own method of that name). False when there is
    // nothing to explode: a reset came after the killing stomp, or this defeat has exploded already.
    bool ledakkanBoss(platform::Behaviour& b);
    // "reset_boss": the arena's boss as before the fight.
    void reset(platform::Behaviour& b);
    // The wall ray ahead ("boss_detect_collision"): on ground while not dizzy, "pusing" rams (dizzy,
    // effect, camera shake, ram sound) and anything else turns the boss and counts the bounce.
    // `ray_dy` lowers the ray's start (a boss that flies with its wings high).
    WallHit detect_wall(platform::Behaviour& b, std::string_view condition, float ray_dy = 0);

    // --- Facing: right while the sprite is mirrored.
    bool faces_right() const;
    void face(bool right);
    void turn_around();
    // Faces the hero when the boss is more than `dead_zone` away from him horizontally.
    void face_hero(const platform::Behaviour& b, float dead_zone);
    // `d` ahead of x along the facing.
    float ahead(float x, float d) const;
    // The rotation of a copy the boss spawns: its own, turned half about the vertical axis when it
    // faces right.
    platform::Quat copy_rotation(const platform::Transform& t) const;
    // One frame of walking at speedWalk along the facing (speedWalk takes the facing's sign).
    void walk(platform::Behaviour& b);

    // --- Sound, on the boss's own channels: only with the "sound" setting on, unless the rules
    // say the boss plays whatever the setting. Stopping always works.
    void play(const platform::Behaviour& b, const AudioChannel& ch, const platform::AudioClipRef& clip,
              bool loop = false) const;
    static void stop(const AudioChannel& ch);

  private:
    void dizzy_frame(platform::Behaviour& b, bool& ended);
    void hurt_hero(platform::Behaviour& b, platform::GameObject& heroObj);
    void stomped(platform::Behaviour& b, platform::GameObject& heroObj, BossTouch path);
    void show_health(const platform::Behaviour& b) const;
    platform::Sequence hero_back_to_normal(platform::ObjRef heroObj);

    const BossRules* rules_;
    platform::CompRef<platform::Collider> capsule_;
    platform::ObjRef hud_;
    bool exploded_ = false;  // the explosion of this defeat has gone off
    bool held_ = false;      // a beaten boss's dynamic body held still, its gravity kept here
    float heldGravity_ = 1;
};

}  // namespace starhop::bosses
