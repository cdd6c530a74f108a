// The boss's hit points on the HUD: the panel "hpBoss" of the HUD canvas (built here as cvs_ui.json
// builds it) is hidden outside a fight and shows one pip per hit point the boss began with, lit while
// it still has it.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_fixture.h"
#include "platform/ui/ui.h"

namespace starhop::bosses::test {
namespace {

namespace msg = starhop::frame::msg;

class DarahBossTest : public BossScene {
  protected:
    void SetUp() override {
        BossScene::SetUp();
        hud = &scene().create_object(frame::obj::cvs_ui);
        panel = &child(*hud, "hpBoss");
        for (int i = 1; i <= 5; ++i)
            child(*panel, "icoBoss" + std::to_string(i)).add_component<Image>();
        hud->attach_component(ClassRegistry::instance().create("Sc_darah_boss"));
        scene().start_running(*hud);
        frames(1);
    }
    GameObject& child(GameObject& parent, const std::string& name) {
        GameObject& o = scene().create_object(name);
        o.transform().set_parent(&parent);
        return o;
    }
    GameObject* pip(int i) { return panel->find_child("icoBoss" + std::to_string(i)); }
    // "lit", "lost" or "hidden" for each of the five pips.
    std::string pips() {
        std::string out;
        for (int i = 1; i <= 5; ++i) {
            GameObject* p = pip(i);
            if (!p || !p->active_self()) {
                out += "-";
                continue;
            }
            out += p->get_component<Image>()->color.g > 0.5f ? "o" : "x";
        }
        return out;
    }

    GameObject* hud = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(DarahBossTest, ThePanelFollowsTheFight) {
    EXPECT_FALSE(panel->active_self()) << "no boss, no panel";

    struct Step {
        const char* what;
        int darah;  // below 0: the boss hides the panel
        bool shown;
        const char* pips;
    };
    const Step steps[] = {
        {"the fight starts with 5", 5, true, "ooooo"},
        {"two hits", 3, true, "oooxx"},
        {"beaten", 0, true, "xxxxx"},
        {"exploded", -1, false, "xxxxx"},
        {"a boss of 3 starts", 3, true, "ooo--"},
        {"a hit", 2, true, "oox--"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.darah < 0) {
            send(hud, msg::hide_darah_boss);
        } else {
            send(hud, msg::update_darah_boss, s.darah);
        }
        EXPECT_EQ(panel->active_self(), s.shown);
        if (s.shown) {
            EXPECT_EQ(pips(), s.pips);
        }
    }
}

}  // namespace
}  // namespace starhop::bosses::test
