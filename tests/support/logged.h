// The one meaning of "logged" in the tests: how many times exactly this line was logged, in an
// engine's kept lines or in the "log" of a headless dump. Lines that merely contain or start with a
// text are asked for by name (`logged_starting`).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace starhop::test {

inline int logged(const std::vector<std::string>& lines, std::string_view line) {
    int n = 0;
    for (const std::string& l : lines)
        n += l == line;
    return n;
}

inline int logged(const nlohmann::json& dump, std::string_view line) {
    int n = 0;
    if (!dump.is_object() || !dump.contains("log")) return 0;
    for (const auto& l : dump["log"])
        n += l.is_string() && l.get<std::string>() == line;
    return n;
}

// The lines that start with `prefix`, in the order they were logged.
inline std::vector<std::string> logged_starting(const std::vector<std::string>& lines,
                                                std::string_view prefix) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

}  // namespace starhop::test
