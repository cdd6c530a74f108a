/*
 * Refuses a windowed run: both arguments are ignored and the caller gets an exit code.
 */
#include <iostream>

#include "app/runner.h"
#include "app/window.h"

namespace starhop::app {

int run_window(const Options&, const std::string&) {
    std::cerr << "starhop: this build has no window yet; run with --headless (see --help)\n";
    return kExitBadArguments;
}

}  // namespace starhop::app
