// Interned names: messages, methods, fields and tags are compared by id, not by string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace starhop::platform {

class Name {
  public:
    Name() = default;
    Name(std::string_view text);  // NOLINT(google-explicit-constructor): names are written as text
    Name(const char* text) : Name(std::string_view(text)) {}         // NOLINT
    Name(const std::string& text) : Name(std::string_view(text)) {}  // NOLINT

    uint32_t id() const { return id_; }
    const std::string& str() const;
    bool empty() const { return id_ == 0; }
    bool operator==(const Name& o) const { return id_ == o.id_; }
    bool operator<(const Name& o) const { return id_ < o.id_; }

  private:
    uint32_t id_ = 0;  // 0 is the empty name
};

}  // namespace starhop::platform

template <>
struct std::hash<starhop::platform::Name> {
    size_t operator()(const starhop::platform::Name& n) const noexcept { return n.id(); }
};
