// Debug log: one line per call, to a file, to standard error, or nowhere. Lines are also kept for
// the headless dump. The log never changes what the game does.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace starhop::platform {

class Log {
  public:
    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;
    ~Log();

    // Off by default. A file path, "-" for standard error.
    bool open(const std::string& path);
    void set_keep_lines(bool keep) { keep_ = keep; }
    void line(const std::string& text);
    const std::vector<std::string>& lines() const { return lines_; }
    void clear_kept() { lines_.clear(); }

  private:
    FILE* file_ = nullptr;
    bool owns_file_ = false;
    bool keep_ = false;
    std::vector<std::string> lines_;
};

}  // namespace starhop::platform
