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
    if (input().pointer_pressed()) load_scene(vocab::scene::menu_main);
}

STARHOP_REGISTER(Sc_menu_gameover) {
    r.field("jumlahWorld", &Sc_menu_gameover::jumlahWorld);
    r.field("levelTerbanyak", &Sc_menu_gameover::levelTerbanyak);
}

}  // namespace starhop::menus
