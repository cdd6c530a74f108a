// Queries: ray casts and overlap tests. Each first brings Box2D up to date with the scene (only what
// was written since the last sync), so it sees this frame's transform writes.
//
// Two things Box2D does not answer the way the game asks: a ray that starts inside a shape hits it
// at distance 0, and a tile map is solid inside its cells, not only on their outline. Both come from
// one pre-pass, `containing`, shared by the rays and the point test.
#include <algorithm>
#include <cmath>

#include "platform/physics/physics_internal.h"

namespace starhop::platform {

namespace {

bool accepts(const Collider::Backend* r, uint32_t mask) {
    return r && r->component && (mask & layer_bit(r->layer));
}

bool by_serial(const Collider::Backend* a, const Collider::Backend* b) {
    return a->serial < b->serial;
}

bool shape_contains(const b2Fixture* f, b2Vec2 p) {
    b2Shape::Type t = f->GetType();
    if (t != b2Shape::e_polygon && t != b2Shape::e_circle) return false;
    return f->TestPoint(p);
}

// Box2D reports every fixture the ray crosses; this keeps ours on the mask's layers and hands them
// to `on_hit`, whose answer clips the ray as a Box2D callback's does.
template <class OnHit>
class RayFilter final : public b2RayCastCallback {
  public:
    RayFilter(uint32_t mask, OnHit& on_hit) : mask_(mask), on_hit_(on_hit) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider::Backend* r = rec_of(f);
        if (!accepts(r, mask_)) return -1;
        return on_hit_(r, point, normal, fraction);
    }

  private:
    uint32_t mask_;
    OnHit& on_hit_;
};

template <class OnHit>
void cast(const b2World& w, Vec2 from, Vec2 to, uint32_t mask, OnHit on_hit) {
    RayFilter<OnHit> cb(mask, on_hit);
    w.RayCast(&cb, to_b2(from), to_b2(to));
}

// A direction of length zero, infinite or NaN casts nothing.
bool ray_direction(Vec2 direction, float length, Vec2& unit) {
    float dl = glm::length(direction);
    if (!(dl > 0) || !std::isfinite(dl) || !(length >= 0)) return false;
    unit = direction / dl;
    return true;
}

}  // namespace

void PhysicsWorld::Impl::containing(Vec2 p, uint32_t mask, std::vector<Collider::Backend*>& out) {
    out.clear();
    for (Collider::Backend* t : tile_maps) {
        if (t->body && !t->fixtures.empty() && accepts(t, mask) && tile_map_contains(*t->component, p))
            out.push_back(t);
    }
    const uint64_t stamp = ++query_stamp;
    const b2Vec2 at = to_b2(p);
    b2AABB box;
    box.lowerBound = at - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = at + b2Vec2(1e-4f, 1e-4f);
    query(*world, box, [&](b2Fixture* f, int32) {
        Collider::Backend* r = rec_of(f);
        if (!accepts(r, mask) || r->query_stamp == stamp) return true;
        if (r->component->kind() == ColliderKind::TileMap) return true;  // its cells were tested above
        if (shape_contains(f, at)) {
            r->query_stamp = stamp;
            out.push_back(r);
        }
        return true;
    });
    std::sort(out.begin(), out.end(), by_serial);
}

std::optional<RayHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float length, uint32_t mask) {
    Vec2 d;
    if (!ray_direction(direction, length, d)) return std::nullopt;
    Impl& m = *impl_;
    m.sync();
    m.containing(origin, mask, m.found);
    if (!m.found.empty()) {
        Collider* c = m.found.front()->component;
        return RayHit{c, &c->object(), origin, -d, 0, 0};
    }
    if (length <= 0) return std::nullopt;
    Collider::Backend* best = nullptr;
    float best_fraction = 1;
    b2Vec2 best_point, best_normal;
    cast(*m.world, origin, origin + d * length, mask,
         [&](Collider::Backend* r, const b2Vec2& point, const b2Vec2& normal, float fraction) {
             // Ties go to the collider attached first.
             if (!best || fraction < best_fraction ||
                 (fraction == best_fraction && r->serial < best->serial)) {
                 best = r;
                 best_fraction = fraction;
                 best_point = point;
                 best_normal = normal;
             }
             return fraction;
         });
    if (!best) return std::nullopt;
    Collider* c = best->component;
    return RayHit{
        c, &c->object(), from_b2(best_point), from_b2(best_normal), best_fraction * length, best_fraction};
}

std::vector<RayHit> PhysicsWorld::raycast_all(Vec2 origin, Vec2 direction, float length, uint32_t mask) {
    std::vector<RayHit> out;
    Vec2 d;
    if (!ray_direction(direction, length, d)) return out;
    Impl& m = *impl_;
    m.sync();
    std::vector<Collider::Backend*> inside;
    m.containing(origin, mask, inside);
    struct Hit {
        Collider::Backend* rec;
        RayHit hit;
    };
    std::vector<Hit> hits;
    for (Collider::Backend* r : inside)
        hits.push_back({r, RayHit{r->component, &r->component->object(), origin, -d, 0, 0}});
    if (length > 0) {
        const size_t first_crossed = hits.size();
        cast(*m.world, origin, origin + d * length, mask,
             [&](Collider::Backend* r, const b2Vec2& point, const b2Vec2& normal, float fraction) {
                 if (std::find(inside.begin(), inside.end(), r) != inside.end()) return 1.0f;
                 RayHit h{r->component,    &r->component->object(), from_b2(point),
                          from_b2(normal), fraction * length,       fraction};
                 // One hit per collider: the nearest of its fixtures.
                 for (size_t i = first_crossed; i < hits.size(); ++i) {
                     if (hits[i].rec != r) continue;
                     if (fraction < hits[i].hit.fraction) hits[i].hit = h;
                     return 1.0f;
                 }
                 hits.push_back({r, h});
                 return 1.0f;
             });
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.hit.distance != b.hit.distance) return a.hit.distance < b.hit.distance;
        return a.rec->serial < b.rec->serial;
    });
    out.reserve(hits.size());
    for (const Hit& h : hits)
        out.push_back(h.hit);
    return out;
}

std::vector<Collider*> PhysicsWorld::overlap_point(Vec2 point, uint32_t mask) {
    Impl& m = *impl_;
    m.sync();
    m.containing(point, mask, m.found);
    std::vector<Collider*> out;
    out.reserve(m.found.size());
    for (Collider::Backend* r : m.found)
        out.push_back(r->component);
    return out;
}

std::vector<Collider*> PhysicsWorld::overlap_box(const Rect& box, uint32_t mask) {
    Impl& m = *impl_;
    m.sync();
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
    std::vector<Collider::Backend*>& found = m.found;
    found.clear();
    for (Collider::Backend* t : m.tile_maps) {
        if (t->body && !t->fixtures.empty() && accepts(t, mask) && tile_map_overlaps(*t->component, r))
            found.push_back(t);
    }
    const uint64_t stamp = ++m.query_stamp;
    query(*m.world, aabb, [&](b2Fixture* f, int32 child) {
        Collider::Backend* rec = rec_of(f);
        if (!accepts(rec, mask) || rec->query_stamp == stamp) return true;
        if (rec->component->kind() == ColliderKind::TileMap) return true;  // its cells were tested above
        if (b2TestOverlap(&shape, 0, f->GetShape(), child, identity, f->GetBody()->GetTransform())) {
            rec->query_stamp = stamp;
            found.push_back(rec);
        }
        return true;
    });
    std::sort(found.begin(), found.end(), by_serial);
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (Collider::Backend* rec : found)
        out.push_back(rec->component);
    return out;
}

}  // namespace starhop::platform
