// The level routes: input scripts under tests/scenarios/routes/<scene>.txt that play a level from
// its first frame to the finish star (docs/levels.md has the format), read and reshaped for tests
// that play them inside a longer run.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/headless.h"

namespace starhop::test {

inline std::filesystem::path route_path(const std::string& scene) {
    return std::filesystem::path(STARHOP_TEST_FIXTURES).parent_path() / "scenarios" / "routes" /
           (scene + ".txt");
}

// The route's text; a failure (and "") when there is none.
inline std::string read_route(const std::string& scene) {
    std::filesystem::path p = route_path(scene);
    if (!std::filesystem::exists(p)) {
        ADD_FAILURE() << "no route " << p;
        return "";
    }
    return read_file(p);
}

// The routes of the boss sandboxes, under tests/scenarios/boss_routes/<name>.txt (no row of the level
// table: they are not levels of a world).
inline std::string read_boss_route(const std::string& name) {
    std::filesystem::path p = route_path(name).parent_path().parent_path() / "boss_routes" / (name + ".txt");
    if (!std::filesystem::exists(p)) {
        ADD_FAILURE() << "no route " << p;
        return "";
    }
    return read_file(p);
}

// One event of a route: its frame, the verb and what follows it (comments dropped).
struct RouteEvent {
    int frame = 0;
    std::string verb;
    std::string arg;
};

inline std::vector<RouteEvent> route_events(const std::string& text) {
    std::vector<RouteEvent> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        RouteEvent e;
        if (!(words >> e.frame >> e.verb)) continue;
        std::getline(words >> std::ws, e.arg);
        while (!e.arg.empty() && e.arg.back() == ' ')
            e.arg.pop_back();
        out.push_back(e);
    }
    return out;
}

// The route as a script whose frames start at `start` instead of 0, to play it after the menus.
inline std::string route_from(const std::string& text, int start) {
    std::string out;
    for (const RouteEvent& e : route_events(text))
        out += std::to_string(e.frame + start) + " " + e.verb + (e.arg.empty() ? "" : " " + e.arg) + "\n";
    return out;
}

}  // namespace starhop::test
