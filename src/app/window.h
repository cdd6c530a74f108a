// The windowed game.
#pragma once

#include <string>

#include "app/options.h"

namespace starhop::app {

int run_window(const Options& o, const std::string& content);

}  // namespace starhop::app
