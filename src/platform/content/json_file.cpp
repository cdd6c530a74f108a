/*
 * Loads JSON text in guarded steps and turns failures into messages that a person editing the file
 * can act on. Text is read under a byte cap, then scanned once for nesting depth and number size,
 * and only then handed to the nlohmann parser. The checked readers come last, when a caller takes
 * a number out of the parsed value. Results travel through out-parameters beside a bool, and the
 * number readers write theirs only on success.
 */
#include "platform/content/json_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

namespace starhop::platform {

using nlohmann::json;

bool read_capped_file(const std::string& path, std::uintmax_t max_bytes, std::string& out,
                      std::string& error) {
    // The deleter closes the file on every return below, and is not called when the open failed.
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) {
        error = "cannot be opened";
        return false;
    }
    out.clear();
    char buf[1 << 16];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) {
        // Tested before the append, so `out` never grows past the cap; a file of exactly max_bytes
        // passes.
        if (out.size() + n > max_bytes) {
            out.clear();
            error = "larger than " + std::to_string(max_bytes) + " bytes";
            return false;
        }
        out.append(buf, n);
    }
    // fread returns 0 both at the end and on an error; only ferror tells them apart.
    if (std::ferror(f.get())) {
        out.clear();
        error = "unreadable (a folder?)";
        return false;
    }
    return true;
}

std::string text_position(std::string_view text, size_t offset) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

std::string clip(std::string_view s, size_t max) {
    if (s.size() <= max) return std::string(s);
    // Never cut inside a UTF-8 sequence.
    size_t cut = max;
    // With max 3, "abé" is four bytes and the cut lands inside the é; it steps back to 2 and gives
    // "ab...".
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xc0) == 0x80)
        --cut;
    return std::string(s.substr(0, cut)) + "...";
}

// With the default of 80, a list of more than 40 items or an object of more than 20 keys is given
// as a count.
std::string clip_json(const json& j, size_t max) {
    // Containers are summarised before dumping, so a huge value is never turned into text whole.
    if (j.is_array() && j.size() > max / 2) return "[... " + std::to_string(j.size()) + " items]";
    if (j.is_object() && j.size() > max / 4) return "{... " + std::to_string(j.size()) + " keys}";
    // Invalid UTF-8 is replaced, because dump would otherwise throw while an error is being
    // worded.
    return clip(j.dump(-1, ' ', false, json::error_handler_t::replace), max);
}

namespace {

// One pass over the text before the real parse: depth and number ranges, with positions.
bool prescan(std::string_view text, int max_depth, size_t& at, std::string& what) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            // Strings are skipped whole, so brackets and digits inside them do not count. An
            // escape skips the next byte, which keeps \" from ending the string.
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
            }
        } else if (c == '{' || c == '[') {
            if (++depth > max_depth) {
                at = i;
                what = "nested deeper than " + std::to_string(max_depth) + " levels";
                return false;
            }
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i + 1;
            bool negative_exponent = false;
            while (end < text.size()) {
                char d = text[end];
                if ((d == '-' || d == '+') && (text[end - 1] == 'e' || text[end - 1] == 'E')) {
                    // from_chars reports overflow and underflow with the same code. The exponent's
                    // sign separates them: 1e400 is refused, 1e-400 is let through.
                    negative_exponent = d == '-';
                } else if (!(d >= '0' && d <= '9') && d != '.' && d != 'e' && d != 'E') {
                    break;
                }
                ++end;
            }
            double v = 0;
            auto r = std::from_chars(text.data() + i, text.data() + end, v);
            bool too_big = (r.ec == std::errc::result_out_of_range && !negative_exponent) ||
                           (r.ec == std::errc() && (!std::isfinite(v) || std::fabs(v) > kMaxJsonNumber));
            if (too_big) {
                at = i;
                what = "the number " + clip(text.substr(i, end - i), 40) +
                       " is out of range (numbers here are at most 4294967295 in size)";
                return false;
            }
            // The loop's own ++i then lands on the first byte after the number.
            i = end - 1;
        }
    }
    return true;
}

}  // namespace

bool parse_json_text(std::string_view text, json& out, std::string& where, std::string& what, int max_depth) {
    size_t at = 0;
    if (!prescan(text, max_depth, at, what)) {
        where = text_position(text, at);
        return false;
    }
    // `out` is assigned only when the parse succeeds. parse_error derives from json::exception, so
    // its handler must come first or the position would be lost.
    try {
        out = json::parse(text);
    } catch (const json::parse_error& e) {
        // The byte nlohmann reports is one past the offending character.
        where = text_position(text, e.byte > 0 ? e.byte - 1 : 0);
        std::string m = e.what();
        // Drop the library's own prefix and position; ours says it in the file's terms.
        if (size_t colon = m.find(": ");
            colon != std::string::npos && m.find("parse error") != std::string::npos)
            m = m.substr(colon + 2);
        what = "not valid JSON: " + clip(m, 160);
        return false;
    } catch (const json::exception& e) {
        where = "file";
        what = std::string("not valid JSON: ") + clip(e.what(), 160);
        return false;
    }
    return true;
}

}  // namespace starhop::platform

namespace starhop::platform {

bool number_in(const json& j, double lo, double hi, double& out) {
    if (!j.is_number()) return false;
    double v = j.get<double>();
    // NaN compares false with both bounds, so it needs the separate finite test.
    if (!std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool integer_in(const json& j, int64_t lo, int64_t hi, int64_t& out) {
    // is_number_integer is also true for unsigned values, so these go first; above INT64_MAX the
    // signed read would wrap.
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX) || static_cast<int64_t>(u) < lo ||
            static_cast<int64_t>(u) > hi)
            return false;
        out = static_cast<int64_t>(u);
        return true;
    }
    if (j.is_number_integer()) {
        int64_t v = j.get<int64_t>();
        if (v < lo || v > hi) return false;
        out = v;
        return true;
    }
    if (j.is_number_float()) {
        // 3.0 counts as 3; the range test comes before any conversion.
        double d = j.get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(lo) ||
            d > static_cast<double>(hi))
            return false;
        out = static_cast<int64_t>(d);
        return true;
    }
    return false;
}

}  // namespace starhop::platform

namespace starhop::platform {

// Ten significant digits print 4294967295 in full, and the longest result fits the buffer.
std::string format_number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

}  // namespace starhop::platform
