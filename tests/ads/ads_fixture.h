// A level around the ad placements, built in code: a stand-in "hero" and "sound_manager" that note
// what they hear, the HUD canvas "cvs_ui", the continue dialog "Cvs_rewardads", and the finish
// star "parent_star_finish"/"star_finish" carrying one network's placements next to the real
// Sc_star_finish. The fixture content has no world maps, so a scene the flow asks for fails to
// load and is read back from the engine's load errors.
#pragma once

#include <string>
#include <vector>

#include "frame/vocabulary.h"
#include "platform/ui/ui.h"
#include "support/engine_fixture.h"

namespace starhop::test {

// Notes every message the ad flows send it into a journal that outlives the scene ("hero:
// restart_from_checkpoint"), since a flow usually ends by replacing the scene.
class Sc_ads_test_listener : public platform::Behaviour {
  public:
    static std::vector<std::string>& journal();
    void restart_from_checkpoint() { note("restart_from_checkpoint"); }
    void cancel_ads_rewards() { note("cancel_ads_rewards"); }
    void stop_music() { note("stop_music"); }
    void play_music() { note("play_music"); }

  private:
    void note(const char* what) { journal().push_back(object().name() + ": " + what); }
};

enum class Network { A, B };

class AdsTest : public EngineTest {
  protected:
    void SetUp() override;

    // Builds the level; the star carries `net`'s interstitial and rewarded placements. A boss
    // level's finish leads to world select, so its target differs from the world map.
    void build_level(Network net, bool boss_level = true);
    // The player asks to continue: the dialog's Watch button.
    void send_rewarded();
    // Runs up to `max_frames` frames and gives the first scene the game asked for ("" if none).
    std::string run_until_scene(int max_frames);
    // Log lines since the test began that start with `prefix`.
    std::vector<std::string> logged_starting(const std::string& prefix) const {
        return test::logged_starting(engine->log().lines(), prefix);
    }

    // What the stand-ins heard, in order.
    std::vector<std::string>& heard() { return Sc_ads_test_listener::journal(); }
    // Valid until the scene is replaced.
    bool hud_shown();
    platform::Canvas* dialog();

    platform::GameObject* hero = nullptr;
    platform::GameObject* sound = nullptr;
    platform::GameObject* hud = nullptr;
    platform::GameObject* dialogObj = nullptr;
    platform::GameObject* parentStar = nullptr;
    platform::GameObject* star = nullptr;
};

}  // namespace starhop::test
