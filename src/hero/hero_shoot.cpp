/*
 * Turns a latched press into at most one star bullet. The HUD's messages only set or clear
 * statFireButtonDown on the hero; fire_button, run from the late update, consumes that flag, asks
 * the magazine and then fires or plays the empty sound. The magazine keeps its own count: this
 * side reads it and reports the new value by message.
 */
#include "hero/hero_shoot.h"

#include "frame/vocabulary.h"
#include "hero/Sc_bar_fire.h"
#include "hero/Sc_hero.h"
#include "platform/input.h"
#include "platform/reflection.h"

namespace starhop::hero {

using namespace starhop::platform;
namespace vocab = starhop::frame;

// The found magazine is cached, but a miss is not, so a scene without one searches again on the
// next call.
Sc_bar_fire* HeroShoot::bar(Sc_hero& hero) {
    if (Sc_bar_fire* b = bar_.get()) return b;
    GameObject* ui = hero.cvs_ui.get();
    GameObject* panel = ui ? ui->find_child(vocab::obj::Panel) : nullptr;
    GameObject* holder = panel ? panel->find_child(vocab::obj::barFire) : nullptr;
    if (!holder || !holder->get_component<Sc_bar_fire>()) return nullptr;
    bar_ = CompRef<Sc_bar_fire>(holder->ref());
    return bar_.get();
}

void HeroShoot::fire_button(Sc_hero& hero) {
    switch (hero.rules().shooting) {
        case Shooting::None:
            return;
        case Shooting::Fire1:
            // The lighter controller's gun: the button itself, no magazine.
            if (hero.input().button_down(vocab::input::Fire1)) shoot(hero);
            return;
        case Shooting::Magazine:
            break;
    }
    if (!hero.statFireButtonDown) return;
    // One shot per press, whatever follows.
    hero.statFireButtonDown = false;
    // Without a HUD there is no magazine to run dry: every press fires.
    Sc_bar_fire* magazine = bar(hero);
    // With jmlMaxFire at 1 and no reload, the shot fires and 0 is reported; a press that then
    // reads 0 only clicks.
    if (magazine && (magazine->jmlMaxFire < 1 || magazine->statReload)) {
        hero.send_sound(vocab::msg::sfx_fire_empty);
        return;
    }
    hero.send_sound(vocab::msg::sfx_fire);
    shoot(hero);
    if (magazine) hero.send(&magazine->object(), vocab::msg::update_fire, magazine->jmlMaxFire - 1);
}

// Without "posbullet" the bullet starts at the hero's own position.
void HeroShoot::shoot(Sc_hero& hero) {
    const GameObject* muzzle = hero.object().find_child(vocab::obj::posbullet);
    Vec3 at = (muzzle ? muzzle->transform() : hero.transform()).position();
    hero.destroy(hero.spawn(hero.bulletStar, at, quat_identity()), kBulletLifetime);
}

void HeroShoot::btnFireJoystick_down(Sc_hero& hero) {
    hero.statFireButtonDown = true;
}

void HeroShoot::btnFireJoystick_up(Sc_hero& hero) {
    hero.statFireButtonDown = false;
}

STARHOP_PART(Sc_hero, register_hero_shoot, piece(shooting, btnFireJoystick_down, btnFireJoystick_up));

}  // namespace starhop::hero
