// The two ad networks as engine services. This build has no real network: both are simulated.
// A request is answered later, never inside the call, the way a real network answers from its own
// thread; the answer reaches the game on the main thread at the start of a frame (see
// AdEventQueue). Headless runs follow `--ads` (AppServices::ad_outcome); in the window the
// placeholder advertisement waits for the player's close or skip. Timings: AdTimings, docs/ads.md.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_event_queue.h"
#include "platform/engine.h"

namespace starhop::platform {

namespace network_a {
class AdNetworkA;
}
namespace network_b {
class AdNetworkB;
}
class AdPlaceholder;

// How the simulated networks answer. ShowFail is not a runner option: tests use it for ads that
// load and then fail to show.
enum class AdOutcome { Complete, Skip, Fail, NoLoad, ShowFail };

// "complete", "skip", "fail", "noload", "showfail"; false when unknown.
bool parse_ad_outcome(const std::string& text, AdOutcome& out);
const char* ad_outcome_name(AdOutcome o);

// Seconds of the simulated networks. A headless run passes an ad in about one to two seconds.
struct AdTimings {
    float initialise = 0;       // initialisation completes at the next frame
    float load = 0.25f;         // banners, interstitials and rewarded ads alike
    float interstitial = 1.0f;  // headless "complete": shown until closed
    float rewarded = 1.5f;      // headless "complete": the whole video, then the reward
    float skip = 0.5f;          // headless "skip": shown until skipped or closed
    float close_count = 3;      // window: the interstitial's close button after this count
    float video = 5;            // window: the rewarded video's length
};

enum class AdFormat { Interstitial, Rewarded };

// A full-screen ad on its way to the screen. `finished` runs on the network's side once the ad
// ends: watched to the end, or skipped/closed early. `clicked` when the player taps the ad.
struct AdShow {
    std::string network;  // "network A", "network B"
    AdFormat format = AdFormat::Interstitial;
    std::string unit;  // ad unit or placement id
    std::function<void(bool watched)> finished;
    std::function<void()> clicked;
};

// Where a banner sits on the screen, as a UI anchor (0..1 across and up).
struct BannerPlace {
    float x = 0.5f;
    float y = 0;
};

class AdServices : public FrameHook {
  public:
    explicit AdServices(Engine& engine);
    ~AdServices() override;
    AdServices(const AdServices&) = delete;
    AdServices& operator=(const AdServices&) = delete;

    network_a::AdNetworkA& network_a() { return *network_a_; }
    network_b::AdNetworkB& network_b() { return *network_b_; }
    AdEventQueue& events() { return events_; }
    AdPlaceholder& placeholder() { return *placeholder_; }
    Engine& engine() const { return engine_; }

    // The answer to the next request: AppServices::ad_outcome, read at each request.
    AdOutcome outcome() const;
    bool online() const;
    // The window turns this on: full-screen ads then end when the player closes or skips them.
    void set_interactive(bool on) { interactive_ = on; }
    bool interactive() const { return interactive_; }
    AdTimings& timings() { return timings_; }
    const AdTimings& timings() const { return timings_; }

    // --- For the simulated networks.
    // Seconds of ad time so far (frame time, unscaled: an ad runs whatever the game's time scale).
    double now() const { return clock_; }
    // Work on the network's side after `delay` seconds: it runs at the start of the first frame at
    // or after that time, before the events are delivered. Work scheduled during that run waits
    // for the next frame.
    void schedule(float delay, std::function<void()> work);
    // Puts a full-screen ad on the screen; false when another one is showing.
    bool begin_show(AdShow show);
    bool showing() const { return show_ != nullptr; }
    // The player pressed a button of the placeholder (the window).
    enum class PanelButton { Close, Skip, Ad };
    void panel_pressed(PanelButton button);
    void log(const std::string& line) const { engine_.debug(line); }

    void on_frame_start() override;

  private:
    struct Task {
        double due;
        uint64_t seq;
        std::function<void()> work;
    };
    struct Showing {
        AdShow show;
        uint64_t serial = 0;
        double elapsed = 0;
    };
    void end_show(uint64_t serial, bool watched);
    float show_length(const Showing& s) const;
    void update_panel();

    Engine& engine_;
    AdEventQueue events_;
    std::unique_ptr<network_a::AdNetworkA> network_a_;
    std::unique_ptr<network_b::AdNetworkB> network_b_;
    std::unique_ptr<AdPlaceholder> placeholder_;
    AdTimings timings_;
    bool interactive_ = false;
    double clock_ = 0;
    uint64_t next_seq_ = 1;
    std::vector<Task> tasks_;
    std::unique_ptr<Showing> show_;
    uint64_t next_show_ = 1;
};

}  // namespace starhop::platform
