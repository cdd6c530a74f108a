/*
 * Puts each test in world 2, level 3 and assembles the objects that the ad flows look up by name.
 * A test calls SetUp, then build_level, then runs frames; the object pointers belong to the level
 * built last. Messages reach the listeners through the registered names and end up in one shared
 * journal, while scene changes are read from new entries in the engine's load errors.
 */
#include "ads/ads_fixture.h"

#include "ads/Sc_cvs_rewardads.h"
#include "frame/keys.h"
#include "level/Sc_parent_starfinish.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/store.h"

namespace starhop::test {

using namespace starhop::platform;
namespace vocab = starhop::frame;

std::vector<std::string>& Sc_ads_test_listener::journal() {
    // A static inside the function lives until the process ends, so entries would leak from one
    // test into the next if SetUp did not clear it.
    static std::vector<std::string> j;
    return j;
}

STARHOP_REGISTER(Sc_ads_test_listener) {
    namespace m = starhop::frame::msg;
    r.method(m::restart_from_checkpoint, &Sc_ads_test_listener::restart_from_checkpoint);
    r.method(m::cancel_ads_rewards, &Sc_ads_test_listener::cancel_ads_rewards);
    r.method(m::stop_music, &Sc_ads_test_listener::stop_music);
    r.method(m::play_music, &Sc_ads_test_listener::play_music);
}

void AdsTest::SetUp() {
    EngineTest::SetUp();
    heard().clear();
    Store& s = engine->store();
    s.set_int(vocab::key::world_active, 2);
    s.set_int(vocab::key::level_active_w(2), 3);
    s.set_int(vocab::key::count_show_rate, 1);
    s.set_int(vocab::key::sudah_rate, 0);
}

void AdsTest::build_level(Network net, bool boss_level) {
    Scene& sc = scene();
    // Attaches the behaviours in the order listed but starts nothing, so the tree is complete
    // before any behaviour runs.
    auto object = [&](const char* name, std::initializer_list<const char*> classes,
                      GameObject* parent = nullptr) {
        GameObject& o = sc.create_object(name, parent);
        for (const char* c : classes)
            o.attach_component(ClassRegistry::instance().create(c));
        return &o;
    };
    hero = object(vocab::obj::hero, {"Sc_ads_test_listener"});
    sound = object(vocab::obj::sound_manager, {"Sc_ads_test_listener"});
    hud = object(vocab::obj::cvs_ui, {});
    hud->add_component<Canvas>();
    dialogObj = object(vocab::obj::Cvs_rewardads, {});
    dialogObj->add_component<Canvas>();
    dialogObj->attach_component(ClassRegistry::instance().create("Sc_cvs_rewardads"));
    parentStar = object(vocab::obj::parent_star_finish, {"Sc_parent_starfinish"});
    if (net == Network::A)
        star = object(vocab::obj::star_finish, {"Sc_star_finish", "Sc_ads"}, parentStar);
    else
        star = object(vocab::obj::star_finish,
                      {"Sc_star_finish", "Sc_velkaads", "Sc_velka_interstitial", "Sc_velka_rewardads"},
                      parentStar);
    // star is not listed because it is a child of parentStar and starts with it.
    for (GameObject* o : {hero, sound, hud, dialogObj, parentStar})
        sc.start_running(*o);
    // Set before the first frame, as a scene file would.
    parentStar->get_component<level::Sc_parent_starfinish>()->starInBossFight = boss_level;
}

void AdsTest::send_rewarded() {
    dialogObj->get_component<ads::Sc_cvs_rewardads>()->btnWatchAds();
}

std::string AdsTest::run_until_scene(int max_frames) {
    size_t before = engine->load_errors().size();
    for (int i = 0; i < max_frames; ++i) {
        frames(1);
        // Errors from earlier runs stay in the list. With 2 entries at the start, index 2 is the
        // first new one, even if a single frame adds several.
        if (engine->load_errors().size() == before) continue;
        return starhop::test::scene_named_in(engine->load_errors()[before]);
    }
    return "";
}

bool AdsTest::hud_shown() {
    return hud->get_component<Canvas>()->enabled();
}

Canvas* AdsTest::dialog() {
    return dialogObj->get_component<Canvas>();
}

}  // namespace starhop::test
