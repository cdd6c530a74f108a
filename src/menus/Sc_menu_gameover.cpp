#include "menus/Sc_menu_gameover.h"

#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "platform/input.h"
#include "platform/reflection.h"

namespace starhop::menus {

using namespace starhop::platform;
namespace vocab = starhop::frame;

void Sc_menu_gameover::on_first_frame() {
    vocab::game_over_reset(store(), jumlahWorld, levelTerbanyak);
}

void Sc_menu_gameover::on_update() {
    // A tap; on a keyboard, Jump, Enter or Escape stand for it, or a keyboard player would be stuck.
    const Input& in = input();
    if (in.pointer_pressed() || in.button_down(vocab::input::Jump) || in.key_down(Key::Enter) ||
        in.key_down(Key::Escape))
        load_scene(vocab::scene::menu_main);
}

STARHOP_BEHAVIOUR(Sc_menu_gameover, fields(jumlahWorld, levelTerbanyak));

}  // namespace starhop::menus
