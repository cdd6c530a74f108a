#include "enemies/Sc_enemy_hit_hero.h"

#include <cmath>
#include <string>

#include "enemies/enemy_common.h"
#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

bool is_hero(const GameObject* o) {
    return o && o->name() == vocab::obj::hero;
}

}  // namespace

void Sc_enemy_hit_hero::on_first_frame() {
    if (isEnemyBun) anim = CompRef<Animator>(self());
}

void Sc_enemy_hit_hero::on_contact_begin(const Collision& c) {
    if (is_hero(c.other)) hit_test(*c.other);
}

void Sc_enemy_hit_hero::on_overlap_begin(Collider& other) {
    if (is_hero(&other.object())) hit_test(other.object());
}

void Sc_enemy_hit_hero::hit_test(GameObject& heroObj) {
    Vec3 d = transform().position() - heroObj.transform().position();
    // Exactly 45 degrees counts as from above or below, not from the side.
    if (std::fabs(d.x) > std::fabs(d.y)) {
        side_hit(heroObj, d.x);
        return;
    }
    if (d.y > 0) {
        // A resting shell dropping on the hero does no harm.
        if (resting_shell()) return;
        send(&heroObj, vocab::msg::hero_get_hit_down, hitEfc);
        heroKena();
        return;
    }
    // The hero is above (or level): a water enemy hurts a hero that lands on it, sideways.
    if (object().compare_tag(vocab::tag::musuh_air)) {
        side_hit(heroObj, d.x);
        return;
    }
    log("Musuh kena injak Hero: ");
}

void Sc_enemy_hit_hero::side_hit(GameObject& heroObj, float dx) {
    // The hero is knocked away from the enemy: left when the enemy is to its right.
    if (dx > 0) {
        if (resting_shell()) {
            log("tendang Bun kiri");
            send(self(), vocab::msg::bun_spin, std::string(vocab::arah::kiri));
            return;
        }
        send(&heroObj, vocab::msg::hero_get_hit_left, hitEfc);
    } else {
        if (resting_shell()) {
            log("tendang Bun kanan");
            send(self(), vocab::msg::bun_spin, std::string(vocab::arah::kanan));
            return;
        }
        send(&heroObj, vocab::msg::hero_get_hit_right, hitEfc);
    }
    heroKena();
}

void Sc_enemy_hit_hero::heroKena() {
    // The destroy lands at the end of the frame, so the shell's message below still arrives.
    if (destroyAfterHit) destroy(self());
    if (isEnemyBun) send(self(), vocab::msg::hero_hit_bun_spin, std::string(vocab::arah::kanan));
}

bool Sc_enemy_hit_hero::resting_shell() const {
    return isEnemyBun && anim_bool(anim, anim_p::isDie);
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_enemy_hit_hero;

STARHOP_BEHAVIOUR(Sc_enemy_hit_hero, fields(hitEfc, isEnemyBun, anim, destroyAfterHit), methods(heroKena));
