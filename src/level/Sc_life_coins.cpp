/*
 * Keeps the coin's collider off during a countdown in frames, then lets the hero's overlap collect
 * it. Collecting acts on the root object for the picture and the removal, and on a nested child
 * for the particles.
 */
#include "level/Sc_life_coins.h"

#include "frame/vocabulary.h"
#include "platform/reflection.h"
#include "platform/render/sprite_renderer.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
constexpr float kFadedAlpha = 0.1f;
constexpr float kRootLifetime = 1;
}  // namespace

GameObject& Sc_life_coins::coin_root() const {
    // The parent, not the top of the hierarchy: a coin placed inside a group must not take the
    // group with it.
    GameObject* p = object().parent();
    // A coin without a parent is its own root.
    return p ? *p : object();
}

void Sc_life_coins::on_first_frame() {
    // The particles sit two levels down, in an object of the same name as its parent. If either is
    // missing, objPar keeps the value it had.
    if (GameObject* outer = object().find_child(vocab::obj::Star_B)) {
        if (GameObject* inner = outer->find_child(vocab::obj::Star_B)) objPar = inner->ref();
    }
    parStar = CompRef<ParticleSystem>(objPar);
    if (ParticleSystem* p = parStar.get()) p->stop();
    colBodyCoins = CompRef<BoxCollider>(self());
    if (BoxCollider* c = colBodyCoins.get()) c->set_enabled(false);
    objSoundManager = find(vocab::obj::sound_manager);
    cvs_ui_ = find(vocab::obj::cvs_ui);
}

void Sc_life_coins::on_update() {
    // With 100 set, a hundred updates count down and the next one enables the collider.
    if (timerAktif > 0) {
        --timerAktif;
    } else if (BoxCollider* c = colBodyCoins.get()) {
        c->set_enabled(true);
    }
}

void Sc_life_coins::on_overlap_begin(Collider& other) {
    if (other.object().name() != vocab::obj::hero) return;
    // Dormant coins are not there to be taken, whichever collider reported the touch.
    if (BoxCollider* c = colBodyCoins.get(); c && !c->enabled()) return;
    collect();
}

void Sc_life_coins::collect() {
    send(objSoundManager, vocab::msg::sfx_lifeGet);
    if (ParticleSystem* p = parStar.get()) p->play();
    GameObject& root = coin_root();
    if (auto* sprite = root.get_component<SpriteRenderer>()) {
        Color c = sprite->color();
        c.a = kFadedAlpha;
        sprite->set_color(c);
    }
    send(cvs_ui_, vocab::msg::update_hero_life, 1);
    // The delay leaves the faded coin and its particles on view for a second.
    destroy(root.ref(), kRootLifetime);
}

}  // namespace starhop::level

using starhop::level::Sc_life_coins;

STARHOP_BEHAVIOUR(Sc_life_coins, fields(objPar, parStar, colBodyCoins, timerAktif, objSoundManager));
