/*
 * Reads a JSON settings file into a ProjectSettings and looks up its layers and tags by name. The
 * loader gives up at once when the text can't be read or parsed, or is not an object at the top.
 * After that it fills a fresh settings object through Reader, which notes each problem and carries
 * on, so one run can report many mistakes. Keys that are absent keep their defaults. Layers have
 * to be read before the collision pairs, which name them. The caller's object is replaced only if
 * no problem was noted.
 */
#include "platform/project_settings.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/content/json_file.h"

namespace starhop::platform {

using nlohmann::json;

namespace {

// 1048576 bytes, the most that is accepted from the file.
constexpr std::uintmax_t kMaxSettingsBytes = 1u << 20;
constexpr double kMaxGravity = 1000;

}  // namespace

ProjectSettings::ProjectSettings() {
    layers[0] = "Default";
    // All bits set: every pair of layers collides until the file switches it off.
    layer_matrix.fill(0xffffffffu);
    tags = {"Untagged"};
}

int ProjectSettings::layer(const std::string& name) const {
    for (size_t i = 0; i < layers.size(); ++i) {
        // Unused slots have empty names, so asking for an empty name gives -1 and not the first
        // free slot. When two layers share a name, the lower number wins.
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

// Copies checked values out of JSON and gathers error lines. A value that fails its check leaves
// the target as it was, so the caller needs no result from each call; failed() tells at the end
// whether anything went wrong.
class Reader {
  public:
    explicit Reader(std::string path) : path_(std::move(path)) {}
    void error(const std::string& where, const std::string& what) {
        // Set before the cap is tested, so errors past the hundredth still fail the load although
        // their text is dropped.
        failed_ = true;
        if (++count_ > 100) return;  // the first hundred say enough
        errors_ << path_ << ": " << clip(where, 200) << ": " << clip(what, 400) << "\n";
    }
    bool failed() const { return failed_; }
    std::string messages() const { return errors_.str(); }

    // A missing key, or a j that is not an object, leaves out untouched without an error. Ints and
    // floats go through get_in with limits of a million either way; other types rely on the JSON
    // library's own conversion.
    template <class T>
    void get(const json& j, const char* key, T& out, const std::string& where) {
        if (!j.is_object() || !j.contains(key)) return;
        if constexpr (std::is_same_v<T, int>) {
            get_in(j, key, out, where, -1000000, 1000000);
        } else if constexpr (std::is_same_v<T, float>) {
            get_in(j, key, out, where, -1e6, 1e6);
        } else {
            try {
                // The conversion throws on a wrong type, also for one wrong element in a list,
                // before anything is assigned to out.
                out = j.at(key).get<T>();
            } catch (const json::exception&) {
                error(where + "." + key,
                      std::string("expected ") + expected<T>() + ", got " + j.at(key).type_name());
            }
        }
    }

    // A number within lo..hi (a whole one for an int).
    template <class T>
    void get_in(const json& j, const char* key, T& out, const std::string& where, double lo, double hi) {
        if (!j.is_object() || !j.contains(key)) return;
        const json& v = j.at(key);
        bool ok = false;
        if constexpr (std::is_same_v<T, int>) {
            int64_t i = 0;
            // The value lands in a local first, so out changes only when it is in range.
            ok = integer_in(v, static_cast<int64_t>(lo), static_cast<int64_t>(hi), i);
            if (ok) out = static_cast<int>(i);
        } else {
            double d = 0;
            ok = number_in(v, lo, hi, d);
            if (ok) out = static_cast<T>(d);
        }
        // Top-level callers pass the same text as key and where, so the message says "frame_rate"
        // once. For a nested value the two are joined, as in "input.axes.NAME.dead".
        if (!ok)
            error(where == key ? where : where + "." + key,
                  std::string("expected ") + (std::is_same_v<T, int> ? "a whole number" : "a number") +
                      " in " + format_number(lo) + ".." + format_number(hi) + ", got " + clip_json(v));
    }

    // A bad entry is reported and skipped while the rest are still read, so every unknown key in a
    // list shows up in one run. Good keys keep their order.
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
                    "unknown key " + clip_json(k) +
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
    int count_ = 0;
};

}  // namespace

Status load_project_settings(const std::string& path, ProjectSettings& out) {
    std::string text, where, what;
    if (!read_capped_file(path, kMaxSettingsBytes, text, what))
        return Status::error(path + ": the project settings " + what);
    json j;
    if (!parse_json_text(text, j, where, what)) return Status::error(path + ": " + where + ": " + what);
    if (!j.is_object()) return Status::error(path + ": expected a JSON object at the top");
    Reader r(path);
    ProjectSettings s;
    // Starts at 0 so that a file without a version fails the check below.
    int version = 0;
    r.get(j, "version", version, "version");
    if (version != 1) r.error("version", "expected 1");
    r.get(j, "product_name", s.product_name, "product_name");
    r.get(j, "package_identifier", s.package_identifier, "package_identifier");
    r.get(j, "store_page", s.store_page, "store_page");
    r.get(j, "platform", s.platform, "platform");
    r.get_in(j, "frame_rate", s.frame_rate, "frame_rate", 1, 1000);
    r.get_in(j, "physics_rate", s.physics_rate, "physics_rate", 1, 1000);
    if (j.contains("gravity")) {
        const json& g = j["gravity"];
        double x = 0, y = 0;
        // Both components must pass before either is used: [0, -2000] records an error and leaves
        // gravity at its default.
        if (g.is_array() && g.size() == 2 && number_in(g[0], -kMaxGravity, kMaxGravity, x) &&
            number_in(g[1], -kMaxGravity, kMaxGravity, y)) {
            s.gravity = {static_cast<float>(x), static_cast<float>(y)};
        } else {
            r.error("gravity", "expected [x, y] within -1000..1000, got " + clip_json(g));
        }
    }
    // Each physics step runs this many solver passes: a few is enough, hundreds would stall a frame.
    r.get_in(j, "velocity_iterations", s.velocity_iterations, "velocity_iterations", 1, 100);
    r.get_in(j, "position_iterations", s.position_iterations, "position_iterations", 1, 100);
    if (j.contains("tags")) {
        std::vector<std::string> tags;
        r.get(j, "tags", tags, "tags");
        // "Untagged" stays first whatever the file lists, and repeats are dropped: ["Enemy",
        // "Untagged", "Enemy"] gives Untagged, Enemy.
        s.tags = {"Untagged"};
        for (auto& t : tags) {
            if (!s.has_tag(t)) s.tags.push_back(t);
        }
    }
    if (j.contains("layers")) {
        const json& l = j["layers"];
        // The limit matches the size of the layers array, which keeps the index below in range.
        if (!l.is_array() || l.size() > 32) {
            r.error("layers", "expected a list of at most 32 layer names (index = layer number)");
        } else {
            // A null keeps the slot's default, so [null, "Ground"] leaves layer 0 as "Default" and
            // names layer 1. A string at index 0 replaces "Default".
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
                // Must come before the matrix is touched: -1 is neither a valid row nor a valid
                // shift.
                if (a < 0 || b < 0) {
                    r.error(where, "unknown layer name");
                    continue;
                }
                // Both rows are cleared to keep the matrix symmetric. For layers 2 and 5, row 2
                // loses bit 5 and row 5 loses bit 2. A pair naming one layer twice stops that
                // layer colliding with itself, and repeating a pair changes nothing.
                s.layer_matrix[static_cast<size_t>(a)] &= ~(1u << b);
                s.layer_matrix[static_cast<size_t>(b)] &= ~(1u << a);
            }
        }
    }
    if (j.contains("input")) {
        const json& in_j = j["input"];
        if (!in_j.is_object()) r.error("input", "expected {\"axes\": {...}, \"buttons\": {...}}");
        // Axes and buttons are checked apart from each other, so a wrong shape in one does not
        // hide mistakes in the other.
        if (in_j.is_object() && in_j.contains("axes") && !in_j["axes"].is_object())
            r.error("input.axes", "expected {\"name\": {...}}");
        if (in_j.is_object() && in_j.contains("buttons") && !in_j["buttons"].is_object())
            r.error("input.buttons", "expected {\"name\": [keys]}");
        if (in_j.is_object() && in_j.contains("axes") && in_j["axes"].is_object()) {
            // The JSON library keeps object keys sorted, so axes arrive in name order, not in file
            // order; the buttons below do too.
            for (const auto& [name, a] : in_j["axes"].items()) {
                AxisBinding ab;
                ab.name = name;
                std::string where = "input.axes." + clip(name);
                if (!a.is_object()) {
                    r.error(where, "expected {\"negative\": [...], \"positive\": [...], ...}");
                    continue;
                }
                if (a.contains("negative")) ab.negative = r.keys(a["negative"], where + ".negative");
                if (a.contains("positive")) ab.positive = r.keys(a["positive"], where + ".positive");
                r.get_in(a, "gravity", ab.gravity, where, 0, 1e6);
                r.get_in(a, "sensitivity", ab.sensitivity, where, 0, 1e6);
                r.get_in(a, "dead", ab.dead, where, 0, 1);
                r.get(a, "snap", ab.snap, where);
                // Added even if some of its values were bad; the recorded error then rejects the
                // whole load.
                s.axes.push_back(ab);
            }
        }
        if (in_j.is_object() && in_j.contains("buttons") && in_j["buttons"].is_object()) {
            for (const auto& [name, keys] : in_j["buttons"].items()) {
                s.buttons.push_back({name, r.keys(keys, "input.buttons." + name)});
            }
        }
    }
    if (j.contains("ads") && !j["ads"].is_object()) r.error("ads", "expected {\"network_a\": {...}, ...}");
    if (j.contains("ads") && j["ads"].is_object()) {
        const json& ads = j["ads"];
        // Each network is optional, and a missing one keeps its defaults. The reader adds the key
        // to the prefix passed here, so errors read like "ads.network_a.banner_ios".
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
        // Every message ends in a newline; the last one is dropped so the status text does not end
        // in an empty line.
        if (!m.empty() && m.back() == '\n') m.pop_back();
        return Status::error(m);
    }
    // Replaces everything, so values the caller had before do not survive for keys the file leaves
    // out.
    out = std::move(s);
    return Status::ok();
}

}  // namespace starhop::platform
