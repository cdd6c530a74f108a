/*
 * Turns HUD numbers into text, applies the coin and heart limits, and spawns floating score
 * labels. Apart from the label spawn these functions change nothing, so the caller stores and
 * shows what they return.
 */
#include "frame/hud.h"

#include <algorithm>

#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/ui/ui.h"

namespace starhop::frame {

namespace {

platform::Text* find_text(platform::GameObject& root, std::string_view name) {
    // A direct child with this name ends the search even if it has no Text; otherwise each child's
    // subtree is searched depth first.
    if (platform::GameObject* c = root.find_child(name)) return c->get_component<platform::Text>();
    for (platform::GameObject* c : root.transform().children()) {
        if (platform::Text* t = find_text(*c, name)) return t;
    }
    return nullptr;
}

std::string zero_padded(int value, size_t width) {
    std::string text = std::to_string(value);
    // The size check keeps the unsigned subtraction from wrapping on texts longer than the width.
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

}  // namespace

std::string score_text(int score) {
    return zero_padded(score, kScoreDigits);
}

std::string lives_text(int lives) {
    return "x" + zero_padded(lives, kLivesDigits);
}

SquareCoins add_square_coins(int coins, int delta) {
    SquareCoins out{add_saturating(coins, delta), false};
    // One life at most per call: 0 plus 250 gives a single life and a count of 0.
    if (out.coins >= kCoinsPerLife) {
        out.coins = 0;
        out.extra_life = true;
    }
    return out;
}

int hearts_shown(int health) {
    return std::clamp(health, 0, kHearts);
}

bool big_coin_slot_held(const platform::GameObject* slot) {
    if (!slot) return false;
    const platform::GameObject* coin = slot->find_child(obj::coins);
    return coin && coin->active_self();
}

void show_score_label(const platform::Behaviour& spawner, const platform::TemplateRef& label,
                      platform::Vec3 at, int points) {
    platform::GameObject* o = spawner.spawn(label, at, platform::quat_identity()).get();
    if (!o) return;
    if (platform::Text* t = find_text(*o, obj::txtPointEnemy)) t->set_text(std::to_string(points));
}

}  // namespace starhop::frame
