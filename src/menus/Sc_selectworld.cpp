/*
 * Draws the five world options from stored keys and lets the player pay to unlock them. Two keys
 * per world drive everything: world_open says the world is reached, world_items that it is paid
 * for. The first frame loads the totals, finds the UI parts and derives each option's look from
 * those keys. Later a tap reads the keys again and either enters the map, tries to pay, or shows
 * the refusal popup. The totals are held in fields and written back to the store when a payment
 * succeeds.
 */
#include "menus/Sc_selectworld.h"

#include <string>

#include "frame/hud.h"
#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "menus/menu_rules.h"
#include "platform/input.h"
#include "platform/reflection.h"
#include "platform/store.h"

namespace starhop::menus {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace key = starhop::frame::key;

namespace {

constexpr float kInfoSeconds = 2;
// Indexed by world - 1, like the scene's lists; world 1 costs nothing.
const int kDefaultCoinsNeed[Sc_selectworld::kWorlds] = {0, 20, 22, 24, 26};
const int kDefaultGemNeed[Sc_selectworld::kWorlds] = {0, 20, 50, 100, 200};

// An empty handle is skipped, so an option or label the scene lacks needs no check in the loops
// below.
template <class T>
void set_shown(const CompRef<T>& c, bool shown) {
    if (T* t = c.get()) t->set_enabled(shown);
}

void set_text(const CompRef<Text>& c, const std::string& s) {
    if (Text* t = c.get()) t->set_text(s);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The first frame

void Sc_selectworld::on_first_frame() {
    // 1. and the totals of 4.: first start writes the world keys and the totals.
    vocab::first_run_world_select(store());

    // 2. Music.
    if (AudioSource* music = soSuara.get()) {
        music->set_clip(soClip);
        music->set_loop(true);
        if (vocab::sound_on(store()))
            music->play();
        else
            music->stop();
    }

    // 3. The ad carrier and the popup (a sibling of this object, or failing that its child).
    objAds = find(vocab::obj::object_ads);
    GameObject* info = nullptr;
    if (GameObject* parent = object().parent()) info = parent->find_child(vocab::obj::bgInfo);
    if (!info) info = object().find_child(vocab::obj::bgInfo);
    // Last resort, a search of the whole scene by name.
    if (!info) info = find(vocab::obj::bgInfo).get();
    if (info) {
        infoPicture_ = comp_on<RawImage>(info);
        infoText_ = comp_on<Text>(info->find_child(vocab::obj::txtInfo));
    }
    // Works through infoPicture_ and infoText_, so it must follow their lookup.
    show_popup(false);

    // 4. Totals.
    totalStarCoins = store().get_int(key::total_star_coins);
    totalGems = store().get_int(key::total_gems);
    totalScore = store().get_int(key::total_score);
    totalSquareCoins = store().get_int(key::total_square_coins);
    lifeHero = store().get_int(key::life_hero);
    set_text(comp_on<Text>(find(vocab::obj::txtScore).get()), vocab::score_text(totalScore));
    set_text(comp_on<Text>(find(vocab::obj::txtLife).get()), vocab::lives_text(lifeHero));
    set_text(comp_on<Text>(find(vocab::obj::txtCoins).get()), std::to_string(totalSquareCoins));
    // These two handles are kept, unlike the other totals' labels, because cek_items rewrites them
    // after a payment.
    txtStarCoins_ = comp_on<Text>(find(vocab::obj::txtStarCoins).get());
    txtGem_ = comp_on<Text>(find(vocab::obj::txtGem).get());
    set_text(txtStarCoins_, std::to_string(totalStarCoins));
    set_text(txtGem_, std::to_string(totalGems));

    // The options' parts, found once.
    for (int n = 1; n <= kWorlds; ++n) {
        // The slot number equals the world number, so options_[0] stays empty. A missing option
        // leaves its slot's handles empty.
        GameObject* opt = object().find_child(vocab::obj::opt_world + std::to_string(n));
        if (!opt) continue;
        Option& o = options_[n];
        o.picture = comp_on<RawImage>(opt);
        o.label = comp_on<Text>(opt->find_child(vocab::obj::labelWorld));
        GameObject* coins = opt->find_child(vocab::obj::starCoinsNeed);
        GameObject* gems = opt->find_child(vocab::obj::gemNeed);
        if (coins) {
            o.coinsImage = comp_on<Image>(coins);
            o.coinsText = comp_on<Text>(coins->find_child(vocab::obj::lblStarCoinsNeed));
        }
        if (gems) {
            o.gemImage = comp_on<Image>(gems);
            o.gemText = comp_on<Text>(gems->find_child(vocab::obj::lblGemNeed));
        }
    }

    // 5. Prices.
    for (int n = 2; n <= kWorlds; ++n) {
        // This loop and the two after it start at 2, so world 1 keeps the look the scene gave it.
        set_text(options_[n].coinsText, std::to_string(coins_need(n)));
        set_text(options_[n].gemText, std::to_string(gems_need(n)));
    }

    // 6. Default look: reached and locked, titled, no prices.
    for (int n = 2; n <= kWorlds; ++n) {
        // Remains in place for a world whose open key holds something other than 0 or 1, since
        // step 7 has no branch for that.
        set_picture(n, imgLocked, 1);
        set_shown(options_[n].label, true);
        show_prices(n, false);
    }

    // 7. The look each world's keys call for.
    for (int n = 2; n <= kWorlds; ++n) {
        int open = store().get_int(key::world_open(n));
        int items = store().get_int(key::world_items(n));
        // Open 0 is unreached whatever items says; open 1 with items 0 is reached but unpaid; open
        // 1 with any other items value is unlocked.
        if (open == 0) {
            set_picture(n, imgLocked, 0);
            set_shown(options_[n].label, false);
            show_prices(n, true);
        } else if (open == 1 && items == 0) {
            set_picture(n, imgLocked, 1);
            set_shown(options_[n].label, false);
            show_prices(n, true);
        } else if (open == 1) {
            // Reuses the unlocking step for its look. It also writes items as 1 again, and stays
            // silent because firstLoad is still false.
            open_locked_world(n);
        }
    }
    // Must stay after the loop above, or every unlocked world would play the unlocking sound on
    // arrival.
    firstLoad = true;
}

void Sc_selectworld::on_update() {
    if (input().key_down(Key::Escape)) back_to_mainmenu();
}

// ---------------------------------------------------------------------------------------------
// Taps

void Sc_selectworld::btn_world1() {
    // World 1 has no payment path: its open key alone decides, and a tap while it is not 1 does
    // nothing.
    if (store().get_int(key::world_open(1)) != 1) return;
    play_sfx(*this, soSfx, soButton);
    enter_world(1);
}

void Sc_selectworld::btn_world2() {
    tap_world(2);
}
void Sc_selectworld::btn_world3() {
    tap_world(3);
}
void Sc_selectworld::btn_world4() {
    tap_world(4);
}
void Sc_selectworld::btn_world5() {
    tap_world(5);
}

// Not reached refuses, reached and paid enters, reached and unpaid goes on to the payment. The
// keys are read at each tap, so a world just unlocked is entered by the next one.
void Sc_selectworld::tap_world(int world) {
    if (store().get_int(key::world_open(world)) != 1) {
        show_info();
    } else if (store().get_int(key::world_items(world)) == 1) {
        enter_world(world);
    } else {
        cek_items(world);
    }
}

// The banner is dismissed before the scene changes, while this screen can still send to its
// carrier.
void Sc_selectworld::enter_world(int world) {
    send(objAds, vocab::msg::destroy_banner);
    load_scene(vocab::scene::world_map(world));
}

void Sc_selectworld::back_to_mainmenu() {
    send(objAds, vocab::msg::destroy_banner);
    load_scene(vocab::scene::menu_main);
}

// ---------------------------------------------------------------------------------------------
// Paying and unlocking

void Sc_selectworld::cek_items(int world) {
    // Relies on tap_world having checked that the world is reached and unpaid; only the range is
    // tested here.
    if (world < 1 || world > kWorlds) return;
    const int coins = coins_need(world);
    const int gems = gems_need(world);
    // Both totals must suffice, and nothing is taken otherwise. World 3 at the default 22 coins
    // and 50 gems turns 30 and 60 into 8 and 10, while 30 and 49 is refused.
    if (totalStarCoins >= coins && totalGems >= gems) {
        totalStarCoins -= coins;
        totalGems -= gems;
        // Fields, store and labels are updated together so that the three agree before the world
        // is marked as paid.
        store().set_int(key::total_star_coins, totalStarCoins);
        store().set_int(key::total_gems, totalGems);
        set_text(txtStarCoins_, std::to_string(totalStarCoins));
        set_text(txtGem_, std::to_string(totalGems));
        open_locked_world(world);
    } else {
        show_info();
    }
}

void Sc_selectworld::open_locked_world(int world) {
    if (world < 1 || world > kWorlds) return;
    if (AudioSource* sfx = soSfx.get()) {
        sfx->set_clip(soBtnOpenLock);
        // Drawing the options on the first frame unlocks silently.
        if (firstLoad && vocab::sound_on(store())) sfx->play();
    }
    store().set_int(key::world_items(world), 1);
    // Pictures of unlocked worlds start at world 1, so world 3 shows imgWorld[2].
    set_picture(world, imgWorld, world - 1);
    set_shown(options_[world].label, true);
    show_prices(world, false);
}

void Sc_selectworld::show_info() {
    play_sfx(*this, soSfx, soBtnBlock);
    show_popup(true);
    // The popup is closed by message name after the delay, which ends up in close_info.
    invoke(vocab::msg::close_info, kInfoSeconds);
}

void Sc_selectworld::close_info() {
    show_popup(false);
}

void Sc_selectworld::reset_world_temp() {
    for (int n = 1; n <= kWorlds; ++n) {
        // World 1 gets 1 in both keys and the others 0. Totals are not touched, and the options on
        // screen are not redrawn.
        store().set_int(key::world_open(n), n == 1 ? 1 : 0);
        store().set_int(key::world_items(n), n == 1 ? 1 : 0);
    }
}

int Sc_selectworld::coins_need(int world) const {
    // For world 0 this wraps to a huge value, but the range check below returns before it is used.
    const size_t i = static_cast<size_t>(world - 1);
    if (world < 1 || world > kWorlds) return 0;
    // The fallback works per entry: a scene list of three prices leaves world 4 on the default 24.
    return i < worldCoinsNeed.size() ? worldCoinsNeed[i] : kDefaultCoinsNeed[i];
}

int Sc_selectworld::gems_need(int world) const {
    const size_t i = static_cast<size_t>(world - 1);
    if (world < 1 || world > kWorlds) return 0;
    return i < worldGemNeed.size() ? worldGemNeed[i] : kDefaultGemNeed[i];
}

// ---------------------------------------------------------------------------------------------
// Looks and sounds

void Sc_selectworld::show_prices(int world, bool shown) {
    Option& o = options_[world];
    set_shown(o.coinsImage, shown);
    set_shown(o.coinsText, shown);
    set_shown(o.gemImage, shown);
    set_shown(o.gemText, shown);
}

void Sc_selectworld::set_picture(int world, const std::vector<SpriteRef>& pictures, int index) {
    // The world must be within 0 to kWorlds, as it is not checked here. A picture index outside
    // the list leaves the current picture.
    RawImage* img = options_[world].picture.get();
    if (!img || index < 0 || static_cast<size_t>(index) >= pictures.size()) return;
    img->texture = pictures[static_cast<size_t>(index)];
}

void Sc_selectworld::show_popup(bool shown) {
    set_shown(infoPicture_, shown);
    set_shown(infoText_, shown);
}

STARHOP_BEHAVIOUR(Sc_selectworld,
                  fields(imgLocked, imgWorld, totalStarCoins, totalScore, totalSquareCoins, lifeHero,
                         totalGems, worldCoinsNeed, worldGemNeed, soSuara, soClip, soSfx, soButton,
                         soBtnBlock, soBtnOpenLock, firstLoad, objAds),
                  methods(btn_world1, btn_world2, btn_world3, btn_world4, btn_world5, back_to_mainmenu,
                          cek_items, show_info, close_info, open_locked_world, reset_world_temp));

}  // namespace starhop::menus
