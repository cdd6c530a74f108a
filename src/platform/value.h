// Message arguments and the small value types that behaviour fields are made of.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/math.h"
#include "platform/object_ref.h"

namespace starhop::platform {

// The argument of a named message: none, integer, floating value, flag, text, scene object or 2D point.
using Arg = std::variant<std::monostate, int, float, bool, std::string, ObjRef, Vec2>;

// A reference to a template (an inert prototype object tree owned by the scene).
struct TemplateRef {
    ObjRef proto;
    explicit operator bool() const { return static_cast<bool>(proto); }
};

// Assets are referred to by name; the drawing and audio layers resolve them.
struct AudioClipRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const AudioClipRef&) const = default;
};

struct SpriteRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const SpriteRef&) const = default;
};

// A set of physics layers, one bit per layer (32 layers).
struct LayerMask {
    uint32_t bits = 0;
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace starhop::platform
