/*
 * Reads the arguments, answers help and version requests at once, and otherwise finds the content
 * folder and starts the headless or window run, whose result becomes the exit code.
 */
#include <iostream>

#include "app/options.h"
#include "app/runner.h"
#include "app/window.h"

#ifndef STARHOP_VERSION
#define STARHOP_VERSION "0.1.0"
#endif

int main(int argc, char** argv) {
    using namespace starhop::app;
    Options o;
    std::string error;
    if (!parse_options(argc, argv, o, error)) {
        std::cerr << "starhop: " << error << "\n";
        return kExitBadArguments;
    }
    if (o.help) {
        std::cout << usage();
        return kExitOk;
    }
    if (o.version) {
        std::cout << "starhop " << STARHOP_VERSION << "\n";
        return kExitOk;
    }
    // argc may be 0, which leaves no program path to pass.
    std::string content = find_content_root(o, argc > 0 ? argv[0] : nullptr);
    return o.headless ? run_headless(o, content) : run_window(o, content);
}
