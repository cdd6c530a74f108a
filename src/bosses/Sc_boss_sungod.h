// The sun god, on "boss_sunGod": the boss of world 1. It flies (a kinematic body moved by its
// transform) and fights with three attacks picked by its hit points: a sword slash that it aims by
// rising or sinking to the hero's height, a fire bullet shot straight at the hero, and a rain of
// fireballs poured from above the arena. It becomes dizzy when it has used up the attacks of one
// kind; its flame ("body_fire") goes out for the spell, the player's cue that it can be stomped.
// The life cycle, the damage rule, defeat and reset are the shared BossLife's.
#pragma once

#include "bosses/boss_life.h"
#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::bosses {

class Sc_boss_sungod : public platform::Behaviour {
  public:
    static const BossRules kRules;
    static constexpr int kBanyakSlash = 3;
    static constexpr int kBanyakFireBullet = 3;
    static constexpr int kBanyakBolaApi = 2;
    static constexpr int kRainRow = 8;  // fireballs in one row of the rain

    Sc_boss_sungod();

    BossLife life;
    // --- Its own fields, in the game's order (between the shared `hero` and the channels).
    platform::TemplateRef fxSlash;             // (scene) the slash's flash
    platform::ObjRef posBawah;                 // (scene) kept, not used
    platform::ObjRef posAtas;                  // (scene) the height it rises to before a rain
    platform::TemplateRef objSlashPeluru;      // (scene) the flying slash
    platform::TemplateRef fireBullet;          // (scene) the fire bullet
    platform::TemplateRef bolaApi;             // (scene) a rain fireball
    platform::Vec3 posMunculBolaApi{0, 0, 0};  // "pos_bola_api": the left end of a rain row
    int banyakSlash = kBanyakSlash;            // slashes left in this slash attack
    int banyakFireBullet = kBanyakFireBullet;  // fire bullets left
    int banyakBolaApi = kBanyakBolaApi;        // rains left
    platform::ObjRef bodyFire;                 // the child "body_fire"
    BossLife::AudioChannel soSfxLoop;          // only ever stopped
    platform::AudioClipRef clipMagic;          // not played
    platform::AudioClipRef clipFire;           // fire bullet and rain

    void on_first_frame() override;
    void on_update() override;
    void on_contact_begin(const platform::Collision& c) override;
    void on_overlap_begin(platform::Collider& other) override;

    // Messages.
    void mulai_fight();
    void reset_boss();
    void kena_injak() {}  // the hero's stomp ray, slide and star bullet do nothing to a boss
    void mati_mental() {}
    // Animation events.
    void mulai_slash();
    void selesai_slash();
    void selesai_attack2();
    void hujan_bola_api();
    void selesai_hujan_bola_api();
    // Delayed calls.
    void hujan_bola_api2();
    void ledakkanBoss();
    // Steps by name.
    void cek_lokasi_hadap_hero();
    void boss_pusing();
    void reset_boss_stat();

  private:
    void walk_phase();
    void attack_phase();
    void gerakkan1();  // slash
    void gerakkan2();  // fire bullet
    void gerakkan3();  // fireball rain
    void rain_row(float dx);
    void attack_done(int left);
    void play_fire();
};

}  // namespace starhop::bosses
