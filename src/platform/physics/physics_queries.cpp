// Queries: ray casts and overlap tests.
#include <algorithm>
#include <cmath>

#include "platform/physics/physics_internal.h"

namespace starhop::platform {

namespace {

bool shape_contains(const b2Fixture* f, b2Vec2 p) {
    b2Shape::Type t = f->GetType();
    if (t != b2Shape::e_polygon && t != b2Shape::e_circle) return false;
    return f->TestPoint(p);
}


class ClosestRay : public b2RayCastCallback {
  public:
    explicit ClosestRay(uint32_t mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider::Backend* r = rec_of(f);
        if (!r || !r->component || !(mask_ & layer_bit(r->layer))) return -1;
        if (!hit || fraction < best_fraction || (fraction == best_fraction && r->serial < best->serial)) {
            hit = true;
            best = r;
            best_fraction = fraction;
            best_point = point;
            best_normal = normal;
        }
        return fraction;
    }
    bool hit = false;
    Collider::Backend* best = nullptr;
    float best_fraction = 1;
    b2Vec2 best_point, best_normal;

  private:
    uint32_t mask_;
};

class AllRay : public b2RayCastCallback {
  public:
    explicit AllRay(uint32_t mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider::Backend* r = rec_of(f);
        if (!r || !r->component || !(mask_ & layer_bit(r->layer))) return -1;
        for (Hit& h : hits) {
            if (h.rec == r) {
                if (fraction < h.fraction) h = {r, point, normal, fraction};
                return 1;
            }
        }
        hits.push_back({r, point, normal, fraction});
        return 1;
    }
    struct Hit {
        Collider::Backend* rec;
        b2Vec2 point, normal;
        float fraction;
    };
    std::vector<Hit> hits;

  private:
    uint32_t mask_;
};

// Colliders whose area contains `p`, by registration order.
std::vector<Collider::Backend*> containing(const b2World& w, const std::vector<Collider::Backend*>& tiles,
                                           b2Vec2 p, uint32_t mask) {
    std::vector<Collider::Backend*> out;
    for (Collider::Backend* t : tiles) {
        if (t->component && (mask & layer_bit(t->layer)) && tile_map_contains(*t->component, from_b2(p)))
            out.push_back(t);
    }
    b2AABB box;
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    query(w, box, [&](b2Fixture* f, int32) {
        Collider::Backend* r = rec_of(f);
        if (!r || !r->component || !(mask & layer_bit(r->layer))) return true;
        if (r->component->kind() == ColliderKind::TileMap) return true;  // tested above
        if (std::find(out.begin(), out.end(), r) != out.end()) return true;
        if (shape_contains(f, p)) out.push_back(r);
        return true;
    });
    std::sort(out.begin(), out.end(),
              [](const Collider::Backend* a, const Collider::Backend* b) { return a->serial < b->serial; });
    return out;
}

}  // namespace

std::optional<RayHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float length, uint32_t mask) {
    float dl = glm::length(direction);
    if (!(dl > 0) || !std::isfinite(dl) || !(length >= 0)) return std::nullopt;
    Vec2 d = direction / dl;
    impl_->sync();
    const b2World& w = *impl_->world;
    std::vector<Collider::Backend*> inside = containing(w, impl_->tile_colliders, to_b2(origin), mask);
    if (!inside.empty()) {
        Collider* c = inside.front()->component;
        return RayHit{c, &c->object(), origin, -d, 0, 0};
    }
    if (length <= 0) return std::nullopt;
    ClosestRay cb(mask);
    w.RayCast(&cb, to_b2(origin), to_b2(origin + d * length));
    if (!cb.hit) return std::nullopt;
    Collider* c = cb.best->component;
    return RayHit{c,
                  &c->object(),
                  from_b2(cb.best_point),
                  from_b2(cb.best_normal),
                  cb.best_fraction * length,
                  cb.best_fraction};
}

std::vector<RayHit> PhysicsWorld::raycast_all(Vec2 origin, Vec2 direction, float length, uint32_t mask) {
    std::vector<RayHit> out;
    float dl = glm::length(direction);
    if (!(dl > 0) || !std::isfinite(dl) || !(length >= 0)) return out;
    Vec2 d = direction / dl;
    impl_->sync();
    const b2World& w = *impl_->world;
    std::vector<Collider::Backend*> inside = containing(w, impl_->tile_colliders, to_b2(origin), mask);
    std::vector<std::pair<uint64_t, RayHit>> hits;
    for (Collider::Backend* r : inside)
        hits.push_back({r->serial, RayHit{r->component, &r->component->object(), origin, -d, 0, 0}});
    if (length > 0) {
        AllRay cb(mask);
        w.RayCast(&cb, to_b2(origin), to_b2(origin + d * length));
        for (const AllRay::Hit& h : cb.hits) {
            if (std::find(inside.begin(), inside.end(), h.rec) != inside.end()) continue;
            hits.push_back(
                {h.rec->serial, RayHit{h.rec->component, &h.rec->component->object(), from_b2(h.point),
                                       from_b2(h.normal), h.fraction * length, h.fraction}});
        }
    }
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        if (a.second.distance != b.second.distance) return a.second.distance < b.second.distance;
        return a.first < b.first;
    });
    out.reserve(hits.size());
    for (auto& h : hits)
        out.push_back(h.second);
    return out;
}

std::vector<Collider*> PhysicsWorld::overlap_point(Vec2 point, uint32_t mask) {
    impl_->sync();
    std::vector<Collider*> out;
    for (Collider::Backend* r : containing(*impl_->world, impl_->tile_colliders, to_b2(point), mask))
        out.push_back(r->component);
    return out;
}

std::vector<Collider*> PhysicsWorld::overlap_box(const Rect& box, uint32_t mask) {
    impl_->sync();
    Rect r{glm::min(box.min, box.max), glm::max(box.min, box.max)};
    b2Vec2 center = to_b2(r.center());
    b2Vec2 half = to_b2(r.extents());
    b2PolygonShape shape;
    // A box of no area still probes a line or a point.
    half.x = std::max(half.x, b2_linearSlop);
    half.y = std::max(half.y, b2_linearSlop);
    shape.SetAsBox(half.x, half.y, center, 0);
    b2AABB aabb;
    aabb.lowerBound = to_b2(r.min);
    aabb.upperBound = to_b2(r.max);
    b2Transform identity;
    identity.SetIdentity();
    std::vector<Collider::Backend*> found;
    for (Collider::Backend* t : impl_->tile_colliders) {
        if (t->component && (mask & layer_bit(t->layer)) && tile_map_overlaps(*t->component, r))
            found.push_back(t);
    }
    query(*impl_->world, aabb, [&](b2Fixture* f, int32 child) {
        Collider::Backend* rec = rec_of(f);
        if (!rec || !rec->component || !(mask & layer_bit(rec->layer))) return true;
        if (rec->component->kind() == ColliderKind::TileMap) return true;  // tested above
        if (std::find(found.begin(), found.end(), rec) != found.end()) return true;
        if (b2TestOverlap(&shape, 0, f->GetShape(), child, identity, f->GetBody()->GetTransform()))
            found.push_back(rec);
        return true;
    });

    std::sort(found.begin(), found.end(),
              [](const Collider::Backend* a, const Collider::Backend* b) { return a->serial < b->serial; });
    std::vector<Collider*> out;
    for (Collider::Backend* rec : found)
        out.push_back(rec->component);
    return out;
}

}  // namespace starhop::platform
