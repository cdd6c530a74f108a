// Failures are values with a message: the engine never throws into game code.
#pragma once

#include <string>
#include <utility>

namespace starhop::platform {

class Status {
  public:
    Status() = default;
    static Status ok() { return {}; }
    static Status error(std::string message) {
        Status s;
        s.ok_ = false;
        s.message_ = std::move(message);
        return s;
    }
    bool is_ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& message() const { return message_; }

  private:
    bool ok_ = true;
    std::string message_;
};

}  // namespace starhop::platform
