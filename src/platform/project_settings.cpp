#include "platform/project_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace starhop::platform {

using nlohmann::json;

ProjectSettings::ProjectSettings() {
    layers[0] = "Default";
    layer_matrix.fill(0xffffffffu);
    tags = {"Untagged"};
}

int ProjectSettings::layer(const std::string& name) const {
    for (size_t i = 0; i < layers.size(); ++i) {
        if (!layers[i].empty() && layers[i] == name) return static_cast<int>(i);
    }
    return -1;
}

bool ProjectSettings::has_tag(const std::string& tag) const {
    for (const auto& t : tags) {
        if (t == tag) return true;
    }
    return false;
}

namespace {

class Reader {
  public:
    explicit Reader(std::string path) : path_(std::move(path)) {}
    void error(const std::string& where, const std::string& what) {
        errors_ << path_ << ": " << where << ": " << what << "\n";
        failed_ = true;
    }
    bool failed() const { return failed_; }
    std::string messages() const { return errors_.str(); }

    template <class T>
    void get(const json& j, const char* key, T& out, const std::string& where) {
        if (!j.contains(key)) return;
        try {
            out = j.at(key).get<T>();
        } catch (const json::exception&) {
            error(where + "." + key,
                  std::string("expected ") + expected<T>() + ", got " + j.at(key).type_name());
        }
    }

    std::vector<Key> keys(const json& j, const std::string& where) {
        std::vector<Key> out;
        if (!j.is_array()) {
            error(where, "expected a list of key names");
            return out;
        }
        for (const auto& k : j) {
            Key key;
            if (!k.is_string() || !parse_key(k.get<std::string>(), key)) {
                error(
                    where,
                    "unknown key " + k.dump() +
                        " (keys: left right up down space lshift w a s d escape enter x z lctrl p f11 f12)");
                continue;
            }
            out.push_back(key);
        }
        return out;
    }

  private:
    template <class T>
    static const char* expected() {
        if constexpr (std::is_same_v<T, std::string>)
            return "a string";
        else if constexpr (std::is_same_v<T, bool>)
            return "true or false";
        else if constexpr (std::is_arithmetic_v<T>)
            return "a number";
        else
            return "a value of another type";
    }
    std::string path_;
    std::ostringstream errors_;
    bool failed_ = false;
};

}  // namespace

Status load_project_settings(const std::string& path, ProjectSettings& out) {
    std::ifstream in(path);
    if (!in) return Status::error(path + ": cannot open the project settings");
    json j;
    try {
        j = json::parse(in);
    } catch (const json::parse_error& e) {
        return Status::error(path + ": byte " + std::to_string(e.byte) + ": " + e.what());
    }
    if (!j.is_object()) return Status::error(path + ": expected a JSON object at the top");
    Reader r(path);
    ProjectSettings s;
    int version = 0;
    r.get(j, "version", version, "version");
    if (version != 1) r.error("version", "expected 1");
    r.get(j, "product_name", s.product_name, "product_name");
    r.get(j, "package_identifier", s.package_identifier, "package_identifier");
    r.get(j, "store_page", s.store_page, "store_page");
    r.get(j, "platform", s.platform, "platform");
    r.get(j, "frame_rate", s.frame_rate, "frame_rate");
    r.get(j, "physics_rate", s.physics_rate, "physics_rate");
    if (s.frame_rate <= 0 || s.frame_rate > 1000) r.error("frame_rate", "expected a number in 1..1000");
    if (s.physics_rate <= 0 || s.physics_rate > 1000) r.error("physics_rate", "expected a number in 1..1000");
    if (j.contains("gravity")) {
        const json& g = j["gravity"];
        if (g.is_array() && g.size() == 2 && g[0].is_number() && g[1].is_number()) {
            s.gravity = {g[0].get<float>(), g[1].get<float>()};
        } else {
            r.error("gravity", "expected [x, y]");
        }
    }
    r.get(j, "velocity_iterations", s.velocity_iterations, "velocity_iterations");
    r.get(j, "position_iterations", s.position_iterations, "position_iterations");
    if (j.contains("tags")) {
        std::vector<std::string> tags;
        r.get(j, "tags", tags, "tags");
        s.tags = {"Untagged"};
        for (auto& t : tags) {
            if (!s.has_tag(t)) s.tags.push_back(t);
        }
    }
    if (j.contains("layers")) {
        const json& l = j["layers"];
        if (!l.is_array() || l.size() > 32) {
            r.error("layers", "expected a list of at most 32 layer names (index = layer number)");
        } else {
            for (size_t i = 0; i < l.size(); ++i) {
                if (l[i].is_string())
                    s.layers[i] = l[i].get<std::string>();
                else if (!l[i].is_null())
                    r.error("layers[" + std::to_string(i) + "]", "expected a name or null");
            }
        }
    }
    // "collision_off": pairs of layer names that never collide; everything else does.
    if (j.contains("collision_off")) {
        const json& off = j["collision_off"];
        if (!off.is_array()) {
            r.error("collision_off", "expected a list of [layer, layer] pairs");
        } else {
            for (size_t i = 0; i < off.size(); ++i) {
                const json& p = off[i];
                std::string where = "collision_off[" + std::to_string(i) + "]";
                if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string()) {
                    r.error(where, "expected [layer, layer]");
                    continue;
                }
                int a = s.layer(p[0].get<std::string>()), b = s.layer(p[1].get<std::string>());
                if (a < 0 || b < 0) {
                    r.error(where, "unknown layer name");
                    continue;
                }
                s.layer_matrix[static_cast<size_t>(a)] &= ~(1u << b);
                s.layer_matrix[static_cast<size_t>(b)] &= ~(1u << a);
            }
        }
    }
    if (j.contains("input")) {
        const json& in_j = j["input"];
        if (in_j.contains("axes")) {
            for (const auto& [name, a] : in_j["axes"].items()) {
                AxisBinding ab;
                ab.name = name;
                std::string where = "input.axes." + name;
                if (a.contains("negative")) ab.negative = r.keys(a["negative"], where + ".negative");
                if (a.contains("positive")) ab.positive = r.keys(a["positive"], where + ".positive");
                r.get(a, "gravity", ab.gravity, where);
                r.get(a, "sensitivity", ab.sensitivity, where);
                r.get(a, "dead", ab.dead, where);
                r.get(a, "snap", ab.snap, where);
                s.axes.push_back(ab);
            }
        }
        if (in_j.contains("buttons")) {
            for (const auto& [name, keys] : in_j["buttons"].items()) {
                s.buttons.push_back({name, r.keys(keys, "input.buttons." + name)});
            }
        }
    }
    if (j.contains("ads")) {
        const json& ads = j["ads"];
        if (ads.contains("network_a")) {
            const json& a = ads["network_a"];
            auto& o = s.ads_a;
            r.get(a, "banner_android", o.banner_android, "ads.network_a");
            r.get(a, "banner_ios", o.banner_ios, "ads.network_a");
            r.get(a, "interstitial_android", o.interstitial_android, "ads.network_a");
            r.get(a, "interstitial_ios", o.interstitial_ios, "ads.network_a");
            r.get(a, "rewarded_android", o.rewarded_android, "ads.network_a");
            r.get(a, "rewarded_ios", o.rewarded_ios, "ads.network_a");
        }
        if (ads.contains("network_b")) {
            const json& b = ads["network_b"];
            auto& o = s.ads_b;
            r.get(b, "game_id_android", o.game_id_android, "ads.network_b");
            r.get(b, "game_id_ios", o.game_id_ios, "ads.network_b");
            r.get(b, "test_mode", o.test_mode, "ads.network_b");
            r.get(b, "banner_android", o.banner_android, "ads.network_b");
            r.get(b, "banner_ios", o.banner_ios, "ads.network_b");
            r.get(b, "interstitial_android", o.interstitial_android, "ads.network_b");
            r.get(b, "interstitial_ios", o.interstitial_ios, "ads.network_b");
            r.get(b, "rewarded_android", o.rewarded_android, "ads.network_b");
            r.get(b, "rewarded_ios", o.rewarded_ios, "ads.network_b");
        }
    }
    if (r.failed()) {
        std::string m = r.messages();
        if (!m.empty() && m.back() == '\n') m.pop_back();
        return Status::error(m);
    }
    out = std::move(s);
    return Status::ok();
}

}  // namespace starhop::platform
