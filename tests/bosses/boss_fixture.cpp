/*
 * Gives the recording class its list of messages, so a test can create it by name.
 */
#include "bosses/boss_fixture.h"

#include "support/recorder.h"

namespace starhop::bosses::test {

void Sc_boss_test_listener::register_once() {
    // The static's initializer runs on the first call only, so start() can call this again without
    // registering the class twice.
    static const bool done = [] {
        namespace m = starhop::frame::msg;
        starhop::test::register_recorder<Sc_boss_test_listener>(
            "Sc_boss_test_listener",
            {m::hero_get_hit, m::setAnimSpeed, m::setAnimCinematic, m::mulai_fight, m::music_boss,
             m::stop_music, m::play_music, m::sfx_bossLedakan, m::turunin_star_finish, m::naikkin_star_finish,
             m::update_darah_boss, m::hide_darah_boss},
            starhop::test::name_and_int_or_flag);
        return true;
    }();
    (void)done;
}

}  // namespace starhop::bosses::test
