#include "enemies/Sc_musuh_batu_duri.h"

#include "enemies/enemy_common.h"
#include "frame/vocabulary.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {

constexpr float kWallRay = 2;
constexpr int kDamage = 1;
// How long the hero passes through traps after a touch (unless its own blink ends first).
constexpr float kThroughTraps = 2;

}  // namespace

void Sc_musuh_batu_duri::on_first_frame() {
    hero = find(vocab::obj::hero);
    if (auto* body = object().get_component_in_children<RigidBody>())
        rb = CompRef<RigidBody>(body->object().ref());
    sentuhtanah = false;
    layerIdxHero = layer_of(vocab::layer::hero);
    layerIdxTrap = layer_of(vocab::layer::trap);
    Vec3 p = stone().transform().position();
    posAwal = {p.x, p.y};
    gerakDef = gerak;
    if (AudioSource* s = soSfx.get()) s->set_clip(clipRockRolling);
}

GameObject& Sc_musuh_batu_duri::stone() const {
    RigidBody* body = rb.get();
    return body ? body->object() : object();
}

void Sc_musuh_batu_duri::on_update() {
    GameObject* h = hero.get();
    if (!h) return;
    // From its start point, not from where it has rolled to.
    Vec3 hp = h->transform().position();
    if (distance(Vec2{hp.x, hp.y}, posAwal) > jarakReset) {
        reset();
        return;
    }
    if (gerak == Gerak::idle) return;
    RigidBody* body = rb.get();
    if (sentuhtanah && body) body->add_force({gerak == Gerak::kanan ? powerPush : -powerPush, 0});
    if (!sfxPlay) {
        if (AudioSource* s = soSfx.get()) s->play();
        sfxPlay = true;
    }
    // Round at a wall: the right one is tested last and wins when both are near.
    Vec3 p = stone().transform().position();
    auto wall = [&](float side) {
        auto hit = raycast({p.x, p.y}, {side, 0}, kWallRay, layermask.bits);
        return hit && is_ground(hit->object);
    };
    if (wall(-1)) gerak = Gerak::kanan;
    if (wall(1)) gerak = Gerak::kiri;
}

void Sc_musuh_batu_duri::reset() {
    // The sound goes on playing; it starts again from the top when the stone next rolls.
    sentuhtanah = false;
    GameObject& s = stone();
    s.transform().set_position({posAwal.x, posAwal.y, 0});
    gerak = gerakDef;
    s.transform().set_rotation(quat_identity());
    if (RigidBody* body = rb.get()) {
        body->set_velocity({0, 0});
        body->set_angular_velocity(0);
    }
    sfxPlay = false;
}

// ---------------------------------------------------------------------------------------------
// Touching the hero and the ground

void Sc_musuh_batu_duri::hit_hero() {
    send(hero, vocab::msg::hero_get_hit, kDamage);
    set_layers_collide(layerIdxHero, layerIdxTrap, false);
    invoke(vocab::msg::nonaktifkebal, kThroughTraps);
}

void Sc_musuh_batu_duri::nonaktifkebal() {
    send(hero, vocab::msg::hero_kebal_nonaktif);
}

void Sc_musuh_batu_duri::kena_injak() {
    hit_hero();
}

void Sc_musuh_batu_duri::on_contact_begin(const Collision& c) {
    if (c.other && c.other->name() == vocab::obj::hero) hit_hero();
    if (is_ground(c.other)) sentuhtanah = true;
}

void Sc_musuh_batu_duri::on_contact_continue(const Collision& c) {
    // A stone put back at a start point on the ground never leaves it, so no new contact begins:
    // resting there counts as touching ground too.
    if (is_ground(c.other)) sentuhtanah = true;
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_musuh_batu_duri;

STARHOP_BEHAVIOUR(Sc_musuh_batu_duri,
                  fields(hero, rb, sentuhtanah, layermask, gerak, powerPush, jarakReset, gerakDef,
                         layerIdxHero, layerIdxTrap, posAwal, soSfx, clipRockRolling, sfxPlay),
                  methods(kena_injak, nonaktifkebal));
