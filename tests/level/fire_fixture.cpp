/*
 * Registers the recording listener under its class name with the messages it takes, so scenes can
 * create it by name.
 */
#include "level/fire_fixture.h"

#include "support/recorder.h"

namespace starhop::test {

void Sc_fire_test_listener::register_once() {
    // The static's initialiser runs on the first call only, so each fixture start may call this.
    static const bool done = [] {
        namespace m = starhop::frame::msg;
        starhop::test::register_recorder<Sc_fire_test_listener>(
            "Sc_fire_test_listener",
            {m::hero_get_hit, m::hero_get_hit_left, m::hero_get_hit_right, m::kena_injak, m::mati_mental,
             m::oni_explode, m::sfx_ledakkanMeteor, m::sfx_musuhKenaInjak, m::sfx_fire, m::sfx_fire_empty,
             m::update_skor},
            starhop::test::name_and_int);
        return true;
    }();
    (void)done;
}

}  // namespace starhop::test
