// Queries: ray casts and overlap tests. Each first brings Box2D up to date with the scene (only what
// was written since the last sync), so it sees this frame's transform writes.
//
// Two things Box2D does not answer the way the game asks: a ray that starts inside a shape hits it
// at distance 0, and a tile map is solid inside its cells, not only on their outline. `containing`
// answers both for a point (the point test, rays of length 0); a ray asks the same of the shapes on
// its way while it walks the broad phase, so it costs one walk, as in Box2D.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/physics/physics_internal.h"

namespace starhop::platform {

namespace {

bool accepts(const Collider::Backend* r, uint32_t mask) {
    return r && r->component && (mask & layer_bit(r->layer));
}

// The record of a fixture on a layer in `mask` (null for others), looked up only when the layer the
// fixture carries matches.
Collider::Backend* accepted(const b2Fixture* f, uint32_t mask) {
    if (!(mask & layer_bit(f->GetFilterData().groupIndex))) return nullptr;
    Collider::Backend* r = rec_of(f);
    return accepts(r, mask) ? r : nullptr;
}

// Whether a world point can be in a cell of the tile map at all (inside its outlines' box).
bool near_tiles(const Collider::Backend* t, Vec2 p) {
    const b2Vec2 l = b2MulT(t->body->GetTransform(), to_b2(p));
    const b2AABB& b = t->tile_bounds;
    return l.x >= b.lowerBound.x && l.y >= b.lowerBound.y && l.x <= b.upperBound.x && l.y <= b.upperBound.y;
}

bool by_serial(const Collider::Backend* a, const Collider::Backend* b) {
    return a->serial < b->serial;
}

bool shape_contains(const b2Fixture* f, b2Vec2 p) {
    b2Shape::Type t = f->GetType();
    if (t != b2Shape::e_polygon && t != b2Shape::e_circle) return false;
    return f->TestPoint(p);
}

// Box2D's own walk of a ray through the broad phase (what b2World::RayCast does), with the inside
// test folded in: a shape on the mask's layers whose box holds the origin is first asked whether it
// holds it (`on_inside`), else whether the ray crosses it (`on_hit`, whose answer clips the ray as
// a Box2D callback's does). Tile maps answer `containing` before the walk.
template <class OnInside, class OnHit>
struct RayWalk {
    const b2BroadPhase* bp;
    b2Vec2 origin;
    uint32_t mask;
    OnInside& on_inside;
    OnHit& on_hit;

    float RayCastCallback(const b2RayCastInput& input, int32 id) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(bp->GetUserData(id));
        b2Fixture* f = proxy->fixture;
        Collider::Backend* r = accepted(f, mask);
        if (!r) return -1;
        const b2AABB& box = proxy->aabb;
        if (origin.x >= box.lowerBound.x && origin.y >= box.lowerBound.y && origin.x <= box.upperBound.x &&
            origin.y <= box.upperBound.y && r->component->kind() != ColliderKind::TileMap &&
            shape_contains(f, origin)) {
            on_inside(r);
            return -1;
        }
        b2RayCastOutput out;
        if (!f->RayCast(&out, input, proxy->childIndex)) return -1;
        const float fraction = out.fraction;
        return on_hit(r, (1.0f - fraction) * input.p1 + fraction * input.p2, out.normal, fraction);
    }
};

template <class OnInside, class OnHit>
void walk_ray(const b2World& w, Vec2 from, Vec2 to, uint32_t mask, OnInside on_inside, OnHit on_hit) {
    const b2BroadPhase& bp = w.GetContactManager().m_broadPhase;
    RayWalk<OnInside, OnHit> walk{&bp, to_b2(from), mask, on_inside, on_hit};
    b2RayCastInput input;
    input.p1 = to_b2(from);
    input.p2 = to_b2(to);
    input.maxFraction = 1;
    bp.RayCast(&walk, input);
}

// A direction of length zero, infinite or NaN casts nothing.
bool ray_direction(Vec2 direction, float length, Vec2& unit) {
    float dl = glm::length(direction);
    if (!(dl > 0) || !std::isfinite(dl) || !(length >= 0)) return false;
    unit = direction / dl;
    return true;
}

}  // namespace

void PhysicsWorld::Impl::tiles_containing(Vec2 p, uint32_t mask, std::vector<Collider::Backend*>& out) {
    out.clear();
    for (Collider::Backend* t : tile_maps) {
        if (t->body && !t->fixtures.empty() && accepts(t, mask) && near_tiles(t, p) &&
            tile_map_contains(*t->component, p))
            out.push_back(t);
    }
}

void PhysicsWorld::Impl::containing(Vec2 p, uint32_t mask, std::vector<Collider::Backend*>& out) {
    tiles_containing(p, mask, out);
    const uint64_t stamp = ++query_stamp;
    const b2Vec2 at = to_b2(p);
    b2AABB box;
    box.lowerBound = at - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = at + b2Vec2(1e-4f, 1e-4f);
    query(*world, box, [&](b2Fixture* f, int32) {
        Collider::Backend* r = accepted(f, mask);
        if (!r || r->query_stamp == stamp) return true;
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
    if (length <= 0) {
        m.containing(origin, mask, m.found);
        if (m.found.empty()) return std::nullopt;
        Collider* c = m.found.front()->component;
        return RayHit{c, &c->object(), origin, -d, 0, 0};
    }
    m.tiles_containing(origin, mask, m.found);
    Collider::Backend* inside = m.found.empty() ? nullptr : m.found.front();
    Collider::Backend* best = nullptr;
    float best_fraction = 1;
    b2Vec2 best_point, best_normal;
    walk_ray(
        *m.world, origin, origin + d * length, mask,
        [&](Collider::Backend* r) {
            if (!inside || r->serial < inside->serial) inside = r;
        },
        [&](Collider::Backend* r, b2Vec2 point, b2Vec2 normal, float fraction) {
            // Ties go to the collider attached first.
            if (!best || fraction < best_fraction ||
                (fraction == best_fraction && r->serial < best->serial)) {
                best = r;
                best_fraction = fraction;
                best_point = point;
                best_normal = normal;
            }
            // Never 0, which would end the walk before every shape around the origin was asked.
            return std::max(fraction, FLT_MIN);
        });
    if (inside) {
        Collider* c = inside->component;
        return RayHit{c, &c->object(), origin, -d, 0, 0};
    }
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
    struct Hit {
        Collider::Backend* rec;
        RayHit hit;
    };
    std::vector<Collider::Backend*> inside;
    std::vector<Hit> crossed;
    if (length > 0) {
        m.tiles_containing(origin, mask, inside);
        walk_ray(
            *m.world, origin, origin + d * length, mask, [&](Collider::Backend* r) { inside.push_back(r); },
            [&](Collider::Backend* r, b2Vec2 point, b2Vec2 normal, float fraction) {
                RayHit h{r->component,    &r->component->object(), from_b2(point),
                         from_b2(normal), fraction * length,       fraction};
                // One hit per collider: the nearest of its fixtures.
                for (Hit& c : crossed) {
                    if (c.rec != r) continue;
                    if (fraction < c.hit.fraction) c.hit = h;
                    return 1.0f;
                }
                crossed.push_back({r, h});
                return 1.0f;
            });
        // A compound shape around the origin is inside, whatever else of it the ray crosses.
        std::sort(inside.begin(), inside.end(), by_serial);
        inside.erase(std::unique(inside.begin(), inside.end()), inside.end());
    } else {
        m.containing(origin, mask, inside);
    }
    std::vector<Hit> hits;
    for (Collider::Backend* r : inside)
        hits.push_back({r, RayHit{r->component, &r->component->object(), origin, -d, 0, 0}});
    for (const Hit& h : crossed) {
        if (!std::binary_search(inside.begin(), inside.end(), h.rec, by_serial)) hits.push_back(h);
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
        Collider::Backend* rec = accepted(f, mask);
        if (!rec || rec->query_stamp == stamp) return true;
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
