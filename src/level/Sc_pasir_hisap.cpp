/*
 * Holds the hero at a height of its own, sandSurface, instead of letting physics move it
 * vertically. Entering the area picks the starting height from the side the hero came from; each
 * update then lowers it, raises it on a jump press, and writes it to the hero through hold_hero.
 * Leaving the area gives back the gravity scale recorded on the first frame.
 */
#include "level/Sc_pasir_hisap.h"

#include "frame/vocabulary.h"
#include "hero/Sc_hero.h"
#include "platform/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
constexpr float kLiftPerPress = 0.3f;
constexpr float kSinkDivisor = 100;
}  // namespace

void Sc_pasir_hisap::on_first_frame() {
    if (!bgRender) bgRender = CompRef<SpriteRenderer>(self());
    SpriteRenderer* sand = bgRender.get();
    const float y = transform().position().y;
    // Without a renderer the half height is 0, so both edges fall on the object's own height.
    const float half = sand ? sand->bounds().size().y / 2 : 0;
    topSandSurface = y + half;
    botoomSandSurface = y - half;
    hero = find(vocab::obj::hero);
    if (GameObject* h = hero.get()) {
        // Read before the sand first sets it to 0; this is the value restored on a press and on
        // leaving.
        if (auto* body = h->get_component<RigidBody>()) defGravityScale = body->gravity_scale();
    }
    scHero = CompRef<hero::Sc_hero>(hero);
    if (sand) sand->set_texture_scale({textureScaleX, textureScaleY});
}

void Sc_pasir_hisap::on_overlap_begin(Collider& other) {
    GameObject& o = other.object();
    if (o.name() != vocab::obj::hero) return;
    const float half_hero = other.bounds().size().y / 2;
    // The side is judged by centres, and half the hero's height is added so that its box starts
    // just touching the edge. For sand centred at 0 and 4 high, a hero 2 high is held at 3 from
    // above or -3 from below.
    if (o.transform().position().y >= transform().position().y) {
        sandSurface = topSandSurface + half_hero;
    } else {
        sandSurface = botoomSandSurface - half_hero;
    }
    hero = o.ref();
    hold_hero();
    heroInSand = true;
}

void Sc_pasir_hisap::on_overlap_end(Collider& other) {
    if (other.object().name() != vocab::obj::hero) return;
    set_hero_gravity(defGravityScale);
    heroInSand = false;
}

void Sc_pasir_hisap::on_update() {
    if (SpriteRenderer* sand = bgRender.get())
        sand->set_texture_offset(sand->texture_offset() + Vec2(0, speedHisap * dt()));
    if (!heroInSand) return;
    // A fixed step per frame, not scaled by dt as the texture flow is. At 0.7 it is 0.007, so one
    // press of 0.3 makes up for about 43 frames of sinking.
    sandSurface -= speedHisap / kSinkDivisor;
    // Set again every frame, which ends the gravity that a press restored in the frame before.
    set_hero_gravity(0);
    hero::Sc_hero* ctl = scHero.get();
    if (input().button_down(vocab::input::Jump) || (ctl && ctl->statJumpButtonHold)) {
        sandSurface += kLiftPerPress;
        set_hero_gravity(defGravityScale);
        // Cleared so that one touch press lifts once, not on every frame.
        if (ctl) ctl->statJumpButtonHold = false;
    }
    hold_hero();
}

void Sc_pasir_hisap::hold_hero() {
    if (GameObject* h = hero.get()) {
        Vec3 p = h->transform().position();
        // Only x is kept, which is what lets the hero walk sideways through the sand.
        h->transform().set_position({p.x, sandSurface, 0});
        // The sand carries it: a falling speed kept here would grow with every pop out over the
        // top and back, until one physics step took it past the sand's middle, where entering
        // reads as coming from below and puts it under the sand. A jump's rise stays.
        if (auto* body = h->get_component<RigidBody>()) {
            const Vec2 v = body->velocity();
            if (v.y < 0) body->set_velocity({v.x, 0});
        }
    }
}

void Sc_pasir_hisap::set_hero_gravity(float g) {
    GameObject* h = hero.get();
    if (auto* body = h ? h->get_component<RigidBody>() : nullptr) body->set_gravity_scale(g);
}

}  // namespace starhop::level

using starhop::level::Sc_pasir_hisap;

STARHOP_BEHAVIOUR(Sc_pasir_hisap,
                  fields(bgRender, speedHisap, textureScaleX, textureScaleY, sandSurface, topSandSurface,
                         botoomSandSurface, heroInSand, hero, defGravityScale, scHero));
