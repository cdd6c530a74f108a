// What sets the lighter hero controllers (Sc_hero3, Sc_hero2, Sc_hero_old) apart from the full one.
// They are Sc_hero itself, registered under their own names with their own fields and messages, and
// holding another set of these rules; the controller's pieces consult the rules where the variants
// differ, so every variant runs the same code. The defaults are the full hero; each variant's file
// says what it changes (docs/hero.md has the table).
#pragma once

namespace starhop::hero {

// Which input takes off from the ground.
enum class JumpControl {
    JumpButtonOrOnScreen,  // the "Jump" button or the on-screen jump button
    JumpButton,            // the "Jump" button
    SpaceKey,              // the Space key itself
};

// What ends play by falling.
enum class FallOut {
    DieLine,            // a contact with "die_line" kills (the full death)
    DieLineToWorldMap,  // a contact with "die_line" takes a life and goes to the world map
    BelowBottomBound,   // dropping below "batas_bawah" stops the controls
};

enum class Swimming {
    Full,   // the stroke's sound counter, the leap at 1.5 times the take-off speed
    Light,  // the stroke only restarts its animation, the animation event only splashes, the leap
            // is at the take-off speed
    None,   // the water is not noticed
};

enum class Shooting {
    Magazine,  // the on-screen star button, with the HUD's magazine
    Fire1,     // the "Fire1" button, every press a shot
    None,
};

struct HeroRules {
    // The per-frame gate: what stops the late update.
    bool spinWhenDead = true;  // a dead hero spins 20 degrees a frame
    bool stopWhenDead = true;
    bool stopWhenCinematic = true;
    bool stopWhenFinished = true;

    // The hero's own sound cues (jump, stomp, slide, hits, water, shots) to "sound_manager".
    bool sounds = true;

    // Input and walking.
    bool onScreenControls = true;  // the on-screen joystick steers in the touch layout
    bool fullSpeedWalk = true;     // any input walks at kecepatan; else kecepatan times |h|
    bool dust = true;              // walking and jump dust

    // The jump.
    JumpControl jumpControl = JumpControl::JumpButtonOrOnScreen;
    bool jumpHold = true;  // a held jump keeps its take-off speed for jumpTime

    // Stomps.
    bool stompBoost = true;  // the bounce is powerLompat times lompatAfterInjak (else lompatAfterInjak is 1)
    int stompCoolDown = 10;  // frames; the default of delayInjak and defDelayInjak

    // Slides.
    bool slides = true;
    float slideRequest = -0.7f;  // vertical input below this asks for a slide
    bool slideKills = true;      // sliding into a "musuh" sends it "mati_mental"

    // Hits and health.
    bool hitTakesDamage = true;      // a hit takes its damage argument (else 1)
    bool invulnerableLayers = true;  // invulnerability switches the hero's enemy layers off
    bool hudHealth = true;           // "update_darah" to the HUD
    bool diesOfHealth = true;        // health at 0 kills (else it is only logged)
    bool slideIgnoresSideHits = true;
    bool hitPoseEndsItself = true;   // the end of invulnerability and the watchdog clear "isHit"
    bool finishInvulnerable = true;  // "level_finished" makes the hero invulnerable too

    FallOut fallOut = FallOut::DieLine;
    Swimming swimming = Swimming::Full;
    Shooting shooting = Shooting::Magazine;
    bool spriteMask = true;  // shown inside "platform_mask" areas
};

// The full hero's rules.
inline constexpr HeroRules kFullHero{};

}  // namespace starhop::hero
