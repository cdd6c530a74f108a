/*
 * Derives a rule set from hero3_rules() and registers Sc_hero again under another name, with a
 * creation hook that hands the new hero these rules. The shared movement and damage code then
 * branches on them at run time.
 */
#include "hero/Sc_hero2.h"

#include "hero/Sc_detect_wall_hero.h"
#include "hero/Sc_hero.h"
#include "hero/Sc_hero3.h"
#include "platform/reflection.h"

namespace starhop::hero {

const HeroRules& hero2_rules() {
    static const HeroRules rules = [] {
        HeroRules r = hero3_rules();
        r.stopWhenFinished = false;
        r.jumpControl = JumpControl::SpaceKey;
        r.hudHealth = false;
        // Makes touched_die_line() do nothing; instead check_fall_below_bottom() sets statMati
        // once the hero's y is under that of batasBawah, and takes no life. If batasBawah is
        // empty, that check never fires.
        r.fallOut = FallOut::BelowBottomBound;
        r.swimming = Swimming::None;
        r.shooting = Shooting::None;
        return r;
    }();
    return rules;
}

STARHOP_BEHAVIOUR_AS(Sc_hero2, Sc_hero, order(-100), made_by([](Sc_hero& h) { h.set_rules(hero2_rules()); }),
                     fields(anim, kecepatan, powerLompat, dust, dustJump, bgRender, speedBg, heroScaleX,
                            heroScaleY, rb, colBigFriction, colLowFriction, groundMask, musuhMask, statRun, h,
                            v, scDetectWall, panjangRay, darahHero, delayGetHit, spRender, pointMusuhInjak,
                            pointInjak, delayInjak, defDelayInjak, bolehInjak, batasBawah, newPosYHero,
                            bgroundGerak, delayDust, statMati, isAnimCinmeatic, statSlide, heroSliding,
                            angleTanahMiring, delayPerosot, cvs_ui),
                     methods(sentuh_tembok, hero_get_hit, hero_get_hit_left, hero_get_hit_right,
                             hero_get_hit_down, selesai_kena_musuh, setAnimCinematic, forceStopDust));

}  // namespace starhop::hero
