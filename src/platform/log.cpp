/*
 * Writes each line to one stream at most and closes that stream only if it opened it itself, so
 * standard error stays open.
 */
#include "platform/log.h"

namespace starhop::platform {

Log::~Log() {
    if (file_ && owns_file_) std::fclose(file_);
}

bool Log::open(const std::string& path) {
    if (file_ && owns_file_) std::fclose(file_);
    file_ = nullptr;
    owns_file_ = false;
    if (path.empty()) return true;
    if (path == "-") {
        file_ = stderr;
        return true;
    }
    file_ = std::fopen(path.c_str(), "w");
    owns_file_ = file_ != nullptr;
    return file_ != nullptr;
}

void Log::line(const std::string& text) {
    if (keep_) lines_.push_back(text);
    if (file_) {
        std::fputs(text.c_str(), file_);
        std::fputc('\n', file_);
        // Flushed after each line, so a crash loses none of the lines already written.
        std::fflush(file_);
    }
}

}  // namespace starhop::platform
