// Project-wide settings from content/project.json: tags, layers and their collision matrix, input
// bindings, physics and frame rates, identity, store page and advertising identifiers.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"
#include "platform/result.h"

namespace starhop::platform {

struct AdNetworkASettings {
    std::string banner_android, banner_ios;
    std::string interstitial_android, interstitial_ios;
    std::string rewarded_android, rewarded_ios;
};

struct AdNetworkBSettings {
    std::string game_id_android, game_id_ios;
    bool test_mode = false;
    std::string banner_android, banner_ios;
    std::string interstitial_android, interstitial_ios;
    std::string rewarded_android, rewarded_ios;
};

struct ProjectSettings {
    std::string product_name = "Starhop";
    std::string package_identifier = "com.starhop.game";
    // The store page: the package identifier is appended to this address.
    std::string store_page = "https://play.google.com/store/apps/details?id=";
    std::string platform = "android";

    std::vector<std::string> tags;
    // Layer names by number (empty = unused). Layer 0 is "Default".
    std::array<std::string, 32> layers{};
    // Bit b of entry a: layers a and b collide.
    std::array<uint32_t, 32> layer_matrix{};

    float frame_rate = 60;
    float physics_rate = 50;
    Vec2 gravity{0, -9.81f};
    int velocity_iterations = 8;
    int position_iterations = 3;

    std::vector<AxisBinding> axes;
    std::vector<ButtonBinding> buttons;

    AdNetworkASettings ads_a;
    AdNetworkBSettings ads_b;

    ProjectSettings();
    // Layer number by name, -1 when unknown.
    int layer(const std::string& name) const;
    bool has_tag(const std::string& tag) const;
};

// Parses project settings; every problem is reported with the file path and the key.
Status load_project_settings(const std::string& path, ProjectSettings& out);

}  // namespace starhop::platform
