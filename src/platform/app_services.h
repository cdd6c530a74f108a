// What the game asks of the device: network reachability, the browser, its own identity, the
// platform it runs on and the screen size.
#pragma once

#include <string>
#include <vector>

namespace starhop::platform {

enum class Platform { Android, IPhone, Desktop };

const char* platform_name(Platform p);
// "android", "ios" or "desktop" (case-insensitive); false when unknown.
bool parse_platform(const std::string& text, Platform& out);

class AppServices {
  public:
    bool network_reachable() const { return network_reachable_; }
    void set_network_reachable(bool on) { network_reachable_ = on; }

    // Opens an http or https address in the desktop's browser. The address is passed to the opener
    // as a single argument (never through a shell); anything else is refused and logged. When
    // `launch` is off (headless runs, tests) the address is only recorded.
    bool open_url(const std::string& url);
    const std::vector<std::string>& opened_urls() const { return opened_urls_; }
    void set_launch_browser(bool on) { launch_browser_ = on; }
    static bool is_web_address(const std::string& url);

    const std::string& package_identifier() const { return package_id_; }
    void set_package_identifier(std::string id) { package_id_ = std::move(id); }
    const std::string& product_name() const { return product_name_; }
    void set_product_name(std::string n) { product_name_ = std::move(n); }

    // Android by default, so the touch layout and the Android branches apply on the desktop too.
    Platform platform() const { return platform_; }
    void set_platform(Platform p) { platform_ = p; }

    // How the simulated ad networks answer: "complete", "skip", "fail" or "noload".
    const std::string& ad_outcome() const { return ad_outcome_; }
    void set_ad_outcome(std::string o) { ad_outcome_ = std::move(o); }

    int screen_width() const { return screen_w_; }
    int screen_height() const { return screen_h_; }
    void set_screen_size(int w, int h) {
        screen_w_ = w;
        screen_h_ = h;
    }

  private:
    bool network_reachable_ = true;
    bool launch_browser_ = false;
    std::string package_id_ = "com.starhop.game";
    std::string product_name_ = "Starhop";
    Platform platform_ = Platform::Android;
    int screen_w_ = 1280;
    int screen_h_ = 720;
    std::vector<std::string> opened_urls_;
    std::string ad_outcome_ = "complete";
};

}  // namespace starhop::platform
