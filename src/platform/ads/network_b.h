// Ad network B: initialised with a game id and a test flag; ads are loaded and shown by placement
// id, each call with its listener; one positionable banner. Every answer arrives on the main thread
// at the start of a frame, never inside the call (see ad_services.h). Errors are enum values with
// printable names.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace starhop::platform {
class AdServices;
}

namespace starhop::platform::network_b {

enum class InitializationError { Unknown, InternalError, InvalidArgument, NetworkError };
enum class LoadError { Unknown, NotInitialized, InternalError, InvalidArgument, NoFill, NetworkError };
enum class ShowError {
    Unknown,
    NotInitialized,
    NotReady,
    AlreadyShowing,
    InvalidArgument,
    InternalError,
    NoConnection
};
// How a shown ad ended. Unknown is a state the network may report without naming it.
enum class ShowCompletionState { Completed, Skipped, Unknown };

// "INTERNAL_ERROR", "NOT_READY", "COMPLETED" ...
const char* error_name(InitializationError e);
const char* error_name(LoadError e);
const char* error_name(ShowError e);
const char* state_name(ShowCompletionState s);

enum class BannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };
// "top_left", "top_center", "top_right", "bottom_left", "bottom_center", "bottom_right", "center"
// (case-insensitive); false when unknown.
bool parse_banner_position(const std::string& text, BannerPosition& out);
const char* banner_position_name(BannerPosition p);

struct InitializationListener {
    std::function<void()> complete;
    std::function<void(InitializationError, const std::string& message)> failed;
};

struct LoadListener {
    std::function<void(const std::string& placement)> loaded;
    std::function<void(const std::string& placement, LoadError, const std::string& message)> failed;
};

struct ShowListener {
    std::function<void(const std::string& placement, ShowError, const std::string& message)> failure;
    std::function<void(const std::string& placement)> start;
    std::function<void(const std::string& placement)> click;
    std::function<void(const std::string& placement, ShowCompletionState)> complete;
};

struct BannerLoadOptions {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> error;
};

struct BannerShowOptions {
    std::function<void()> clicked;
    std::function<void()> shown;
    std::function<void()> hidden;
};

class AdNetworkB {
  public:
    explicit AdNetworkB(AdServices& services) : services_(services) {}

    // `per_placement_load`: ads are loaded one placement at a time by load() (the only way here).
    void initialize(const std::string& game_id, bool test_mode, bool per_placement_load,
                    InitializationListener listener);
    bool initialized() const { return state_ == Init::Done; }
    bool test_mode() const { return test_mode_; }
    const std::string& game_id() const { return game_id_; }

    void load(const std::string& placement, LoadListener listener);
    // A placement that is not loaded reports the show failure NOT_READY.
    void show(const std::string& placement, ShowListener listener);
    bool is_ready(const std::string& placement) const;

    // --- The banner.
    void banner_set_position(BannerPosition p);
    void banner_load(const std::string& placement, BannerLoadOptions options);
    // Shows a loaded banner (nothing happens to one that is not).
    void banner_show(const std::string& placement, BannerShowOptions options);
    // Hidden, and kept loaded unless `destroy`.
    void banner_hide(bool destroy = false);

    BannerPosition banner_position() const { return banner_position_; }
    bool banner_loaded() const { return banner_loaded_; }
    bool banner_visible() const { return banner_visible_; }
    const std::string& banner_placement() const { return banner_placement_; }

  private:
    enum class Init { None, Pending, Done, Failed };
    struct Placement {
        bool loading = false;
        bool ready = false;
    };
    void show_banner_now();

    AdServices& services_;
    Init state_ = Init::None;
    std::string game_id_;
    bool test_mode_ = false;
    std::map<std::string, Placement> placements_;
    BannerPosition banner_position_ = BannerPosition::BottomCenter;
    std::string banner_placement_;
    bool banner_loading_ = false;
    bool banner_loaded_ = false;
    bool banner_visible_ = false;
    BannerShowOptions banner_callbacks_;
};

}  // namespace starhop::platform::network_b
