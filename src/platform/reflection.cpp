/*
 * Keeps one table of class descriptions by name, creates behaviours from it, and words the field
 * kinds for people to read. Classes are entered through add; find, all and create then read the
 * same table.
 */
#include "platform/reflection.h"

#include <algorithm>

namespace starhop::platform {

const char* field_kind_name(FieldKind k) {
    switch (k) {
        case FieldKind::Int:
            return "integer";
        case FieldKind::Float:
            return "number";
        case FieldKind::Bool:
            return "true or false";
        case FieldKind::String:
            return "text";
        case FieldKind::Vec2:
            return "[x, y]";
        case FieldKind::Vec3:
            return "[x, y, z]";
        case FieldKind::Color:
            return "[r, g, b, a]";
        case FieldKind::Object:
            return "an object name or path";
        case FieldKind::Template:
            return "a template name";
        case FieldKind::Component:
            return "an object name or path (with \"#n\" for its n-th component)";
        case FieldKind::Mask:
            return "a list of layer names";
        case FieldKind::Clip:
            return "a sound clip name";
        case FieldKind::Sprite:
            return "a sprite name";
    }
    return "?";
}

ClassRegistry& ClassRegistry::instance() {
    // Built on the first call, so classes can register during static initialisation in any order.
    static ClassRegistry r;
    return r;
}

ClassInfo& ClassRegistry::add(std::string name) {
    // A repeated name returns the existing entry with its contents intact. Entries are held by
    // pointer, so their addresses stay valid as the table grows.
    auto& slot = classes_[name];
    if (!slot) {
        slot = std::make_unique<ClassInfo>();
        slot->name = std::move(name);
    }
    return *slot;
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
    auto it = classes_.find(std::string(name));
    return it == classes_.end() ? nullptr : it->second.get();
}

std::vector<const ClassInfo*> ClassRegistry::all() const {
    std::vector<const ClassInfo*> out;
    for (const auto& [n, c] : classes_)
        out.push_back(c.get());
    // Sorted by name, so the result does not depend on registration order.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

std::unique_ptr<Behaviour> ClassRegistry::create(std::string_view name) const {
    const ClassInfo* c = find(name);
    // An unknown name gives null.
    return c ? c->create() : nullptr;
}

}  // namespace starhop::platform
