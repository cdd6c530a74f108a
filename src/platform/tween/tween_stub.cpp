// Stand-in for the tween runtime: requests are accepted and nothing moves.
#include "platform/tween/tween_system.h"

namespace starhop::platform {

// The destructor of the unique_ptr member needs a complete type, even though the constructor here
// leaves the pointer null.
struct TweenSystem::Impl {};

float ease(Ease, float t) {
    return t;
}
bool parse_ease(const char*, Ease& out) {
    // Any text, null included, parses as Linear, so callers never take their unknown-curve path.
    out = Ease::Linear;
    return true;
}
bool Tween::same_request(const Tween& o) const {
    return kind == o.kind && target == o.target && value == o.value && axes == o.axes && time == o.time &&
           delay == o.delay && ease == o.ease && local == o.local && complete_target == o.complete_target &&
           complete_method == o.complete_method;
}

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {}
TweenSystem::~TweenSystem() = default;
bool TweenSystem::start(const Tween&) {
    // Also true for a repeated request or an empty target. Since advance does nothing, completion
    // methods are never called.
    return true;
}
bool TweenSystem::is_tweening(ObjRef) const {
    return false;
}
size_t TweenSystem::running() const {
    return 0;
}
void TweenSystem::begin_frame() {}
void TweenSystem::advance(float) {}
void TweenSystem::clear() {}

}  // namespace starhop::platform
