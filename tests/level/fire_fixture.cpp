#include "level/fire_fixture.h"

namespace starhop::test {

void Sc_fire_test_listener::register_once() {
    static const bool done = [] {
        using namespace starhop::platform;
        ClassInfo& info = register_class<Sc_fire_test_listener>("Sc_fire_test_listener");
        namespace m = starhop::frame::msg;
        for (const Name& n : {m::hero_get_hit, m::hero_get_hit_left, m::hero_get_hit_right, m::kena_injak,
                              m::mati_mental, m::oni_explode, m::sfx_ledakkanMeteor, m::sfx_musuhKenaInjak,
                              m::sfx_fire, m::sfx_fire_empty, m::update_skor}) {
            info.methods[n.id()] =
                MethodInfo{n, true, [n](Behaviour& b, const Arg& a) {
                               std::string entry = n.str();
                               if (auto* i = std::get_if<int>(&a)) entry += "(" + std::to_string(*i) + ")";
                               static_cast<Sc_fire_test_listener&>(b).heard.push_back(entry);
                           }};
        }
        return true;
    }();
    (void)done;
}

}  // namespace starhop::test
