#include "bosses/boss_fixture.h"

namespace starhop::bosses::test {

void Sc_boss_test_listener::register_once() {
    static const bool done = [] {
        ClassInfo& info = register_class<Sc_boss_test_listener>("Sc_boss_test_listener");
        namespace m = starhop::frame::msg;
        for (const Name& n :
             {m::hero_get_hit, m::setAnimSpeed, m::setAnimCinematic, m::mulai_fight, m::music_boss,
              m::stop_music, m::play_music, m::sfx_bossLedakan, m::turunin_star_finish,
              m::naikkin_star_finish, m::update_darah_boss, m::hide_darah_boss}) {
            info.methods[n.id()] =
                MethodInfo{n, true, [n](Behaviour& b, const Arg& a) {
                               std::string entry = n.str();
                               if (auto* i = std::get_if<int>(&a)) entry += "(" + std::to_string(*i) + ")";
                               if (auto* f = std::get_if<bool>(&a)) entry += *f ? "(true)" : "(false)";
                               static_cast<Sc_boss_test_listener&>(b).heard.push_back(entry);
                           }};
        }
        return true;
    }();
    (void)done;
}

}  // namespace starhop::bosses::test
