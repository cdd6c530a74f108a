#include "platform/name.h"

#include <deque>
#include <unordered_map>

namespace starhop::platform {

namespace {

struct NameTable {
    std::unordered_map<std::string_view, uint32_t> ids;
    std::deque<std::string> texts;  // deque: stable addresses for the string_view keys
    NameTable() { texts.emplace_back(); }
};

NameTable& table() {
    static NameTable t;  // function-local: safe for names defined at namespace scope in other files
    return t;
}

}  // namespace

Name::Name(std::string_view text) {
    if (text.empty()) return;
    NameTable& t = table();
    auto it = t.ids.find(text);
    if (it != t.ids.end()) {
        id_ = it->second;
        return;
    }
    id_ = static_cast<uint32_t>(t.texts.size());
    t.texts.emplace_back(text);
    t.ids.emplace(t.texts.back(), id_);
}

const std::string& Name::str() const {
    return table().texts[id_];
}

}  // namespace starhop::platform
