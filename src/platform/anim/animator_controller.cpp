/*
 * Turns an animation controller's JSON file into an AnimatorController whose transitions and
 * conditions refer to states and parameters by index. find_animator_controller resolves a name to
 * a path and answers from a cache while the file is unchanged; otherwise load_animator_controller
 * runs parse_controller behind an exception guard. Parser fills the controller in a fixed order,
 * parameters, then states, then transitions, because later sections look up names stored by
 * earlier ones. Problems are added to the LoadReport and parsing goes on, so one load can list
 * many of them. A controller is handed out only if its own parsing added no error.
 */
#include "platform/anim/animator_controller.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/content/json_file.h"
#include "platform/content/scene_loader.h"

namespace starhop::platform {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Frames of one state: a few hundred at most in any animation.
constexpr size_t kMaxFrames = 4096;

}  // namespace

// Listed frames decide the count; otherwise it comes from length and rate. Parser::events uses it
// as the highest frame number an event may name, so it has to agree with how the state is timed.
int AnimState::frame_count() const {
    if (!frames.empty()) return static_cast<int>(frames.size());
    // The small subtraction keeps a product that rounding left just above a whole number from
    // gaining a frame: 0.5 s at 12 per second gives 6, and 6.00001 still gives 6. A partial frame
    // counts as a whole one, so 6.5 becomes 7, and the result is at least 1.
    return std::max(1, static_cast<int>(std::ceil(length * frame_rate - 1e-4f)));
}

// Exact, case-sensitive match that returns the first hit, or -1. The index stays valid only while
// the order of states is unchanged, since transitions and default_state store it.
int AnimatorController::find_state(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == n) return static_cast<int>(i);
    }
    return -1;
}

// Same contract as find_state: first exact match or -1. Conditions keep the returned index, so
// parameters must not be reordered after transitions are parsed.
int AnimatorController::find_parameter(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == n) return static_cast<int>(i);
    }
    return -1;
}

// Expands the first brace range and keeps the text around it: "hero/walk_{0..3}" has head
// "hero/walk_", a = 0, b = 3 and an empty tail. On a bad range it sets error and returns an empty
// list; on success error is left untouched, so callers pass in an empty string and test it
// afterwards.
std::vector<std::string> expand_frame_pattern(const std::string& pattern, std::string& error) {
    size_t open = pattern.find('{');
    // Without a brace the text is a single plain name and comes back unchanged.
    if (open == std::string::npos) return {pattern};
    size_t close = pattern.find('}', open);
    size_t dots = pattern.find("..", open);
    if (close == std::string::npos || dots == std::string::npos || dots > close) {
        error = "'" + pattern + "': expected a range like walk_{0..3}";
        return {};
    }
    // Whole numbers of at most six digits, so the count below cannot overflow.
    auto read = [&](size_t from, size_t to, int& out) {
        const char* first = pattern.data() + from;
        const char* last = pattern.data() + to;
        auto r = std::from_chars(first, last, out);
        // Demanding that the parse end exactly at last refuses leftovers, so "{0..3x}" and "{0..}"
        // fail rather than being read in part.
        return r.ec == std::errc() && r.ptr == last && out >= -999999 && out <= 999999;
    };
    int a = 0, b = 0;
    if (!read(open + 1, dots, a) || !read(dots + 2, close, b)) {
        error = "'" + clip(pattern) + "': expected a range like walk_{0..3}";
        return {};
    }
    // Both ends are included, so a difference of 1000 makes 1001 names. The check comes before the
    // loop to bound what one short pattern can allocate.
    if (std::abs(b - a) > 1000) {
        error = "'" + clip(pattern) + "': range too long (at most 1001 frames)";
        return {};
    }
    std::vector<std::string> out;
    std::string head = pattern.substr(0, open), tail = pattern.substr(close + 1);
    // The end test sits after the push, so b itself is included and a == b gives one name. A range
    // may run backwards: {3..0} gives 3, 2, 1, 0. Numbers are written without padding, so {00..03}
    // also gives 0 to 3.
    for (int i = a;; i += (b >= a ? 1 : -1)) {
        out.push_back(head + std::to_string(i) + tail);
        if (i == b) break;
    }
    return out;
}

namespace {

const char* type_name(AnimParamType t) {
    switch (t) {
        case AnimParamType::Bool:
            return "bool";
        case AnimParamType::Int:
            return "int";
        case AnimParamType::Float:
            return "float";
        case AnimParamType::Trigger:
            return "trigger";
    }
    return "?";
}

// Leaves t unchanged when the word is unknown, and matches lower case only. The accepted words
// mirror those of type_name, so a new type needs adding to both.
bool parse_type(const std::string& s, AnimParamType& t) {
    if (s == "bool") {
        t = AnimParamType::Bool;
    } else if (s == "int") {
        t = AnimParamType::Int;
    } else if (s == "float") {
        t = AnimParamType::Float;
    } else if (s == "trigger") {
        t = AnimParamType::Trigger;
    } else {
        return false;
    }
    return true;
}

// A sprite name is "<sheet>/<frame>" or "<sheet>", the sheet possibly in a sub-folder of art/:
// parts of letters, digits, '_', '-' and '.', none empty, "." or "..", so it never names a path
// outside the art folder.
bool valid_sprite_name(const std::string& s) {
    if (s.empty()) return false;
    size_t start = 0;
    // Checks one part per round: "hero/idle_0" is tested as "hero", then "idle_0". After a
    // trailing slash, start equals the length, substr gives an empty part and the name is refused.
    // Braces are not in the allowed set, so a second range left in the tail of an expanded pattern
    // is caught here.
    while (true) {
        size_t slash = s.find('/', start);
        std::string part = s.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == '.';
            if (!ok) return false;
        }
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    size_t b = s.find_last_not_of(" \t");
    // If a is npos the text is empty or all blanks, and b is npos too, so the subtraction must not
    // be reached.
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Holds references to the path, the report and the controller, so all three must outlive it. Its
// methods report a problem and carry on with defaults or skip the entry; they do not signal
// failure to parse_controller, which compares error counts instead.
class Parser {
  public:
    Parser(const std::string& path, LoadReport& report, AnimatorController& c)
        : path_(path), report_(report), c_(c) {}

    void error(const std::string& where, const std::string& what) { report_.error(path_, where, what); }

    // Reports keys outside the allowed list so that a misspelt optional key does not silently fall
    // back to its default. "comment" is accepted in every object checked here. A new key must be
    // added to the list passed by the method that reads it.
    void keys(const json& j, const std::string& where, std::initializer_list<const char*> allowed) {
        for (const auto& [k, v] : j.items()) {
            bool ok = k == "comment";
            for (const char* a : allowed)
                ok = ok || k == a;
            if (!ok) error(where, "unknown key '" + k + "'");
        }
    }

    // Rates, lengths, speeds and exit times: far beyond any animation, so frame counts stay small.
    bool number(const json& j, const char* key, const std::string& where, float& out, double lo = -1000,
                double hi = 1000) {
        // A const json may not be indexed with a missing key, so contains has to come first. False
        // means either absent or reported as bad; in both cases out keeps the default the caller
        // put there.
        if (!j.contains(key)) return false;
        double v = 0;
        if (!number_in(j[key], lo, hi, v)) {
            error(where, std::string("'") + key + "': expected a number in " + format_number(lo) + ".." +
                             format_number(hi) + ", got " + clip_json(j[key]));
            return false;
        }
        out = static_cast<float>(v);
        return true;
    }

    void parameters(const json& j) {
        if (!j.is_object()) {
            error("parameters", "expected {\"name\": \"bool\" | \"int\" | \"float\" | \"trigger\", ...}");
            return;
        }
        // nlohmann's default object type iterates keys in sorted order, so parameter indices
        // follow the names alphabetically and not the order in the file.
        for (const auto& [name, v] : j.items()) {
            AnimParam p;
            p.name = name;
            std::string where = "parameter '" + name + "'";
            // Lets the short form ("isWalk": "bool") and the long form ({"type": "bool", ...})
            // share the type check below: the pointer is either the value itself or its "type"
            // member.
            const json* type = &v;
            if (v.is_object()) {
                keys(v, where, {"type", "default"});
                if (!v.contains("type")) {
                    error(where, "expected a \"type\"");
                    continue;
                }
                type = &v["type"];
            }
            if (!type->is_string() || !parse_type(type->get<std::string>(), p.type)) {
                error(where, "expected the type \"bool\", \"int\", \"float\" or \"trigger\", got " +
                                 clip_json(*type));
                continue;
            }
            // Only the long form can carry a default; otherwise default_value stays 0. The JSON
            // type must suit the parameter's type, so 1 is not accepted for a bool.
            if (v.is_object() && v.contains("default")) {
                const json& d = v["default"];
                bool ok = false;
                switch (p.type) {
                    case AnimParamType::Bool:
                    case AnimParamType::Trigger:
                        ok = d.is_boolean();
                        if (ok) p.default_value = d.get<bool>() ? 1.0f : 0.0f;
                        break;
                    case AnimParamType::Int: {
                        int64_t i = 0;
                        ok = integer_in(d, -1000000, 1000000, i);
                        // Whole numbers up to a million are exactly representable in a float, so
                        // storing an int parameter's default this way loses nothing.
                        if (ok) p.default_value = static_cast<float>(i);
                        break;
                    }
                    case AnimParamType::Float: {
                        double v = 0;
                        ok = number_in(d, -1e6, 1e6, v);
                        if (ok) p.default_value = static_cast<float>(v);
                        break;
                    }
                }
                if (!ok)
                    error(where, std::string("'default': expected a ") + type_name(p.type) + ", got " +
                                     clip_json(d));
            }
            // Added even when its default was bad, so conditions naming this parameter do not
            // produce misleading "no parameter" errors on top.
            c_.parameters.push_back(p);
        }
    }

    // Each state starts from the controller-wide frame_rate, which its own "frame_rate" may
    // replace. Frames must be read before the length is settled, and the length before events are
    // checked.
    void states(const json& j, float frame_rate) {
        if (!j.is_array() || j.empty()) {
            error("states", "expected a list of states");
            return;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            const json& s = j[i];
            std::string where = "states[" + std::to_string(i) + "]";
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
                error(where, "expected {\"name\": ..., \"frames\": [...]}");
                continue;
            }
            AnimState st;
            st.name = s["name"].get<std::string>();
            where += " '" + st.name + "'";
            keys(s, where,
                 {"name", "frames", "frame_rate", "loop", "speed", "speed_parameter", "length", "events"});
            // Runs before this state is appended, so it can only match an earlier one. Names must
            // be unique because transitions are resolved by name.
            if (c_.find_state(st.name) >= 0) error(where, "a second state with this name");
            st.frame_rate = frame_rate;
            number(s, "frame_rate", where, st.frame_rate, 0, 1000);
            // The range given to number includes 0, so zero has to be refused separately; a rate
            // of 0 would have no usable frame length.
            if (!(st.frame_rate > 0)) error(where, "'frame_rate': expected a number above 0");
            if (s.contains("loop")) {
                if (s["loop"].is_boolean())
                    st.loop = s["loop"].get<bool>();
                else
                    error(where, "'loop': expected true or false");
            }
            number(s, "speed", where, st.speed);
            if (s.contains("speed_parameter")) {
                if (s["speed_parameter"].is_string())
                    st.speed_parameter = s["speed_parameter"].get<std::string>();
                else
                    error(where, "'speed_parameter': expected a parameter name");
            }
            if (s.contains("frames")) {
                const json& f = s["frames"];
                if (!f.is_array()) {
                    error(where, "'frames': expected a list of sprite names");
                } else {
                    for (const json& name : f) {
                        if (!name.is_string()) {
                            error(where, "'frames': expected sprite names, got " + clip_json(name));
                            continue;
                        }
                        if (st.frames.size() > kMaxFrames) {
                            error(where, "'frames': more than " + std::to_string(kMaxFrames) + " frames");
                            break;
                        }
                        // Fresh for each entry, because expand_frame_pattern writes to it only on
                        // failure and an old message would be reported again.
                        std::string err;
                        for (std::string& n : expand_frame_pattern(name.get<std::string>(), err)) {
                            if (!valid_sprite_name(n))
                                error(where, "'frames': '" + n + "' is not a sprite name (\"sheet/frame\")");
                            // A badly named frame is still stored after its error, so the frame
                            // count stays as written and event numbers are not reported as out of
                            // range because of it.
                            st.frames.push_back(std::move(n));
                        }
                        if (!err.empty()) error(where, "'frames': " + err);
                    }
                }
            }
            float length = 0;
            if (number(s, "length", where, length, 0, 3600)) {
                if (!st.frames.empty())
                    error(where, "'length' is for states without frames (the frames give the length)");
                else if (!(length > 0))
                    error(where, "'length': expected seconds above 0");
                st.length = length;
            }
            if (st.frames.empty() && !(st.length > 0)) {
                if (!s.contains("length")) error(where, "expected \"frames\" (or a \"length\" in seconds)");
                st.length = 1;
            }
            // For states with frames the length is derived: 4 frames at 12 per second last 0.333
            // s. The rate test avoids dividing by a zero that was reported above.
            if (!st.frames.empty() && st.frame_rate > 0)
                st.length = static_cast<float>(st.frames.size()) / st.frame_rate;
            // Must come after frames, frame_rate and length are final, since events calls
            // st.frame_count().
            if (s.contains("events")) events(s["events"], where, st);
            c_.states.push_back(std::move(st));
        }
    }

    void events(const json& j, const std::string& where, AnimState& st) {
        if (!j.is_array()) {
            error(where, "'events': expected a list of {\"frame\": n, \"method\": \"name\"}");
            return;
        }
        // Taken once, as nothing in the loop changes the frames or the length. A state with 4
        // frames accepts events at 0 to 4, where 4 means its end, and refuses 5.
        const int count = st.frame_count();
        for (size_t i = 0; i < j.size(); ++i) {
            const json& e = j[i];
            std::string w = where + " events[" + std::to_string(i) + "]";
            if (!e.is_object() || !e.contains("method") || !e["method"].is_string() ||
                e["method"].get<std::string>().empty()) {
                error(w, "expected {\"frame\": n, \"method\": \"name\"}");
                continue;
            }
            keys(e, w, {"frame", "method", "arg"});
            AnimEvent ev;
            ev.method = Name(e["method"].get<std::string>());
            int64_t frame = -1;
            // The 32-bit range makes the cast to int below lossless; the tighter test against
            // count follows it and can then print the number given.
            if (!e.contains("frame") || !integer_in(e["frame"], INT32_MIN, INT32_MAX, frame)) {
                error(w, "'frame': expected a frame number");
                continue;
            }
            ev.frame = static_cast<int>(frame);
            if (ev.frame < 0 || ev.frame > count) {
                error(w, "'frame': expected 0.." + std::to_string(count) + " (" + std::to_string(count) +
                             " = the end of the state), got " + std::to_string(ev.frame));
                continue;
            }
            if (e.contains("arg")) {
                const json& a = e["arg"];
                // The order of these tests picks the type stored in arg: whole numbers are tried
                // before floats, so 3 stays an int while 0.5 becomes a float. A whole number too
                // big for 32 bits also exceeds the float range here, so it ends in the error
                // branch.
                if (a.is_boolean())
                    ev.arg = a.get<bool>();
                else if (int64_t i = 0; integer_in(a, INT32_MIN, INT32_MAX, i))
                    ev.arg = static_cast<int>(i);
                else if (double d = 0; number_in(a, -1e6, 1e6, d))
                    ev.arg = static_cast<float>(d);
                else if (a.is_string())
                    ev.arg = a.get<std::string>();
                else
                    error(w, "'arg': expected a number, true/false or text");
            }
            st.events.push_back(std::move(ev));
        }
    }

    // Turns text such as "velo_jump <= 0" into a parameter index, an operator and a value. Returns
    // false after reporting a problem; out may then be partly filled, so the caller must drop it.
    // Parameters must have been parsed already.
    bool condition(const std::string& text, const std::string& where, AnimCondition& out) {
        std::string s = trim(text);
        // Two-character operators must stay ahead of "<" and ">". The loop takes the first token
        // found in table order, so with "<" first, "velo_jump <= 0" would split into "velo_jump"
        // and "= 0" and fail as a number.
        static const std::pair<const char*, CompareOp> ops[] = {
            {"==", CompareOp::Equal},        {"!=", CompareOp::NotEqual}, {"<=", CompareOp::LessEqual},
            {">=", CompareOp::GreaterEqual}, {"<", CompareOp::Less},      {">", CompareOp::Greater},
        };
        std::string name = s, rhs;
        bool has_op = false;
        for (const auto& [tok, op] : ops) {
            size_t at = s.find(tok);
            if (at == std::string::npos) continue;
            name = trim(s.substr(0, at));
            rhs = trim(s.substr(at + std::string(tok).size()));
            out.op = op;
            has_op = true;
            break;
        }
        bool negate = false;
        // A leading "!" counts as negation only when no comparison was found, so "!isWalk" gives
        // IsFalse for isWalk, and blanks after the "!" are allowed.
        if (!has_op && !name.empty() && name[0] == '!') {
            negate = true;
            name = trim(name.substr(1));
        }
        int p = c_.find_parameter(name);
        if (p < 0) {
            error(where, "condition '" + text + "': no parameter '" + name + "'");
            return false;
        }
        out.param = p;
        AnimParamType t = c_.parameters[static_cast<size_t>(p)].type;
        bool boolish = t == AnimParamType::Bool || t == AnimParamType::Trigger;
        // A bare name works only for bools and triggers. Numbers need an explicit comparison, so
        // the message suggests one.
        if (!has_op) {
            if (!boolish) {
                error(where, "condition '" + text + "': '" + name + "' is " + type_name(t) +
                                 "; compare it (\"" + name + " > 0\")");
                return false;
            }
            if (negate && t == AnimParamType::Trigger) {
                error(where, "condition '" + text + "': a trigger cannot be negated");
                return false;
            }
            out.op = negate ? CompareOp::IsFalse : CompareOp::IsTrue;
            return true;
        }
        if (boolish) {
            // Comparisons with true or false are reduced to IsTrue or IsFalse: "isWalk != true"
            // starts with v = true, is flipped to false and becomes IsFalse. Triggers do not get
            // this form and fall through to the error.
            if (t == AnimParamType::Bool && (out.op == CompareOp::Equal || out.op == CompareOp::NotEqual) &&
                (rhs == "true" || rhs == "false")) {
                bool v = rhs == "true";
                if (out.op == CompareOp::NotEqual) v = !v;
                out.op = v ? CompareOp::IsTrue : CompareOp::IsFalse;
                return true;
            }
            error(where, "condition '" + text + "': a " + std::string(type_name(t)) +
                             " is tested by name (\"" + name + "\" or \"!" + name + "\")");
            return false;
        }
        double v = 0;
        auto r = std::from_chars(rhs.data(), rhs.data() + rhs.size(), v);
        // The whole right side must be one number. Writing the range test as a negated <= also
        // refuses "nan", for which every such comparison is false.
        if (r.ec != std::errc() || r.ptr != rhs.data() + rhs.size() || !(std::fabs(v) <= 1e6)) {
            error(where, "condition '" + clip(text) +
                             "': expected a number within -1000000..1000000 after the comparison");
            return false;
        }
        out.value = static_cast<float>(v);
        return true;
    }

    // Accepts one name or a list and returns state indices. "any" sets the flag and adds no index,
    // so that word cannot select a state that happens to have that name.
    std::vector<int> state_list(const json& j, const std::string& where, bool& any) {
        std::vector<int> out;
        any = false;
        auto one = [&](const json& s) {
            if (!s.is_string()) {
                error(where, "'from': expected a state name, a list of them or \"any\"");
                return;
            }
            std::string n = s.get<std::string>();
            if (n == "any") {
                any = true;
                return;
            }
            int i = c_.find_state(n);
            if (i < 0)
                error(where, "'from': no state '" + n + "'");
            else
                out.push_back(i);
        };
        if (j.is_array()) {
            for (const json& s : j)
                one(s);
        } else {
            one(j);
        }
        return out;
    }

    // Resolves state names to indices, so every state must already be in the controller.
    // Transitions that lack a usable "from" or "to" are skipped after their error; other problems
    // are reported and the entry is kept.
    void transitions(const json& j) {
        if (!j.is_array()) {
            error("transitions", "expected a list of transitions");
            return;
        }
        // Collected apart so the any-state group can be put first while each group keeps file
        // order: idle→walk, any→die, any→hit is stored as die, hit, walk.
        std::vector<AnimTransition> any_state, from_state;
        for (size_t i = 0; i < j.size(); ++i) {
            const json& t = j[i];
            std::string where = "transitions[" + std::to_string(i) + "]";
            if (!t.is_object()) {
                error(where, "expected {\"from\": ..., \"to\": ..., \"when\": [...]}");
                continue;
            }
            keys(t, where, {"from", "to", "when", "exit_time", "to_self"});
            AnimTransition tr;
            bool any = false;
            if (!t.contains("from")) {
                error(where, "expected \"from\" (a state, a list of states or \"any\")");
                continue;
            }
            tr.from = state_list(t["from"], where, any);
            // Mixing "any" with named states is contradictory, because an empty from list is what
            // marks a transition as any-state.
            if (any && !tr.from.empty()) error(where, "'from': \"any\" stands alone");
            if (!t.contains("to") || !t["to"].is_string()) {
                error(where, "expected \"to\": a state name");
                continue;
            }
            tr.to = c_.find_state(t["to"].get<std::string>());
            if (tr.to < 0) {
                error(where, "'to': no state '" + t["to"].get<std::string>() + "'");
                continue;
            }
            if (t.contains("when")) {
                const json& w = t["when"];
                if (!w.is_array()) {
                    error(where, "'when': expected a list of conditions");
                } else {
                    for (const json& c : w) {
                        AnimCondition cond;
                        if (!c.is_string())
                            error(where, "'when': expected conditions as text, got " + clip_json(c));
                        else if (condition(c.get<std::string>(), where, cond))
                            tr.when.push_back(cond);
                    }
                }
            }
            float exit = 0;
            if (number(t, "exit_time", where, exit)) {
                // number's default range lets negatives through, so they are refused here with a
                // message that fits exit times.
                if (exit < 0) error(where, "'exit_time': expected a normalized time of 0 or more");
                tr.exit_time = exit;
            }
            if (t.contains("to_self")) {
                if (t["to_self"].is_boolean())
                    tr.to_self = t["to_self"].get<bool>();
                else
                    error(where, "'to_self': expected true or false");
            }
            // Looks at the list in the file and not at tr.when, so a transition whose conditions
            // all failed to parse does not also get the "would fire at once" error.
            const bool has_when = t.contains("when") && t["when"].is_array() && !t["when"].empty();
            if (!has_when && !tr.exit_time)
                error(where, "expected \"when\" conditions or an \"exit_time\" (it would fire at once)");
            (any ? any_state : from_state).push_back(std::move(tr));
        }
        c_.transitions = std::move(any_state);
        for (auto& t : from_state)
            c_.transitions.push_back(std::move(t));
    }

  private:
    const std::string& path_;
    LoadReport& report_;
    AnimatorController& c_;
};

// Returns null on failure, with the reasons in report. A returned controller has at least one
// state and a valid default_state, since an empty list or an unknown default counts as an error.
std::shared_ptr<const AnimatorController> parse_controller(const std::string& path, LoadReport& report) {
    json j;
    if (!read_json_file(path, j, report)) return nullptr;
    // The report may already hold errors from other files, so success is judged by whether the
    // count grew from this point.
    size_t before = report.errors().size();
    auto c = std::make_shared<AnimatorController>();
    c->path = path;
    c->name = fs::path(path).stem().string();
    Parser p(path, report, *c);
    if (!j.is_object()) {
        p.error("controller", "expected {\"version\": 1, \"parameters\": {...}, \"states\": [...]}");
        return nullptr;
    }
    if (!j.contains("version") || j["version"] != 1) p.error("version", "expected 1");
    p.keys(j, "controller",
           {"version", "frame_rate", "parameters", "states", "transitions", "default_state"});
    float frame_rate = 12;
    p.number(j, "frame_rate", "controller", frame_rate, 0, 1000);
    if (!(frame_rate > 0)) p.error("frame_rate", "expected a number above 0");
    if (j.contains("parameters")) p.parameters(j["parameters"]);
    if (!j.contains("states"))
        p.error("states", "expected a list of states");
    else
        p.states(j["states"], frame_rate);
    // Checked once both sections are loaded. Bool and trigger parameters are refused because the
    // value is used as a multiplier for the speed.
    for (size_t i = 0; i < c->states.size(); ++i) {
        const auto& s = c->states[i];
        if (s.speed_parameter.empty()) continue;
        int pi = c->find_parameter(s.speed_parameter);
        if (pi < 0 || (c->parameters[static_cast<size_t>(pi)].type != AnimParamType::Float &&
                       c->parameters[static_cast<size_t>(pi)].type != AnimParamType::Int)) {
            p.error("states[" + std::to_string(i) + "] '" + s.name + "'",
                    "'speed_parameter': no float or int parameter '" + s.speed_parameter + "'");
        }
    }
    if (j.contains("transitions")) p.transitions(j["transitions"]);
    if (j.contains("default_state")) {
        const json& d = j["default_state"];
        // A value that is not a string is treated like an unknown name. Without the key,
        // default_state keeps its initial 0, the first state.
        c->default_state = d.is_string() ? c->find_state(d.get<std::string>()) : -1;
        if (c->default_state < 0) {
            p.error("default_state", "no state " + clip_json(d));
            c->default_state = 0;
        }
    }
    if (report.errors().size() != before) return nullptr;
    return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> load_animator_controller(const std::string& path,
                                                                   LoadReport& report) {
    // A value of an unexpected type that a check missed is one more reported problem, not a crash.
    try {
        return parse_controller(path, report);
    } catch (const std::exception& e) {
        report.error(path, "controller", std::string("unexpected content: ") + e.what());
        return nullptr;
    }
}

std::shared_ptr<const AnimatorController> find_animator_controller(const std::string& content_root,
                                                                   const std::string& name,
                                                                   LoadReport& report) {
    struct Entry {
        fs::file_time_type time;
        uintmax_t size = 0;
        std::shared_ptr<const AnimatorController> controller;
    };
    // Lives as long as the program and is keyed by the full path, so the same name under two
    // content roots gets two entries.
    static std::map<std::string, Entry> cache;
    // Tested before the path is built, because the name becomes a file name directly under anim/.
    // An empty name would otherwise ask for ".json".
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos) {
        report.error(content_root + "/anim", "controller '" + name + "'", "not a controller name");
        return nullptr;
    }
    std::string path = (fs::path(content_root) / "anim" / (name + ".json")).string();
    std::error_code ec;
    // The error_code overload does not throw, so a missing file turns into a reported error
    // instead of an exception.
    auto time = fs::last_write_time(path, ec);
    if (ec) {
        report.error(path, "file", "no controller '" + name + "'");
        return nullptr;
    }
    uintmax_t size = fs::file_size(path, ec);
    auto it = cache.find(path);
    // Both time and size must match, so an edit that keeps the timestamp but changes the size
    // still causes a new parse.
    if (it != cache.end() && it->second.time == time && it->second.size == size) return it->second.controller;
    auto c = load_animator_controller(path, report);
    // Failures are not stored, so a broken file is parsed and reported again on each call until it
    // is corrected. Replacing an entry does not disturb users of the old controller, who keep it
    // alive through their own shared_ptr.
    if (c) cache[path] = {time, size, c};
    return c;
}

}  // namespace starhop::platform
