// Reading the game's JSON files safely: a size cap on every read, a depth limit on nesting, one
// range for every number, and errors that name the line and column.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace starhop::platform {

// Content files (scenes, templates, maps, tile sets, controllers, atlases) stay far below this.
constexpr std::uintmax_t kMaxContentBytes = 8u << 20;
// JSON nesting: the deepest content file uses 14 levels.
constexpr int kMaxJsonDepth = 64;
// Every number in a JSON file: at most this in magnitude (Tiled's tile numbers carry their flip
// flags in the top bits of 32). Uses narrow it further where they are read.
constexpr double kMaxJsonNumber = 4294967295.0;
// What content values may be, where they are read: world positions and depths (units), scales.
constexpr double kMaxPosition = 1e6;
constexpr double kMaxScale = 1000;
// Error messages quote at most this many characters of what a file held.
constexpr size_t kMaxQuoted = 80;

// Reads a whole file of at most `max_bytes` (pipes and devices too, which report no size).
bool read_capped_file(const std::string& path, std::uintmax_t max_bytes, std::string& out,
                      std::string& error);

// Parses `text`. On failure `where` is "line L, column C" and `what` says what was wrong; nesting
// beyond `max_depth` and numbers beyond kMaxJsonNumber (or not finite) are failures too.
bool parse_json_text(std::string_view text, nlohmann::json& out, std::string& where, std::string& what,
                     int max_depth = kMaxJsonDepth);

// "line L, column C" of byte `offset` in `text` (both counted from 1).
std::string text_position(std::string_view text, size_t offset);

// `s` cut to `max` characters with "..." after, for quoting file content in a message.
std::string clip(std::string_view s, size_t max = kMaxQuoted);
// A JSON value as text for a message, cut the same way (never the whole of a large value).
std::string clip_json(const nlohmann::json& j, size_t max = kMaxQuoted);

}  // namespace starhop::platform

namespace starhop::platform {

// Range-checked reads: false when `j` is not a number within lo..hi (for integers, not a whole
// number within it), so no conversion can overflow.
bool number_in(const nlohmann::json& j, double lo, double hi, double& out);
bool integer_in(const nlohmann::json& j, int64_t lo, int64_t hi, int64_t& out);

}  // namespace starhop::platform

namespace starhop::platform {

// A number for a message: "1000000", "0.001", "1e+20".
std::string format_number(double v);

}  // namespace starhop::platform
