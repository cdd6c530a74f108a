/*
 * Takes hero2_rules(), switches seven more behaviours off and registers Sc_hero with the result,
 * so a change to the rules it starts from reaches this hero unless a line here overrides it.
 */
#include "hero/Sc_hero_old.h"

#include "hero/Sc_detect_wall_hero.h"
#include "hero/Sc_hero.h"
#include "hero/Sc_hero2.h"
#include "platform/reflection.h"

namespace starhop::hero {

const HeroRules& hero_old_rules() {
    static const HeroRules rules = [] {
        // A copy, so the assignments below leave the shared hero2 rules untouched.
        HeroRules r = hero2_rules();
        r.stopWhenDead = false;
        r.stopWhenCinematic = false;
        r.dust = false;
        // slide() returns on this test first, so the inherited slideRequest of 0 has no effect
        // there.
        r.slides = false;
        r.slideKills = false;
        r.slideIgnoresSideHits = false;
        r.spriteMask = false;
        return r;
    }();
    return rules;
}

STARHOP_BEHAVIOUR_AS(Sc_hero_old, Sc_hero, order(-100),
                     made_by([](Sc_hero& h) { h.set_rules(hero_old_rules()); }),
                     fields(anim, kecepatan, powerLompat, bgRender, speedBg, heroScaleX, heroScaleY, rb,
                            colBigFriction, groundMask, musuhMask, statRun, h, v, scDetectWall, panjangRay,
                            darahHero, delayGetHit, spRender, pointMusuhInjak, pointInjak, delayInjak,
                            defDelayInjak, bolehInjak, batasBawah, newPosYHero, bgroundGerak, delayDust,
                            statMati, cvs_ui),
                     methods(sentuh_tembok, hero_get_hit, hero_get_hit_left, hero_get_hit_right,
                             hero_get_hit_down, selesai_kena_musuh));

}  // namespace starhop::hero
