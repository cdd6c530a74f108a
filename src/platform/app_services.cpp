/*
 * Holds what the game knows about its device and opens web pages on its behalf. An address passes
 * through is_web_address, is added to the opened list, and only then, if launching is on, goes to
 * xdg-open in a child process. The platform helpers convert between the enum and its text form.
 */
#include "platform/app_services.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

extern char** environ;

namespace starhop::platform {

const char* platform_name(Platform p) {
    switch (p) {
        case Platform::Android:
            return "android";
        case Platform::IPhone:
            return "ios";
        case Platform::Desktop:
            return "desktop";
    }
    // Reached only by a value outside the enum; it matches the default platform of AppServices.
    return "android";
}

// Leaves out untouched when the text is unknown. "iphone" is accepted as well, though
// platform_name gives "ios" back.
bool parse_platform(const std::string& text, Platform& out) {
    std::string t = text;
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    if (t == "android")
        out = Platform::Android;
    else if (t == "ios" || t == "iphone")
        out = Platform::IPhone;
    else if (t == "desktop")
        out = Platform::Desktop;
    else
        return false;
    return true;
}

bool AppServices::is_web_address(const std::string& url) {
    auto starts = [&](const char* p) {
        size_t n = std::char_traits<char>::length(p);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        }
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    // No control characters or spaces: the address goes to another program as one argument.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

bool AppServices::open_url(const std::string& url) {
    if (!is_web_address(url)) return false;
    // Recorded before the launch test, so the list also holds addresses that were never launched
    // or whose opener failed to start.
    opened_urls_.push_back(url);
    if (!launch_browser_) return true;
    pid_t pid = 0;
    char opener[] = "xdg-open";
    // argv needs writable strings, hence the local copies of the program name and the address.
    std::string arg = url;
    char* argv[] = {opener, arg.data(), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // Reap the opener when it exits so no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace starhop::platform
