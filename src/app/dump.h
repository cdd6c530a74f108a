// The headless runner's JSON dump of the final state (format in docs/headless.md).
#pragma once

#include <string>

namespace starhop::platform {
class Engine;
}

namespace starhop::app {

std::string dump_state(platform::Engine& engine);
bool write_dump(platform::Engine& engine, const std::string& path, std::string& error);

}  // namespace starhop::app
