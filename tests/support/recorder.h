// Test behaviours that record the messages reaching their object: each of a fixed list of message
// names is answered by appending an entry ("name", "name(3)" ...) to the behaviour's `heard`.
#pragma once

#include <initializer_list>
#include <string>
#include <variant>

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace starhop::test {

// Registers `T` under `class_name` with a method for each of `names`; `entry(name, argument)` says
// what is recorded. Call once per class.
template <class T, class Entry>
void register_recorder(const char* class_name, std::initializer_list<platform::Name> names, Entry entry) {
    platform::ClassInfo& info = platform::register_class<T>(class_name);
    for (const platform::Name& n : names) {
        info.methods[n.id()] =
            platform::MethodInfo{n, true, [n, entry](platform::Behaviour& b, const platform::Arg& a) {
                                     static_cast<T&>(b).heard.push_back(entry(n, a));
                                 }};
    }
}

// "name", or "name(3)" for a whole-number argument.
inline std::string name_and_int(const platform::Name& n, const platform::Arg& a) {
    std::string entry = n.str();
    if (auto* i = std::get_if<int>(&a)) entry += "(" + std::to_string(*i) + ")";
    return entry;
}

// As name_and_int, and "name(true)" / "name(false)" for a flag.
inline std::string name_and_int_or_flag(const platform::Name& n, const platform::Arg& a) {
    std::string entry = name_and_int(n, a);
    if (auto* f = std::get_if<bool>(&a)) entry += *f ? "(true)" : "(false)";
    return entry;
}

}  // namespace starhop::test
