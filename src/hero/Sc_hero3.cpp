/*
 * Fills one HeroRules value and registers Sc_hero under a further name, its creation hook passing
 * that value to set_rules(). No method is replaced: the shared code in Sc_hero reads the rules and
 * takes the lighter branches.
 */
#include "hero/Sc_hero3.h"

#include "hero/Sc_detect_wall_hero.h"
#include "hero/Sc_hero.h"
#include "platform/reflection.h"

namespace starhop::hero {

const HeroRules& hero3_rules() {
    static const HeroRules rules = [] {
        HeroRules r;
        r.spinWhenDead = false;
        r.onScreenControls = false;
        // A stick at 0.4 walks at 0.4 of kecepatan; with the rule on, face_and_walk() would round
        // the push up to 1.
        r.fullSpeedWalk = false;
        r.sounds = false;
        r.jumpControl = JumpControl::JumpButton;
        r.jumpHold = false;
        r.stompBoost = false;
        r.stompCoolDown = 30;
        r.slideRequest = 0;  // any push down
        r.hitTakesDamage = false;
        r.invulnerableLayers = false;
        r.diesOfHealth = false;
        // After 100 frames the countdown restores just the alpha; isHit stays set until
        // selesai_kena_musuh() is called, so that method must remain registered below.
        r.hitPoseEndsItself = false;
        r.finishInvulnerable = false;
        // touched_die_line() schedules tampil_worldmap through its message, so that method has to
        // be in the methods list below.
        r.fallOut = FallOut::DieLineToWorldMap;
        r.swimming = Swimming::Light;
        r.shooting = Shooting::Fire1;
        return r;
    }();
    return rules;
}

// Before the camera, like the full hero.
STARHOP_BEHAVIOUR_AS(Sc_hero3, Sc_hero, order(-100), made_by([](Sc_hero& h) { h.set_rules(hero3_rules()); }),
                     fields(anim, kecepatan, powerLompat, dust, dustJump, waterSplash, waterSplack, bgRender,
                            speedBg, heroScaleX, heroScaleY, rb, colBigFriction, colLowFriction, groundMask,
                            musuhMask, statRun, h, v, scDetectWall, panjangRay, darahHero, delayGetHit,
                            spRender, pointMusuhInjak, pointInjak, delayInjak, defDelayInjak, bolehInjak,
                            newPosYHero, bgroundGerak, delayDust, statMati, isAnimCinmeatic, levelFinished,
                            statSlide, heroSliding, angleTanahMiring, delayPerosot, topWaterSurface, cvs_ui,
                            watergroup, isRenangBawah, bulletStar),
                     methods(sentuh_tembok, hero_get_hit, hero_get_hit_left, hero_get_hit_right,
                             hero_get_hit_down, selesai_kena_musuh, setAnimCinematic, forceStopDust,
                             tambah_darah, level_finished, tampil_worldmap),
                     piece(swimming, hero_swim, hero_swim_down, updateTopWaterSurface, make_water_splack));

}  // namespace starhop::hero
