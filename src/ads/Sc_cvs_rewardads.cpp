#include "ads/Sc_cvs_rewardads.h"

#include "ads/ads_common.h"
#include "frame/vocabulary.h"
#include "platform/reflection.h"
#include "platform/ui/ui.h"

namespace starhop::ads {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
// Whether a behaviour on the object answers the message.
bool answers(const GameObject& o, Name message) {
    for (const auto& c : o.components()) {
        const Behaviour* b = c->as_behaviour();
        if (b && b->class_info().find_method(message)) return true;
    }
    return false;
}
}  // namespace

void Sc_cvs_rewardads::on_first_frame() {
    hero = find(vocab::obj::hero);
    hide();
}

void Sc_cvs_rewardads::hide() {
    if (auto* canvas = object().get_component<Canvas>()) canvas->set_enabled(false);
}

void Sc_cvs_rewardads::btnWatchAds() {
    hide();
    GameObject* parent = find(vocab::obj::parent_star_finish).get();
    GameObject* star = parent ? parent->find_child(vocab::obj::star_finish) : nullptr;
    // Both names back to back, with nothing between them.
    log("called btnWatchAds : " + (parent ? parent->name() : std::string()) +
        (star ? star->name() : std::string()));
    if (!star || !star->active() || !answers(*star, vocab::msg::tampil_rewarded_ads)) {
        // A level without a rewarded placement would leave the dead hero on the screen for good.
        log("No rewarded ad in this level: to the world map");
        leave_without_reward(*this);
        return;
    }
    send(star->ref(), vocab::msg::tampil_rewarded_ads);
}

void Sc_cvs_rewardads::btnNo() {
    hide();
    send(hero, vocab::msg::cancel_ads_rewards);
}

}  // namespace starhop::ads

using starhop::ads::Sc_cvs_rewardads;

STARHOP_BEHAVIOUR(Sc_cvs_rewardads, fields(hero), methods(btnWatchAds, btnNo));
