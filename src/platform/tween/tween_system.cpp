// The tween runtime: interpolates position, scale and rotation, and adds shake offsets that are taken
// off again before the next frame's behaviour code runs.
#include "platform/tween/tween_system.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/ui/ui.h"

namespace starhop::platform {

namespace {

enum class Prop { Position, Scale, Rotation };

Prop prop_of(TweenKind k) {
    switch (k) {
        case TweenKind::MoveTo:
        case TweenKind::MoveFrom:
        case TweenKind::ShakePosition:
            return Prop::Position;
        case TweenKind::ScaleTo:
        case TweenKind::ScaleFrom:
        case TweenKind::ShakeScale:
            return Prop::Scale;
        case TweenKind::RotateTo:
        case TweenKind::RotateFrom:
            return Prop::Rotation;
    }
    return Prop::Position;
}

bool is_from(TweenKind k) {
    return k == TweenKind::MoveFrom || k == TweenKind::ScaleFrom || k == TweenKind::RotateFrom;
}

bool is_shake(TweenKind k) {
    return k == TweenKind::ShakePosition || k == TweenKind::ShakeScale;
}

// UI elements move in canvas pixels: their anchored position, not their transform.
Vec3 read(GameObject& o, Prop p, bool local) {
    Transform& t = o.transform();
    switch (p) {
        case Prop::Position:
            if (auto* r = o.get_component<UiRect>()) return {r->anchored_position, 0};
            return local ? t.local_position() : t.position();
        case Prop::Scale:
            return t.local_scale();
        case Prop::Rotation:
            return local || o.get_component<UiRect>() ? t.local_euler_angles() : t.euler_angles();
    }
    return {};
}

void write(GameObject& o, Prop p, bool local, Vec3 v) {
    Transform& t = o.transform();
    switch (p) {
        case Prop::Position:
            if (auto* r = o.get_component<UiRect>()) {
                r->anchored_position = {v.x, v.y};
            } else if (local) {
                t.set_local_position(v);
            } else {
                t.set_position(v);
            }
            return;
        case Prop::Scale:
            t.set_local_scale(v);
            return;
        case Prop::Rotation:
            if (local || o.get_component<UiRect>())
                t.set_local_euler_angles(v);
            else
                t.set_euler_angles(v);
            return;
    }
}

Vec3 pick(Vec3 base, Vec3 v, uint32_t axes) {
    for (int i = 0; i < 3; ++i) {
        if (axes & (1u << i)) base[i] = v[i];
    }
    return base;
}

}  // namespace

bool Tween::same_request(const Tween& o) const {
    return kind == o.kind && target == o.target && value == o.value && axes == o.axes && time == o.time &&
           delay == o.delay && ease == o.ease && local == o.local && complete_target == o.complete_target &&
           complete_method == o.complete_method;
}

struct TweenSystem::Impl {
    struct Running {
        Tween req;
        uint64_t id = 0;
        float elapsed = 0;
        bool started = false;
        Vec3 from{0};
        Vec3 to{0};
        // The shake offset added this frame (removed at the next begin_frame), with the value before
        // and after it was added, so that an untouched object gets its exact old value back.
        Vec3 offset{0};
        Vec3 before{0};
        Vec3 after{0};
        bool offset_on = false;
    };
    std::vector<Running> running;
    uint64_t next_id = 1;
    // Shakes draw from their own generator so that cosmetic effects never change the game's draws.
    Random random{0x5eed};

    Running* find(uint64_t id) {
        for (auto& r : running) {
            if (r.id == id) return &r;
        }
        return nullptr;
    }
};

TweenSystem::TweenSystem(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {}
TweenSystem::~TweenSystem() = default;

bool TweenSystem::start(const Tween& t) {
    GameObject* o = t.target.get();
    if (!o) return false;
    auto& list = impl_->running;
    for (const auto& r : list) {
        if (r.req.same_request(t)) return false;
    }
    const Prop prop = prop_of(t.kind);
    if (!is_shake(t.kind)) {
        // A different request on the same property and axes takes over from where the old one is.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const Impl::Running& r) {
                                      return !is_shake(r.req.kind) && r.req.target == t.target &&
                                             prop_of(r.req.kind) == prop && (r.req.axes & t.axes) != 0;
                                  }),
                   list.end());
    }
    Impl::Running r;
    r.req = t;
    r.id = impl_->next_id++;
    if (is_from(t.kind)) {
        // The from-value shows at once, during the delay too (buttons wait at scale 0 to grow).
        r.to = read(*o, prop, t.local);
        r.from = pick(r.to, t.value, t.axes);
        r.started = true;
        write(*o, prop, t.local, r.from);
    }
    list.push_back(r);
    return true;
}

bool TweenSystem::is_tweening(ObjRef target) const {
    if (!target) return false;
    for (const auto& r : impl_->running) {
        if (r.req.target == target) return true;
    }
    return false;
}

size_t TweenSystem::running() const {
    return impl_->running.size();
}

void TweenSystem::begin_frame() {
    // Last applied, first removed: shakes stacked on one object unwind exactly.
    auto& list = impl_->running;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Impl::Running& r = *it;
        if (!r.offset_on) continue;
        r.offset_on = false;
        GameObject* o = r.req.target.get();
        if (!o) continue;
        Prop p = prop_of(r.req.kind);
        Vec3 now = read(*o, p, r.req.local);
        write(*o, p, r.req.local, now == r.after ? r.before : now - r.offset);
        r.offset = Vec3(0);
    }
}

void TweenSystem::advance(float dt) {
    auto& list = impl_->running;
    std::vector<uint64_t> ids;
    ids.reserve(list.size());
    for (const auto& r : list)
        ids.push_back(r.id);
    struct Done {
        ObjRef target;
        Name method;
    };
    std::vector<Done> done;
    std::vector<uint64_t> finished;
    for (uint64_t id : ids) {
        Impl::Running* r = impl_->find(id);
        if (!r) continue;
        GameObject* o = r->req.target.get();
        if (!o) {
            finished.push_back(id);  // the object is gone: no completion call
            continue;
        }
        r->elapsed += dt;
        if (r->elapsed + 1e-6f < r->req.delay) continue;
        const Prop p = prop_of(r->req.kind);
        if (!r->started) {
            r->started = true;
            r->from = read(*o, p, r->req.local);
            r->to = pick(r->from, r->req.value, r->req.axes);
        }
        float t = r->req.time > 0 ? (r->elapsed - r->req.delay) / r->req.time : 1.0f;
        // Frames of 1/60 s add up to a little less than the whole time: finish on the last one.
        if (t > 1 - 1e-5f) t = 1;
        const float e = ease(r->req.ease, t);
        if (is_shake(r->req.kind)) {
            const float amplitude = 1 - e;
            Vec3 off(0);
            for (int i = 0; i < 3; ++i) {
                if (!(r->req.axes & (1u << i))) continue;
                float a = r->req.value[i] * amplitude;
                off[i] = a == 0 ? 0 : impl_->random.range(-a, a);
            }
            if (t < 1 && off != Vec3(0)) {
                r->before = read(*o, p, r->req.local);
                write(*o, p, r->req.local, r->before + off);
                r->after = read(*o, p, r->req.local);
                r->offset = off;
                r->offset_on = true;
            }
        } else if (p == Prop::Rotation) {
            Vec3 cur = read(*o, p, r->req.local);
            for (int i = 0; i < 3; ++i) {
                if (!(r->req.axes & (1u << i))) continue;
                // The shorter way round: 270 to 0 turns by +90, not by -270.
                cur[i] = r->from[i] + delta_angle(r->from[i], r->to[i]) * e;
            }
            write(*o, p, r->req.local, cur);
        } else {
            Vec3 v = r->from + (r->to - r->from) * e;
            write(*o, p, r->req.local, pick(read(*o, p, r->req.local), v, r->req.axes));
        }
        if (t >= 1) {
            finished.push_back(id);
            if (!r->req.complete_method.empty())
                done.push_back({r->req.complete_target, r->req.complete_method});
        }
    }
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Impl::Running& r) {
                                  return std::find(finished.begin(), finished.end(), r.id) != finished.end();
                              }),
               list.end());
    // Completion calls run after the bookkeeping, so a handler may ask for the same tween again.
    for (const Done& d : done)
        engine_.send(d.target, d.method, {});
}

void TweenSystem::clear() {
    impl_->running.clear();
    impl_->random.reseed(0x5eed);
}

}  // namespace starhop::platform
