// Keys typed the way a player types them: each pressed for one frame and released the next.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/engine.h"

namespace starhop::test {

// "down", "shift+tab", "enter" ...: key names as the input script has them, a frame down and a
// frame up each.
inline void type_keys(platform::Engine& engine, const std::string& keys) {
    std::istringstream words(keys);
    for (std::string w; words >> w;) {
        bool shift = w.rfind("shift+", 0) == 0;
        platform::Key k;
        ASSERT_TRUE(platform::parse_key(shift ? w.substr(6) : w, k)) << w;
        platform::Input& in = engine.input();
        if (shift) in.set_key(platform::Key::LShift, true);
        in.set_key(k, true);
        engine.run_frame();
        in.set_key(k, false);
        in.set_key(platform::Key::LShift, false);
        engine.run_frame();
    }
}

}  // namespace starhop::test
