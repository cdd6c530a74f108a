/*
 * Collects a big coin in two stages: the hero's touch plays the effects and reads the coin's
 * number, then on_update counts frames down, reports that number to the HUD and removes the coin.
 * collected_ opens the second stage and blocks further touches; reported_ closes it.
 */
#include "level/Sc_coins_circle.h"

#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
constexpr float kFxLifetime = 1;
}

void Sc_coins_circle::on_first_frame() {
    objSoundManager = find(vocab::obj::sound_manager);
    cvs_ui_ = find(vocab::obj::cvs_ui);
    anim = CompRef<Animator>(self());
}

bool Sc_coins_circle::is_collected() const {
    if (collected_) return true;
    return anim_bool(anim, vocab::anim::isCollect);
}

void Sc_coins_circle::on_overlap_begin(Collider& other) {
    if (other.object().name() != vocab::obj::hero || is_collected()) return;
    send(objSoundManager, vocab::msg::sfx_coinsBigGet);
    destroy(spawn(fxCoins, transform().position(), quat_identity()), kFxLifetime);
    collected_ = true;
    set_anim_bool(anim, vocab::anim::isCollect, true);
    // A name that does not end in a digit keeps the number the scene gave.
    const std::string& name = object().name();
    // Only the last character is read: "coins_circle_3" gives '3' - '0' = 3.
    if (!name.empty() && name.back() >= '0' && name.back() <= '9') noCoins = name.back() - '0';
}

void Sc_coins_circle::on_update() {
    if (!is_collected() || reported_) return;
    --delayHilang;
    // From 100, the hundredth pass reaches 0 and reports; a count that starts at 0 or less reports
    // on the first pass.
    if (delayHilang <= 0) {
        reported_ = true;
        send(cvs_ui_, vocab::msg::update_coins_circle, noCoins);
        destroy(self());
    }
}

}  // namespace starhop::level

using starhop::level::Sc_coins_circle;

STARHOP_BEHAVIOUR(Sc_coins_circle, fields(fxCoins, delayHilang, anim, noCoins, objSoundManager));
