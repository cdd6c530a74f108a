/*
 * Binds each message to a recording method of the listener, so that a message sent by name ends up
 * as an entry in `heard`. The method template is chosen by the argument the message carries: none,
 * int, point, object or text. The name is given twice, as the key and as the template argument,
 * and the two must agree or the entry would carry another message's name.
 */
#include "level/items_fixture.h"

#include "frame/vocabulary.h"

using starhop::test::Sc_test_item_listener;

STARHOP_REGISTER(Sc_test_item_listener) {
    namespace m = starhop::frame::msg;
    using L = Sc_test_item_listener;
    // Sound cues.
    r.method(m::sfx_coinsGet, &L::none<m::sfx_coinsGet>);
    r.method(m::sfx_coinsBigGet, &L::none<m::sfx_coinsBigGet>);
    r.method(m::sfx_diamondGet, &L::none<m::sfx_diamondGet>);
    r.method(m::sfx_heartGet, &L::none<m::sfx_heartGet>);
    r.method(m::sfx_lifeGet, &L::none<m::sfx_lifeGet>);
    r.method(m::sfx_starFinish, &L::none<m::sfx_starFinish>);
    // The HUD.
    r.method(m::update_coins_square, &L::with_int<m::update_coins_square>);
    r.method(m::update_coins_circle, &L::with_int<m::update_coins_circle>);
    r.method(m::update_hero_life, &L::with_int<m::update_hero_life>);
    r.method(m::save_coins_and_skor_get, &L::none<m::save_coins_and_skor_get>);
    // The hero.
    r.method(m::tambah_darah, &L::with_int<m::tambah_darah>);
    r.method(m::level_finished, &L::none<m::level_finished>);
    r.method(m::update_pos_checkpoint, &L::with_point<m::update_pos_checkpoint>);
    // A null object is still recorded, with "none" as its argument.
    r.method(m::isi_boss_checkpoint, &L::with_object<m::isi_boss_checkpoint>);
    r.method(m::checkpoint_in_water, &L::none<m::checkpoint_in_water>);
    // The finish star's parent and its own object.
    r.method(m::sound_victory, &L::none<m::sound_victory>);
    r.method(m::tampil_interstitial_ads, &L::with_text<m::tampil_interstitial_ads>);
}
