/*
 * Registers the recording listener under the class name the fixture creates it by, with the
 * messages it is to hear.
 */
#include "level/traps_fixture.h"

#include "support/recorder.h"

namespace starhop::test {

void Sc_trap_test_listener::register_once() {
    // The static's initialiser runs once per process, so repeated SetUp calls, even several within
    // one test, register the class only the first time.
    static const bool done = [] {
        namespace m = starhop::frame::msg;
        starhop::test::register_recorder<Sc_trap_test_listener>(
            "Sc_trap_test_listener",
            {m::hero_get_hit, m::hero_get_hit_left, m::hero_get_hit_right, m::sfx_springPer,
             m::sfx_masukPintu, m::sfx_smokeBomb, m::stop_music, m::hero_kebal_aktif, m::hero_kebal_nonaktif,
             m::setAnimCinematic, m::forceStopDust},
            starhop::test::name_and_int_or_flag);
        return true;
    }();
    (void)done;
}

}  // namespace starhop::test
