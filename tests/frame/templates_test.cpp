// The level's sound manager and HUD templates from the game's content folder, loaded as a level
// would load them and driven through their messages.
#include <gtest/gtest.h>

#include <set>

#include "frame/Sc_cvs_ui.h"
#include "frame/Sc_sound_manager.h"
#include "frame/cue_table.h"
#include "frame/hud.h"
#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/reflection.h"
#include "platform/ui/ui.h"
#include "support/engine_fixture.h"

namespace starhop::frame {
namespace {

using namespace cue_table;
using platform::GameObject;

// Gives every test an engine of its own from SetUp(), so objects spawned by one test are not in
// the scene of the next.
class TemplatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = starhop::test::make_game_engine();
        ASSERT_TRUE(engine);
    }

    // A running copy of the template, or nullptr after reporting what the loader said.
    GameObject* spawn(const std::string& name) {
        // A report that isn't ok fails the test but does not stop here: a template with a
        // prototype is still instantiated. Callers have to ASSERT on the result, since a missing
        // prototype gives nullptr.
        platform::LoadReport report;
        platform::TemplateRef t = engine->loader().load_template(name, engine->scene(), report);
        EXPECT_TRUE(report.ok()) << report.text();
        GameObject* proto = t.proto.get();
        EXPECT_NE(proto, nullptr) << name;
        if (!proto) return nullptr;
        return engine->scene().instantiate(*proto, {0, 0, 0}, platform::quat_identity());
    }
    void send(GameObject* o, const platform::Name& m, platform::Arg a = {}) { engine->send(o, m, a); }

    std::unique_ptr<platform::Engine> engine;
};

TEST_F(TemplatesTest, SoundManagerPlaysEveryCueOnItsChannel) {
    // Stored before the template is spawned, so the manager finds sound switched on when it
    // starts.
    engine->store().set_int(key::sound, 1);
    GameObject* sm = spawn("sound_manager");
    ASSERT_NE(sm, nullptr);
    EXPECT_EQ(sm->name(), obj::sound_manager);
    // Asserted rather than expected, because kMusic is used as an index into these sources just
    // below.
    ASSERT_EQ(sm->get_components<platform::AudioSource>().size(), size_t{kChannels});
    engine->run_frame();
    auto* music = sm->get_component<platform::AudioSource>(kMusic);
    EXPECT_TRUE(music->is_playing());
    EXPECT_TRUE(music->loop());
    EXPECT_FALSE(music->clip().empty());

    // The set collapses equal names. It starts with the opening music, gains one clip per cue and
    // then the boss music, so it reaches the number of cues + 2 only when no two share a clip.
    std::set<std::string> clips{music->clip().name};
    for (const Cue& cue : kCues) {
        SCOPED_TRACE(cue.message.str());
        // Emptied for each cue, so that a size of 1 means this message alone started exactly one
        // clip.
        engine->audio().clear_played();
        send(sm, cue.message);
        const auto& played = engine->audio().played();
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].channel, cue.channel);
        EXPECT_FALSE(played[0].clip.empty());
        clips.insert(played[0].clip);
    }
    send(sm, msg::music_boss);
    // The boss music replaces the clip on the same source, so the name is read from there a second
    // time.
    clips.insert(music->clip().name);
    EXPECT_EQ(clips.size(), std::size(kCues) + 2) << "every cue and both musics have a clip of their own";
}

TEST_F(TemplatesTest, HudShowsTheStoredTotalsAndReachesTheHero) {
    // The buttons call the hero, which a level lists before its HUD.
    GameObject& hero = engine->scene().create_object(obj::hero);
    hero.attach_component(platform::ClassRegistry::instance().create("Sc_hero"));
    // Stored before the HUD starts: the 5 comes back below as x05, padded to two digits.
    engine->store().set_int(key::life_hero, 5);
    GameObject* ui = spawn("cvs_ui");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->name(), obj::cvs_ui);
    EXPECT_NE(ui->get_component<platform::Canvas>(), nullptr);
    engine->run_frame();

    // A missing object and a missing Text both give (missing), which makes the comparison fail
    // readably instead of dereferencing null.
    auto text = [&](const char* name) {
        GameObject* o = engine->scene().find(name);
        platform::Text* t = o ? o->get_component<platform::Text>() : nullptr;
        return t ? t->text() : std::string("(missing)");
    };
    EXPECT_EQ(text(obj::txtScore), "000000000");
    EXPECT_EQ(text(obj::txtLife), "x05");
    EXPECT_EQ(text(obj::txtCoins), "0");

    // With 3 sent, hearts 1 to 3 have to be active and 4 and 5 inactive; the path lookup must find
    // the inactive ones too.
    send(ui, msg::update_darah, 3);
    for (int n = 1; n <= 5; ++n) {
        GameObject* h = ui->find_child("Panel/heart/icoHeart" + std::to_string(n));
        ASSERT_NE(h, nullptr) << n;
        EXPECT_NE(h->get_component<platform::Image>(), nullptr);
        EXPECT_EQ(h->active_self(), n <= 3) << n;
    }
    for (int n = 1; n <= 3; ++n) {
        GameObject* slot = engine->scene().find(obj::icoBigCoins + std::to_string(n));
        ASSERT_NE(slot, nullptr) << n;
        EXPECT_FALSE(big_coin_slot_held(slot)) << "no big coin is taken when a level starts";
    }
    send(ui, msg::update_coins_circle, 3);
    EXPECT_TRUE(big_coin_slot_held(engine->scene().find("icoBigCoins3")));

    GameObject* bar = ui->find_child("Panel/barFire");
    ASSERT_NE(bar, nullptr);
    for (int n = 1; n <= 5; ++n)
        EXPECT_NE(bar->find_child(obj::optFire + std::to_string(n)), nullptr) << n;
    for (const char* part : {obj::bar_bingkai, obj::barloading, obj::txtReload})
        EXPECT_NE(bar->find_child(part), nullptr) << part;

    EXPECT_NE(ui->get_component_in_children<platform::Joystick>(), nullptr);
    // Two buttons with a down and an up method each give 4. Other buttons are left out of the
    // count, but they still have to target the hero.
    int bound = 0;
    for (GameObject* o : engine->scene().all_objects()) {
        auto* b = o->get_component<platform::Button>();
        if (!b) continue;
        EXPECT_EQ(b->target.get(), &hero) << o->name();
        for (const platform::Name& m : {b->down_method, b->up_method}) {
            if (m == msg::btnJumpJoystick_down || m == msg::btnJumpJoystick_up ||
                m == msg::btnFireJoystick_down || m == msg::btnFireJoystick_up)
                ++bound;
        }
    }
    EXPECT_EQ(bound, 4) << "jump and fire, down and up";
}

}  // namespace
}  // namespace starhop::frame
