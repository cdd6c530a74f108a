/*
 * Launches the hero upwards at a speed that builds up during contact. The contact callbacks keep
 * the hero reference current and raise isInjak; each physics step then refits the box while that
 * flag is set and multiplies powerBounce while a hero is held. start_bounce uses up both the
 * reference and the power and puts the spring back to rest.
 */
#include "level/Sc_spring.h"

#include <cmath>
#include <sstream>

#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/reflection.h"
#include "platform/render/sprite_renderer.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {
constexpr float kRestPower = 20;
constexpr float kGrowthPerStep = 1.35f;

bool is_hero(const Collision& c) {
    return c.other && c.other->name() == vocab::obj::hero;
}
}  // namespace

void Sc_spring::on_first_frame() {
    anim = CompRef<Animator>(self());
    objSoundManager = find(vocab::obj::sound_manager);
}

void Sc_spring::on_contact_begin(const Collision& c) {
    if (!is_hero(c)) return;
    hero = c.other->ref();
    set_anim_bool(anim, anim_p::isInjak, true);
}

// start_bounce clears the reference, so a hero still in contact afterwards is picked up again here
// and starts a new build-up.
void Sc_spring::on_contact_continue(const Collision& c) {
    if (is_hero(c)) hero = c.other->ref();
}

// isInjak stays set when the hero leaves early. start_bounce then launches nobody but still resets
// the flag and the power.
void Sc_spring::on_contact_end(const Collision& c) {
    if (is_hero(c)) hero = {};
}

void Sc_spring::on_physics_step() {
    if (anim_bool(anim, anim_p::isInjak)) fit_box_to_sprite();
    if (hero) powerBounce *= kGrowthPerStep;
}

void Sc_spring::fit_box_to_sprite() {
    auto* box = object().get_component<BoxCollider>();
    auto* sprite = object().get_component<SpriteRenderer>();
    if (!box || !sprite) return;
    Rect drawn = sprite->bounds();
    Vec3 scale = transform().lossy_scale();
    if (scale.x == 0 || scale.y == 0) return;
    Vec3 centre = transform().inverse_transform_point({drawn.center().x, drawn.center().y, 0});
    // Bounds are in world units and the box is sized in local ones, hence the division: a drawn
    // width of 2 at scale -0.5 gives 4. The absolute value keeps a mirrored spring's size
    // positive.
    box->set_size({drawn.size().x / std::fabs(scale.x), drawn.size().y / std::fabs(scale.y)});
    box->set_offset({centre.x, centre.y});
}

void Sc_spring::start_bounce() {
    if (GameObject* h = hero.get()) {
        send(objSoundManager, vocab::msg::sfx_springPer);
        std::ostringstream line;
        line << "powerBounce:" << powerBounce;
        log(line.str());
        // The build-up itself has no limit, so the cap is applied here, after the log line: two
        // steps log 36.45 and launch at 28.
        powerBounce = clamp(powerBounce, 0.0f, maxPowerBounce);
        if (RigidBody* body = h->get_component<RigidBody>()) body->set_velocity({0, powerBounce});
        hero = {};
    }
    set_anim_bool(anim, anim_p::isInjak, false);
    powerBounce = kRestPower;
}

}  // namespace starhop::level

using starhop::level::Sc_spring;

STARHOP_BEHAVIOUR(Sc_spring, fields(hero, anim, powerBounce, maxPowerBounce, objSoundManager),
                  methods(start_bounce));
