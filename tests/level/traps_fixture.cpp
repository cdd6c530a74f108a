#include "level/traps_fixture.h"

namespace starhop::test {

void Sc_trap_test_listener::register_once() {
    static const bool done = [] {
        using namespace starhop::platform;
        ClassInfo& info = register_class<Sc_trap_test_listener>("Sc_trap_test_listener");
        namespace m = starhop::frame::msg;
        for (const Name& n : {m::hero_get_hit, m::hero_get_hit_left, m::hero_get_hit_right, m::sfx_springPer,
                              m::sfx_masukPintu, m::sfx_smokeBomb, m::stop_music, m::hero_kebal_aktif,
                              m::hero_kebal_nonaktif, m::setAnimCinematic, m::forceStopDust}) {
            info.methods[n.id()] =
                MethodInfo{n, true, [n](Behaviour& b, const Arg& a) {
                               std::string entry = n.str();
                               if (auto* i = std::get_if<int>(&a)) entry += "(" + std::to_string(*i) + ")";
                               if (auto* f = std::get_if<bool>(&a)) entry += *f ? "(true)" : "(false)";
                               static_cast<Sc_trap_test_listener&>(b).heard.push_back(entry);
                           }};
        }
        return true;
    }();
    (void)done;
}

}  // namespace starhop::test
