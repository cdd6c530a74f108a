// Tweens: move, scale and rotate from or to a value, and shakes, over time with a named easing
// curve and a completion call by method name.
//
//   tweens().start(Tween::scale_to(hero, {0.3f, 0.3f, 1}, 5).on_complete(self(), msg::selesai_level));
//
// An identical request while one runs (from the request, delay included, to completion) is ignored;
// a different move, scale or rotate request (to or from) on the same object and an overlapping axis
// replaces the running one, which stops where it is without its completion call. Shakes add up: each
// adds an offset after the late updates that is removed before the next frame's behaviour code, so
// they never fight a camera that places itself every frame; the offset decays with the ease.
// "From" tweens show their from-value at request time, during the delay too. Rotations turn each
// Euler angle the shorter way. Objects with a UiRect move in canvas pixels (their anchored
// position). Completion calls go to every behaviour of the completion target, as a message.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/name.h"
#include "platform/object_ref.h"

namespace starhop::platform {

class Engine;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Maps t in [0, 1] through the curve.
float ease(Ease e, float t);
// "linear", "easeOutExpo", "ease-out exponential", "outExpo" ...; false when unknown.
bool parse_ease(const char* text, Ease& out);

enum class TweenKind {
    MoveTo,
    MoveFrom,
    ScaleTo,
    ScaleFrom,
    RotateTo,
    RotateFrom,
    ShakePosition,
    ShakeScale
};

enum AxisBits : uint32_t { kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAxisXY = 3, kAxisXYZ = 7 };

struct Tween {
    TweenKind kind = TweenKind::MoveTo;
    ObjRef target;
    Vec3 value{0, 0, 0};  // position, scale, Euler degrees, or shake amount
    uint32_t axes = kAxisXYZ;
    float time = 1;
    float delay = 0;
    Ease ease = Ease::Linear;
    bool local = false;  // local position / rotation instead of world
    ObjRef complete_target;
    Name complete_method;

    static Tween move_to(ObjRef t, Vec3 v, float time) { return make(TweenKind::MoveTo, t, v, time); }
    static Tween move_from(ObjRef t, Vec3 v, float time) { return make(TweenKind::MoveFrom, t, v, time); }
    static Tween scale_to(ObjRef t, Vec3 v, float time) { return make(TweenKind::ScaleTo, t, v, time); }
    static Tween scale_from(ObjRef t, Vec3 v, float time) { return make(TweenKind::ScaleFrom, t, v, time); }
    static Tween rotate_to(ObjRef t, Vec3 v, float time) { return make(TweenKind::RotateTo, t, v, time); }
    static Tween rotate_from(ObjRef t, Vec3 v, float time) { return make(TweenKind::RotateFrom, t, v, time); }
    static Tween shake_position(ObjRef t, Vec3 v, float time) {
        return make(TweenKind::ShakePosition, t, v, time);
    }
    static Tween shake_scale(ObjRef t, Vec3 v, float time) { return make(TweenKind::ShakeScale, t, v, time); }

    Tween& only(uint32_t axis_bits) {
        axes = axis_bits;
        return *this;
    }
    Tween& with_delay(float d) {
        delay = d;
        return *this;
    }
    Tween& with_ease(Ease e) {
        ease = e;
        return *this;
    }
    Tween& in_local_space() {
        local = true;
        return *this;
    }
    Tween& on_complete(ObjRef t, Name method) {
        complete_target = t;
        complete_method = method;
        return *this;
    }
    bool same_request(const Tween& o) const;

  private:
    static Tween make(TweenKind k, ObjRef t, Vec3 v, float time) {
        Tween tw;
        tw.kind = k;
        tw.target = t;
        tw.value = v;
        tw.time = time;
        return tw;
    }
};

class TweenSystem {
  public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem();

    // Starts a tween, unless an identical one is running. Returns false when it was ignored.
    bool start(const Tween& t);
    bool is_tweening(ObjRef target) const;
    size_t running() const;

    // Frame hooks: remove last frame's shake offsets; advance and apply (completion calls included).
    void begin_frame();
    void advance(float dt);
    // Scene replaced.
    void clear();

    struct Impl;

  private:
    Engine& engine_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace starhop::platform
