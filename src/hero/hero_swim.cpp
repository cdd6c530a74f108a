#include "hero/hero_swim.h"

#include "frame/vocabulary.h"
#include "hero/Sc_hero.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/physics/buoyancy_area.h"
#include "platform/reflection.h"

namespace starhop::hero {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

// The leap out of the water, as a share of the jump's take-off speed (30 units per second).
constexpr float kLeapFactor = 1.5f;
// The lowest the water's surface is read as, for the leap test.
constexpr float kDeepestSurface = -20;
// Below this the joystick dives.
constexpr float kDive = -0.4f;
// Frames between two stroke sounds from the animation.
constexpr int kStrokeSoundSpacing = 30;
constexpr float kSplashLife = 1;

RigidBody* body_of(Sc_hero& hero) {
    // The water may put the hero into itself on its first frame, before the hero has resolved its body.
    if (RigidBody* b = hero.rb.get()) return b;
    return hero.object().get_component<RigidBody>();
}

void set_mass(Sc_hero& hero, float mass) {
    if (RigidBody* b = body_of(hero)) b->set_mass(mass);
}

void splash(Sc_hero& hero, const TemplateRef& tmpl) {
    ObjRef fx = hero.spawn(tmpl, hero.transform().position());
    hero.destroy(fx, kSplashLife);
}

float renangbawah(const Sc_hero& hero) {
    Animator* a = hero.anim.get();
    return a ? a->get_float(anim_p::renangbawah) : 0;
}

void set_renangbawah(Sc_hero& hero, float r) {
    if (Animator* a = hero.anim.get()) a->set_float(anim_p::renangbawah, r);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// In and out of the water

void HeroSwim::overlap_begin(Sc_hero& hero) {
    hero_nyemplung_keair(hero);
}

void HeroSwim::overlap_continue(Sc_hero& hero) {
    set_anim_bool(hero.anim, anim_p::isSwim, true);
    set_mass(hero, HeroSwim::kWaterMass);
}

void HeroSwim::overlap_end(Sc_hero& hero) {
    // Out sideways (or by the leap): the falling pose with the normal mass.
    set_anim_bool(hero.anim, anim_p::isJump, true);
    set_anim_bool(hero.anim, anim_p::isSwim, false);
    set_mass(hero, Sc_hero::defMassHero);
}

void HeroSwim::hero_nyemplung_keair(Sc_hero& hero) {
    hero.send_sound(vocab::msg::sfx_cipratanAir);
    set_anim_bool(hero.anim, anim_p::isSwim, true);
    set_mass(hero, HeroSwim::kWaterMass);
    splash(hero, hero.waterSplash);
}

// ---------------------------------------------------------------------------------------------
// Strokes and dives

void HeroSwim::stroke_check(Sc_hero& hero) {
    // The lighter controllers keep no stroke-sound spacing and leave the pose and the dive alone.
    const bool full = hero.rules().swimming == Swimming::Full;
    if (full) hero.delaySFXswim -= 1;
    Animator* a = hero.anim.get();
    if (!a || a->normalized_time() <= 1 || renangbawah(hero) < 0) return;
    if (full) set_anim_bool(hero.anim, anim_p::isJump, false);
    a->play(anim_p::hero_swim);
    if (full) set_renangbawah(hero, 0);
    splash(hero, hero.waterSplack);
    hero.isRenangBawah = false;
}

void HeroSwim::hero_swim(Sc_hero& hero) {
    stroke_check(hero);
}

void HeroSwim::hero_swim_down(Sc_hero& hero, float r) {
    set_renangbawah(hero, r);
    if (r < kDive && !hero.isRenangBawah) {
        splash(hero, hero.waterSplack);
        hero.isRenangBawah = true;
    }
}

void HeroSwim::hero_swim_down_mentok_bawah(Sc_hero& hero) {
    set_renangbawah(hero, 0);
    hero.isRenangBawah = false;
}

void HeroSwim::updateTopWaterSurface(Sc_hero& hero, float top) {
    hero.topWaterSurface = top;
}

void HeroSwim::make_water_splack(Sc_hero& hero) {
    if (hero.rules().swimming != Swimming::Full) {
        splash(hero, hero.waterSplack);
        return;
    }
    if (renangbawah(hero) < kDive) {
        hero.send_sound(vocab::msg::sfx_swim);
    } else if (hero.delaySFXswim <= 0) {
        hero.send_sound(vocab::msg::sfx_swimUp);
        hero.delaySFXswim = kStrokeSoundSpacing;
    }
    splash(hero, hero.waterSplack);
}

// ---------------------------------------------------------------------------------------------
// The leap out

void HeroSwim::jump_out(Sc_hero& hero) {
    if (!hero.input().key_down(Key::Space) && !hero.statJumpButtonHold) return;
    GameObject* water = hero.watergroup.get();
    const BuoyancyArea* area = water ? water->get_component<BuoyancyArea>() : nullptr;
    if (!area) return;
    // Only once the water has lifted the hero to the top.
    float surface = clamp(area->surface_level(), kDeepestSurface, hero.topWaterSurface);
    if (surface < hero.topWaterSurface) return;

    hero.send_sound(vocab::msg::sfx_jump);
    hero.send_sound(vocab::msg::sfx_cipratanAir);
    // The lighter controllers leap at the plain take-off speed and leave the pose to leaving the water.
    const bool full = hero.rules().swimming == Swimming::Full;
    if (RigidBody* b = body_of(hero)) b->set_velocity({0, (full ? kLeapFactor : 1) * hero.powerLompat});
    if (full) set_anim_bool(hero.anim, anim_p::isJump, true);
    set_anim_bool(hero.anim, anim_p::isSwim, false);
    set_mass(hero, Sc_hero::defMassHero);
    splash(hero, hero.waterSplash);
    // A held on-screen button must be pressed again.
    hero.statJumpButtonHold = false;
}

STARHOP_PART(Sc_hero, register_hero_swim,
             piece(swimming, hero_nyemplung_keair, hero_swim, hero_swim_down, hero_swim_down_mentok_bawah,
                   updateTopWaterSurface, make_water_splack));

}  // namespace starhop::hero
