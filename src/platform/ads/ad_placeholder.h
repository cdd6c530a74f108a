// What the simulated networks put on the screen in place of a real advertisement: a full-screen
// panel for an interstitial (a close button after a short count) or a rewarded "video" (a
// progress bar, a skip button while it plays and a close button at its end), and a banner strip.
// They are UI objects spawned into the running scene on canvases above the game's own, so the
// window and headless screenshots draw them alike. A scene load takes them away with everything
// else; whatever is still showing is put back into the next scene, as a real ad stays on the
// screen whatever the game does underneath.
#pragma once

#include <map>
#include <string>

#include "platform/ads/ad_services.h"
#include "platform/behaviour.h"

namespace starhop::platform {

// Object names of the placeholder, for tests and headless scripts ("click ad_btnClose").
namespace ad_names {
inline constexpr const char* panel = "ad_placeholder";
inline constexpr const char* close = "ad_btnClose";
inline constexpr const char* skip = "ad_btnSkip";
inline constexpr const char* body = "ad_body";
inline constexpr const char* count = "ad_count";
inline constexpr const char* progress = "ad_progress";
inline constexpr const char* banner_prefix = "ad_banner_";  // + network key ("a", "b")
}  // namespace ad_names

class AdPlaceholder {
  public:
    explicit AdPlaceholder(Engine& engine) : engine_(engine) {}

    void open(const std::string& network, AdFormat format, const std::string& unit);
    void close();
    bool panel_open() const { return open_; }
    // What the panel shows: seconds until it may be closed, the video's progress (0..1), and
    // which buttons are there.
    void update(float seconds_left, float progress, bool can_close, bool can_skip);

    void show_banner(const std::string& key, const std::string& label, BannerPlace place);
    void hide_banner(const std::string& key);
    bool banner_shown(const std::string& key) const { return banners_.count(key) > 0; }

    // Builds again what the running scene lost.
    void restore();

  private:
    struct Banner {
        std::string label;
        BannerPlace place;
        ObjRef root;
    };
    void build_panel();
    void apply_panel();
    void build_banner(const std::string& key, Banner& b);

    Engine& engine_;
    bool open_ = false;
    std::string network_, unit_;
    AdFormat format_ = AdFormat::Interstitial;
    float seconds_left_ = 0, progress_ = 0;
    bool can_close_ = false, can_skip_ = false;
    ObjRef panel_;
    std::map<std::string, Banner> banners_;
};

// Sits on the panel's root; its buttons call these.
class AdPlaceholderPanel : public Behaviour {
  public:
    void close_clicked();
    void skip_clicked();
    void ad_clicked();
};

}  // namespace starhop::platform
