/*
 * Turns sprite names into image rectangles, pivots and scales by reading PNG headers and optional
 * JSON metadata, without decoding pixels. A sprite lookup goes to its sheet, which is loaded from
 * disk on first use, and the result is copied into a second cache keyed by the full sprite name.
 * Failed lookups are cached too, so a problem reaches the reporter once until the caches are
 * cleared. Bad metadata is reported and skipped piece by piece, leaving defaults or the other
 * frames usable.
 */
#include "platform/render/asset_library.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace starhop::platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Bounds image sides and frame coordinates alike, so the sum of an offset and a size is at most
// 32768 and fits an int.
constexpr int kMaxImageSide = 16384;
constexpr std::uintmax_t kMaxMetaBytes = 4u << 20;

// Accepts whole JSON numbers from 0 to kMaxImageSide; 32.0 is refused because it parses as a
// float. On failure out keeps its value.
bool read_int(const json& j, const char* key, int& out) {
    if (!j.contains(key) || !j[key].is_number_integer()) return false;
    long long v = j[key].get<long long>();
    if (v < 0 || v > kMaxImageSide) return false;
    out = static_cast<int>(v);
    return true;
}

bool read_pivot(const json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

}  // namespace

// Needs only the first 24 bytes: an 8-byte signature, a 4-byte chunk length, the type IHDR at
// offset 12, then width at 16 and height at 20. w and h are written only on success.
bool read_png_size(const std::string& path, int& w, int& h) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char b[24];
    bool ok = std::fread(b, 1, sizeof b, f) == sizeof b;
    std::fclose(f);
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!ok || std::memcmp(b, sig, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
    // PNG integers are big-endian: bytes 00 00 01 00 give 256.
    auto be = [&](int i) {
        return (static_cast<uint32_t>(b[i]) << 24) | (static_cast<uint32_t>(b[i + 1]) << 16) |
               (static_cast<uint32_t>(b[i + 2]) << 8) | b[i + 3];
    };
    uint32_t pw = be(16), ph = be(20);
    // Checked while still unsigned, so a huge value cannot turn negative in the casts below.
    if (pw == 0 || ph == 0 || pw > kMaxImageSide || ph > kMaxImageSide) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

AssetLibrary::AssetLibrary(std::string content_root) : root_(std::move(content_root)) {}

// Both caches go together, since sprites hold copies of sheet data and would otherwise stay stale.
// References returned earlier by sprite() or sheet() dangle after this.
void AssetLibrary::clear() {
    sprites_.clear();
    sheets_.clear();
}

void AssetLibrary::report(const std::string& text) {
    if (reporter_) reporter_(text);
}

bool AssetLibrary::safe_sheet_name(std::string_view name) {
    if (name.empty() || name.size() > 256) return false;
    size_t start = 0;
    // The bound includes name.size() so that a trailing slash is caught: for "ui/", start becomes
    // 3, the last part is empty and the name is refused.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string_view part =
            name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == '.';
            if (!ok) return false;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

// Builds the path without checking that the file exists.
std::string AssetLibrary::image_path(const std::string& sheet) const {
    if (!safe_sheet_name(sheet)) return {};
    return (fs::path(root_) / "art" / (sheet + ".png")).string();
}

std::string AssetLibrary::font_path() const {
    std::error_code ec;
    fs::path own = fs::path(root_) / "fonts" / "default.ttf";
    // The error_code overload does not throw; a path that cannot be examined counts as absent and
    // the search moves on. An empty result means no font was found.
    if (fs::exists(own, ec)) return own.string();
    for (const char* p :
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf",
          "/usr/share/fonts/TTF/DejaVuSans.ttf", "/usr/local/share/fonts/DejaVuSans.ttf"}) {
        if (fs::exists(p, ec)) return p;
    }
    return {};
}

const AssetLibrary::Sheet& AssetLibrary::sheet(const std::string& name) {
    auto it = sheets_.find(name);
    if (it != sheets_.end()) return it->second;
    // The entry is stored before any check, so each early return below leaves a cached default
    // sheet and the disk is not tried again. References to unordered_map elements survive later
    // insertions.
    Sheet& s = sheets_[name];
    if (!safe_sheet_name(name)) return s;
    fs::path base = fs::path(root_) / "art" / name;
    std::error_code ec;
    std::string png = base.string() + ".png";
    if (fs::exists(png, ec)) {
        s.image = read_png_size(png, s.w, s.h);
        if (!s.image) report(png + ": not a PNG image the game can read");
    }
    std::string meta_path = base.string() + ".json";
    if (!fs::exists(meta_path, ec)) return s;
    // The size is checked before the whole file is read into memory.
    std::uintmax_t bytes = fs::file_size(meta_path, ec);
    if (ec || bytes > kMaxMetaBytes) {
        report(meta_path + ": missing or too large");
        return s;
    }
    std::ifstream in(meta_path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions turned off, a syntax error yields a discarded value, tested next.
    json j = json::parse(ss.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        report(meta_path +
               ": not valid JSON (expected {\"version\": 1, \"pixels_per_unit\": N, \"frames\": {...}})");
        return s;
    }
    s.meta = true;
    // Another version is reported, but reading continues.
    if (!j.contains("version") || j["version"] != 1) report(meta_path + ": version: expected 1");
    if (j.contains("pixels_per_unit")) {
        const json& p = j["pixels_per_unit"];
        if (p.is_number() && p.get<float>() > 0 && std::isfinite(p.get<float>()))
            s.ppu = p.get<float>();
        else
            report(meta_path + ": pixels_per_unit: expected a number above 0");
    }
    if (j.contains("pivot") && !read_pivot(j["pivot"], s.pivot))
        report(meta_path + ": pivot: expected [x, y]");
    if (j.contains("frames")) {
        const json& frames = j["frames"];
        if (!frames.is_object()) {
            report(meta_path + ": frames: expected an object of named frames");
        } else {
            for (const auto& [fname, f] : frames.items()) {
                // A frame without its own pivot is centred; it does not inherit the sheet's pivot.
                Frame fr{0, 0, 0, 0, {0.5f, 0.5f}};
                std::string where = meta_path + ": frames." + fname;
                if (!f.is_object() || !read_int(f, "x", fr.x) || !read_int(f, "y", fr.y) ||
                    !read_int(f, "w", fr.w) || !read_int(f, "h", fr.h) || fr.w == 0 || fr.h == 0) {
                    report(where +
                           ": expected {\"x\", \"y\", \"w\", \"h\"} as whole pixels (w and h above 0)");
                    continue;
                }
                if (f.contains("pivot") && !read_pivot(f["pivot"], fr.pivot)) {
                    report(where + ".pivot: expected [x, y]");
                    continue;
                }
                // Touching the edge is allowed: x 32 with w 32 fits a 64-pixel image, x 33 does
                // not. Without an image there is nothing to compare with, and sprite() ignores
                // such frames.
                if (s.image && (fr.x + fr.w > s.w || fr.y + fr.h > s.h)) {
                    report(where + ": the rectangle reaches outside the " + std::to_string(s.w) + "x" +
                           std::to_string(s.h) + " image");
                    continue;
                }
                s.frames[fname] = fr;
            }
        }
    }
    return s;
}

// Tries the name as sheet plus frame first, then as a whole image, so a frame wins over an image
// of the same name.
const SpriteInfo& AssetLibrary::sprite(const std::string& name) {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    SpriteInfo info;
    // The last slash splits the name: "ui/buttons/play" gives sheet "ui/buttons" and frame "play".
    // A leading or trailing slash leaves one side empty and skips this step.
    size_t slash = name.rfind('/');
    bool resolved = false;
    if (slash != std::string::npos && slash > 0 && slash + 1 < name.size()) {
        std::string sheet_name = name.substr(0, slash);
        const Sheet& s = sheet(sheet_name);
        auto f = s.frames.find(name.substr(slash + 1));
        if (s.image && f != s.frames.end()) {
            info.found = true;
            info.sheet = sheet_name;
            info.x = f->second.x;
            info.y = f->second.y;
            info.w = f->second.w;
            info.h = f->second.h;
            info.image_w = s.w;
            info.image_h = s.h;
            info.pivot = f->second.pivot;
            info.pixels_per_unit = s.ppu;
            resolved = true;
        }
    }
    if (!resolved) {
        const Sheet& s = sheet(name);
        if (s.image) {
            info.found = true;
            info.sheet = name;
            // x and y stay 0, so the rectangle covers the whole image.
            info.w = info.image_w = s.w;
            info.h = info.image_h = s.h;
            info.pivot = s.pivot;
            info.pixels_per_unit = s.ppu;
        } else if (!name.empty()) {
            report("sprite '" + name + "': no such sheet frame or image under " + root_ +
                   "/art (drawn as a magenta box)");
        }
    }
    return sprites_.emplace(name, std::move(info)).first->second;
}

}  // namespace starhop::platform
