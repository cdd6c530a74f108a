// Colliders: their settings, their geometry and how it becomes Box2D shapes.
#include <algorithm>
#include <cmath>

#include "platform/physics/physics_internal.h"
#include "platform/physics/tile_map_collider.h"
#include "platform/render/tile_map.h"

namespace starhop::platform {

// ---------------------------------------------------------------------------------------------
// Frames

bool Affine2::near(const Affine2& o) const {
    // The linear part is compared tightly; the translation with a millimetre, because it is
    // recomputed from world positions whose float error grows with the distance from the origin.
    constexpr float kLinear = 1e-4f;
    constexpr float kTranslation = 1e-3f;
    return std::fabs(ex.x - o.ex.x) < kLinear && std::fabs(ex.y - o.ex.y) < kLinear &&
           std::fabs(ey.x - o.ey.x) < kLinear && std::fabs(ey.y - o.ey.y) < kLinear &&
           std::fabs(t.x - o.t.x) < kTranslation && std::fabs(t.y - o.t.y) < kTranslation;
}

// Reduces a 3D transform to a position and one angle in the x-y plane. A mirror, from a negative
// scale or a half turn about y, is left to local_to_frame. An object turned to (0, 180, 0) has ax
// = (-1, 0) and ay = (0, 1), so det is -1 and the angle comes out as 0, not 180.
Frame2 object_frame(const Transform& t) {
    Vec3 p = t.position();
    Quat q = t.rotation();
    Vec3 s = t.lossy_scale();
    Vec3 rx = q * Vec3(1, 0, 0);
    Vec3 ry = q * Vec3(0, 1, 0);
    float sx = s.x < 0 ? -1.0f : 1.0f;
    float sy = s.y < 0 ? -1.0f : 1.0f;
    b2Vec2 ax(rx.x * sx, rx.y * sx);
    b2Vec2 ay(ry.x * sy, ry.y * sy);
    float det = ax.x * ay.y - ax.y * ay.x;
    float angle;
    if (ax.LengthSquared() > 1e-8f) {
        angle = det >= 0 ? std::atan2(ax.y, ax.x) : std::atan2(-ax.y, -ax.x);
    } else {
        // Local x points into the screen: take the angle from local y.
        angle = std::atan2(-ay.x, ay.y);
    }
    return {{p.x, p.y}, angle};
}

// Gives the map from the transform's local plane into the frame: ex and ey are the images of the
// local unit axes, t that of the origin. Scale and mirror end up here. With the frame at (5, 0)
// turned by 90 degrees, an object at (7, 0) gets t = (0, -2).
Affine2 local_to_frame(const Transform& t, const Frame2& frame) {
    Vec3 p = t.position();
    Quat q = t.rotation();
    Vec3 s = t.lossy_scale();
    Vec3 ex = q * Vec3(s.x, 0, 0);
    Vec3 ey = q * Vec3(0, s.y, 0);
    b2Rot inv(-frame.angle);
    Affine2 a;
    a.ex = b2Mul(inv, b2Vec2(ex.x, ex.y));
    a.ey = b2Mul(inv, b2Vec2(ey.x, ey.y));
    a.t = b2Mul(inv, b2Vec2(p.x - frame.position.x, p.y - frame.position.y));
    return a;
}

namespace {

Affine2 world_affine(const Collider& c) {
    return local_to_frame(c.transform(), Frame2{});
}

// ---------------------------------------------------------------------------------------------
// Geometry in the collider's local plane (offset applied), before any mapping.

struct Primitive {
    // Circle uses center and radius, the other kinds use points. Polygon is convex and
    // counter-clockwise, Loop a closed chain and Chain an open one.
    enum Kind { Polygon, Circle, Loop, Chain };
    Kind kind = Polygon;
    std::vector<Vec2> points;
    Vec2 center{0, 0};
    float radius = 0;
    // Which local axis scales the radius: 0 the larger of both, 1 x, 2 y.
    int radius_axis = 0;
    // For polygons: shrink the box part of a capsule across its axis by the polygon skin.
    int skin_axis = 0;
};

// Signed area by the shoelace sum: positive for counter-clockwise points, negative for clockwise
// ones. The unit square from (0, 0) sums to 2 and gives 1.
float polygon_area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return 0.5f * a;
}

float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool is_convex(const std::vector<Vec2>& p) {
    // Counter-clockwise input.
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        if (cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-7f) return false;
    }
    return true;
}

// The triangle must be counter-clockwise. Points on an edge count as inside, so a vertex that only
// touches a candidate ear blocks it.
bool point_in_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Splits a simple polygon (counter-clockwise) into convex pieces of at most the Box2D limit.
void convex_pieces(std::vector<Vec2> p, std::vector<std::vector<Vec2>>& out) {
    if (p.size() < 3) return;
    if (is_convex(p)) {
        if (p.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
            out.push_back(std::move(p));
            return;
        }
        // A fan of chunks around the first vertex.
        for (size_t i = 1; i + 1 < p.size(); i += b2_maxPolygonVertices - 2) {
            // Each chunk starts at the last vertex of the one before, so no gap is left. With a
            // limit of 8, ten points give the pieces 0 to 7 and 0, 7, 8, 9.
            std::vector<Vec2> piece{p[0]};
            for (size_t k = i; k < p.size() && piece.size() < static_cast<size_t>(b2_maxPolygonVertices); ++k)
                piece.push_back(p[k]);
            if (piece.size() >= 3) out.push_back(std::move(piece));
        }
        return;
    }
    // Ear clipping into triangles.
    std::vector<Vec2> v = std::move(p);
    size_t guard = 0;
    while (v.size() > 3 && guard++ < 10000) {
        bool clipped = false;
        for (size_t i = 0, n = v.size(); i < n; ++i) {
            Vec2 a = v[(i + n - 1) % n], b = v[i], c = v[(i + 1) % n];
            if (cross(a, b, c) <= 1e-9f) continue;  // reflex or flat corner
            bool ear = true;
            for (size_t k = 0; k < n && ear; ++k) {
                if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
                if (point_in_triangle(v[k], a, b, c)) ear = false;
            }
            if (!ear) continue;
            out.push_back({a, b, c});
            v.erase(v.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what we have
    }
    if (v.size() == 3 && cross(v[0], v[1], v[2]) > 1e-9f) out.push_back(v);
}

// Breaks a collider into primitives in its own local plane. Box, circle and capsule sizes go
// through fabs, so a negative size gives the same shape as a positive one.
void primitives(const Collider& c, std::vector<Primitive>& out) {
    const Vec2 o = c.offset();
    auto box = [&](Vec2 center, Vec2 half, int skin_axis) {
        Primitive p;
        p.kind = Primitive::Polygon;
        p.points = {center + Vec2(-half.x, -half.y), center + Vec2(half.x, -half.y),
                    center + Vec2(half.x, half.y), center + Vec2(-half.x, half.y)};
        p.skin_axis = skin_axis;
        out.push_back(std::move(p));
    };
    auto circle = [&](Vec2 center, float r, int axis) {
        Primitive p;
        p.kind = Primitive::Circle;
        p.center = center;
        p.radius = r;
        p.radius_axis = axis;
        out.push_back(std::move(p));
    };
    switch (c.kind()) {
        case ColliderKind::Box: {
            Vec2 s = static_cast<const BoxCollider&>(c).size();
            box(o, {std::fabs(s.x) * 0.5f, std::fabs(s.y) * 0.5f}, 0);
            break;
        }
        case ColliderKind::Circle:
            circle(o, std::fabs(static_cast<const CircleCollider&>(c).radius()), 0);
            break;
        case ColliderKind::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            Vec2 s{std::fabs(cap.size().x), std::fabs(cap.size().y)};
            bool vertical = cap.direction() == CapsuleDirection::Vertical;
            float across = vertical ? s.x : s.y;
            float along = vertical ? s.y : s.x;
            float r = across * 0.5f;
            // A capsule no longer than it is wide has no straight part, so a single circle stands
            // for it.
            if (along <= across) {
                circle(o, r, vertical ? 1 : 2);
                break;
            }
            // A vertical capsule of size (1, 3) gets r = 0.5 and hb = 1: a box with half size
            // (0.5, 1) and circles 1 above and 1 below the centre. world_outline relies on the
            // order box, positive end, negative end.
            float hb = (along - across) * 0.5f;
            Vec2 axis = vertical ? Vec2(0, 1) : Vec2(1, 0);
            box(o, vertical ? Vec2(r, hb) : Vec2(hb, r), vertical ? 1 : 2);
            circle(o + axis * hb, r, vertical ? 1 : 2);
            circle(o - axis * hb, r, vertical ? 1 : 2);
            break;
        }
        case ColliderKind::Polygon: {
            std::vector<Vec2> pts = static_cast<const PolygonCollider&>(c).points();
            for (Vec2& p : pts)
                p += o;
            // convex_pieces needs counter-clockwise points, so a clockwise outline is turned round
            // first.
            if (polygon_area(pts) < 0) std::reverse(pts.begin(), pts.end());
            std::vector<std::vector<Vec2>> pieces;
            convex_pieces(std::move(pts), pieces);
            for (auto& piece : pieces) {
                Primitive p;
                p.kind = Primitive::Polygon;
                p.points = std::move(piece);
                out.push_back(std::move(p));
            }
            break;
        }
        case ColliderKind::Edge: {
            Primitive p;
            p.kind = Primitive::Chain;
            p.points = static_cast<const EdgeCollider&>(c).points();
            for (Vec2& v : p.points)
                v += o;
            out.push_back(std::move(p));
            break;
        }
        case ColliderKind::TileMap: {
            const auto& tc = static_cast<const TileMapCollider&>(c);
            const TileMap* map = tc.tile_map();
            if (!map) break;
            for (auto& loop : tile_map_loops(*map)) {
                Primitive p;
                p.kind = Primitive::Loop;
                p.points = std::move(loop);
                for (Vec2& v : p.points)
                    v += o;
                out.push_back(std::move(p));
            }
            break;
        }
    }
}

float mapped_radius(const Primitive& p, const Affine2& m) {
    float lx = m.ex.Length();
    float ly = m.ey.Length();
    float s = p.radius_axis == 1 ? lx : p.radius_axis == 2 ? ly : std::max(lx, ly);
    return p.radius * s;
}

// Drops points closer than Box2D welds them; for loops the closing pair too.
void clean_chain(std::vector<b2Vec2>& v, bool loop) {
    std::vector<b2Vec2> out;
    out.reserve(v.size());
    for (const b2Vec2& p : v) {
        // The squared test means a distance of two slops or less, measured from the last point
        // kept and not from the last point seen.
        if (!out.empty() && b2DistanceSquared(out.back(), p) <= 4.0f * b2_linearSlop * b2_linearSlop)
            continue;
        out.push_back(p);
    }
    if (loop) {
        while (out.size() > 1 &&
               b2DistanceSquared(out.front(), out.back()) <= 4.0f * b2_linearSlop * b2_linearSlop)
            out.pop_back();
    }
    v.swap(out);
}

// Filters out what b2PolygonShape::Set can't use: too few or too many points, neighbours that
// nearly coincide, or almost no area. A box flattened to a line by a zero scale is rejected here.
bool valid_polygon(const b2Vec2* p, int n) {
    if (n < 3 || n > b2_maxPolygonVertices) return false;
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const b2Vec2& u = p[i];
        const b2Vec2& w = p[(i + 1) % n];
        area += u.x * w.y - w.x * u.y;
        if (b2DistanceSquared(u, w) <= 4.0f * b2_linearSlop * b2_linearSlop) return false;
    }
    return std::fabs(area) * 0.5f > 4.0f * b2_linearSlop * b2_linearSlop;
}

}  // namespace

// Turns the primitives into Box2D shapes through m. Each shape is a local passed by reference, so
// emit has to copy what it keeps. Primitives that collapse under the scale are left out silently,
// so a collider may emit nothing.
void for_each_shape(const Collider& c, const Affine2& m, const std::function<void(const b2Shape&)>& emit) {
    std::vector<Primitive> prims;
    primitives(c, prims);
    const bool mirrored = m.det() < 0;
    for (const Primitive& p : prims) {
        switch (p.kind) {
            case Primitive::Polygon: {
                std::vector<Vec2> local = p.points;
                if (p.skin_axis != 0) {
                    // The box of a capsule: pull its sides in by the polygon skin so they line up with
                    // the round ends.
                    float scale = p.skin_axis == 1 ? m.ex.Length() : m.ey.Length();
                    if (scale <= 0) break;
                    // The skin is a length after mapping, so it is divided by the scale: at scale
                    // 2 the local shrink is half the skin and maps back to the whole of it.
                    float shrink = b2_polygonRadius / scale;
                    Vec2 center{0, 0};
                    for (Vec2 v : local)
                        center += v;
                    center /= static_cast<float>(local.size());
                    bool ok = true;
                    for (Vec2& v : local) {
                        float& coord = p.skin_axis == 1 ? v.x : v.y;
                        float ref = p.skin_axis == 1 ? center.x : center.y;
                        float d = coord - ref;
                        // A box narrower than its two skins would turn inside out, so it is
                        // dropped and only the round ends remain.
                        if (std::fabs(d) <= shrink) ok = false;
                        coord = ref + (d > 0 ? d - shrink : d + shrink);
                    }
                    if (!ok) break;
                }
                b2Vec2 pts[b2_maxPolygonVertices];
                int n = 0;
                for (Vec2 v : local) {
                    if (n == b2_maxPolygonVertices) break;
                    pts[n++] = m.apply(v);
                }
                // A mirror makes the points clockwise; reversing them restores the
                // counter-clockwise order.
                if (mirrored) std::reverse(pts, pts + n);
                if (!valid_polygon(pts, n)) break;
                b2PolygonShape shape;
                shape.Set(pts, n);
                emit(shape);
                break;
            }
            case Primitive::Circle: {
                float r = mapped_radius(p, m);
                if (r <= b2_linearSlop) break;
                b2CircleShape shape;
                shape.m_p = m.apply(p.center);
                shape.m_radius = r;
                emit(shape);
                break;
            }
            case Primitive::Loop: {
                std::vector<b2Vec2> v;
                v.reserve(p.points.size());
                for (Vec2 q : p.points)
                    v.push_back(m.apply(q));
                // Keep the solid side on the left (the chain's normal on its right) under a mirror.
                if (mirrored) std::reverse(v.begin(), v.end());
                // Cleaned after mapping, since a small scale can bring points together that were
                // well apart in local units.
                clean_chain(v, true);
                if (v.size() < 3) break;
                b2ChainShape shape;
                shape.CreateLoop(v.data(), static_cast<int32>(v.size()));
                emit(shape);
                break;
            }
            case Primitive::Chain: {
                std::vector<b2Vec2> v;
                v.reserve(p.points.size());
                for (Vec2 q : p.points)
                    v.push_back(m.apply(q));
                clean_chain(v, false);
                if (v.size() < 2) break;
                // Chains collide on one side only; an edge collider is solid from both, so it is
                // made of the chain and its reverse.
                for (int pass = 0; pass < 2; ++pass) {
                    if (pass == 1) std::reverse(v.begin(), v.end());
                    size_t n = v.size();
                    // The ghost vertices carry the end segments straight on: for v[0] = (0, 0) and
                    // v[1] = (1, 0), prev is (-1, 0). They are worked out in each pass because the
                    // reversal swaps the ends.
                    b2Vec2 prev = v[0] + (v[0] - v[1]);
                    b2Vec2 next = v[n - 1] + (v[n - 1] - v[n - 2]);
                    b2ChainShape shape;
                    shape.CreateChain(v.data(), static_cast<int32>(n), prev, next);
                    emit(shape);
                }
                break;
            }
        }
    }
}

// Gives the outline in world space as one ring that doesn't repeat its first point. Edge and tile
// map colliders leave out empty.
void world_outline(const Collider& c, std::vector<Vec2>& out) {
    out.clear();
    std::vector<Primitive> prims;
    primitives(c, prims);
    Affine2 m = world_affine(c);
    auto add_circle = [&](Vec2 center, float r, float from, float to, int n) {
        b2Vec2 cc = m.apply(center);
        for (int i = 0; i <= n; ++i) {
            float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(n);
            out.push_back({cc.x + r * std::cos(a), cc.y + r * std::sin(a)});
        }
    };
    constexpr float kPi = 3.14159265f;
    // A capsule short enough to be a single circle has one primitive and falls through to the
    // circle case below.
    if (c.kind() == ColliderKind::Capsule && prims.size() == 3) {
        // A stadium: the two round ends joined by the sides of the box.
        const Primitive& top = prims[1];
        const Primitive& bottom = prims[2];
        float r = mapped_radius(top, m);
        b2Vec2 a = m.apply(top.center), b = m.apply(bottom.center);
        // ang points from the second end to the first. For an upright capsule it is 90 degrees, so
        // the first arc runs from 0 to 180 and the second from 180 to 360, nine points each.
        float ang = std::atan2(a.y - b.y, a.x - b.x);
        add_circle(top.center, r, ang - kPi / 2, ang + kPi / 2, 8);
        add_circle(bottom.center, r, ang + kPi / 2, ang + 3 * kPi / 2, 8);
        return;
    }
    for (const Primitive& p : prims) {
        if (p.kind == Primitive::Circle) {
            add_circle(p.center, mapped_radius(p, m), 0, 2 * kPi, 16);
            // The arc from 0 to 360 degrees ends where it began; dropping the last of its 17
            // points leaves 16.
            out.pop_back();
            return;
        }
    }
    // Taken from the collider's own points, because the convex pieces would add inner cuts to the
    // outline.
    if (c.kind() == ColliderKind::Polygon) {
        for (Vec2 v : static_cast<const PolygonCollider&>(c).points()) {
            b2Vec2 w = m.apply(v + c.offset());
            out.push_back({w.x, w.y});
        }
        return;
    }
    if (c.kind() == ColliderKind::Box && !prims.empty()) {
        for (Vec2 v : prims[0].points) {
            b2Vec2 w = m.apply(v);
            out.push_back({w.x, w.y});
        }
    }
}

namespace {

// Cell coordinates (in the map's local frame, offset removed) of a world point.
Vec2 tile_local(const TileMapCollider& c, const TileMap& map, Vec2 world) {
    // The result is in fractional cells: with cell size 0.5 and no offset, local x = 1.3 gives
    // 2.6, which lies in column 2. A cell size of zero or less counts as 1, which avoids a
    // division by zero.
    Vec3 local = map.object().transform().inverse_transform_point({world.x, world.y, 0});
    float cs = map.cell_size() > 0 ? map.cell_size() : 1.0f;
    return {(local.x - c.offset().x) / cs, (local.y - c.offset().y) / cs};
}

}  // namespace

// Looks the point up in the tiles and not in the Box2D shapes, because those are chains along the
// border and have no inside.
bool tile_map_contains(const Collider& c, Vec2 world) {
    if (c.kind() != ColliderKind::TileMap) return false;
    const auto& tc = static_cast<const TileMapCollider&>(c);
    const TileMap* map = tc.tile_map();
    if (!map) return false;
    Vec2 l = tile_local(tc, *map, world);
    // floor and not a plain cast: -0.5 must become cell -1, where a cast would give 0.
    return map->has_tile({static_cast<int>(std::floor(l.x)), static_cast<int>(std::floor(l.y))});
}

// True if a tile lies in the cell range that encloses the world box. All four corners are mapped
// because the map may be turned or mirrored; the range is then the bounding box of the mapped
// corners.
bool tile_map_overlaps(const Collider& c, const Rect& box) {
    if (c.kind() != ColliderKind::TileMap) return false;
    const auto& tc = static_cast<const TileMapCollider&>(c);
    const TileMap* map = tc.tile_map();
    if (!map) return false;
    Vec2 corners[4] = {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 w : corners) {
        Vec2 l = tile_local(tc, *map, w);
        lo = glm::min(lo, l);
        hi = glm::max(hi, l);
    }
    // Clamped to the map, so a large box costs no more than a scan of the whole map and a box
    // beside it gives an empty range. Upper edges are inclusive: 0.5 to 2.0 covers columns 0 to 2.
    int x0 = std::max(0, static_cast<int>(std::floor(lo.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
    int x1 = std::min(map->width() - 1, static_cast<int>(std::floor(hi.x)));
    int y1 = std::min(map->height() - 1, static_cast<int>(std::floor(hi.y)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (map->has_tile({x, y})) return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Collider

const char* collider_kind_name(ColliderKind k) {
    switch (k) {
        case ColliderKind::Box:
            return "box";
        case ColliderKind::Circle:
            return "circle";
        case ColliderKind::Capsule:
            return "capsule";
        case ColliderKind::Polygon:
            return "polygon";
        case ColliderKind::Edge:
            return "edge";
        case ColliderKind::TileMap:
            return "tilemap";
    }
    return "box";
}

Collider::~Collider() {
    // Normally the scene detaches a component before freeing it; if not, the world drops the record
    // at its next update.
    if (Backend* b = backend()) {
        b->world->forget_component(b);
        b->world->orphans = true;
    }
}

void Collider::set_trigger(bool on) {
    if (trigger_ == on) return;
    trigger_ = on;
    shape_changed();
}

void Collider::set_offset(Vec2 o) {
    if (offset_ == o) return;
    offset_ = o;
    shape_changed();
}

// Friction and bounciness don't alter the geometry, so they go straight to the live fixtures
// instead of marking the collider dirty.
void Collider::set_friction(float f) {
    if (friction_ == f) return;
    friction_ = f;
    material_changed();
}

void Collider::set_bounciness(float b) {
    if (bounciness_ == b) return;
    bounciness_ = b;
    material_changed();
}

void Collider::material_changed() {
    Backend* b = backend();
    if (!b || !b->body) return;
    for (b2Fixture* f : b->fixtures) {
        f->SetFriction(friction_);
        f->SetRestitution(bounciness_);
    }
    // Existing contacts mixed the old values when they began.
    for (b2ContactEdge* e = b->body->GetContactList(); e; e = e->next) {
        b2Contact* k = e->contact;
        // The contact list belongs to the body, which may carry fixtures of other colliders, so
        // contacts are picked by this collider's own fixtures.
        auto mine = [&](b2Fixture* f) {
            return std::find(b->fixtures.begin(), b->fixtures.end(), f) != b->fixtures.end();
        };
        if (mine(k->GetFixtureA()) || mine(k->GetFixtureB())) {
            k->ResetFriction();
            k->ResetRestitution();
        }
    }
}

// Computed anew on each call from the settings and the current transform, not from the Box2D
// shapes. Circles are padded by their mapped radius: centre (2, 1) with radius 0.5 spans (1.5,
// 0.5) to (2.5, 1.5).
Rect Collider::bounds() const {
    std::vector<Primitive> prims;
    primitives(*this, prims);
    Affine2 m = world_affine(*this);
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    auto add = [&](b2Vec2 p, float r) {
        lo = glm::min(lo, Vec2(p.x - r, p.y - r));
        hi = glm::max(hi, Vec2(p.x + r, p.y + r));
    };
    for (const Primitive& p : prims) {
        if (p.kind == Primitive::Circle) {
            add(m.apply(p.center), mapped_radius(p, m));
        } else {
            for (Vec2 v : p.points)
                add(m.apply(v), 0);
        }
    }
    // Limits that are still inverted mean nothing was added, as for a tile map without tiles; the
    // result is then a zero-size box at the offset.
    if (lo.x > hi.x) {
        b2Vec2 c = m.apply(offset_);
        return {{c.x, c.y}, {c.x, c.y}};
    }
    return {lo, hi};
}

RigidBody* Collider::attached_body() const {
    return object().get_component_in_parent<RigidBody>();
}

void Collider::on_attach() {
    engine().physics().collider_changed(*this);
}

void Collider::on_detach() {
    engine().physics().collider_removed(*this);
}

void Collider::on_live_changed() {
    engine().physics().collider_changed(*this);
}

// Only marks the record; no fixture is touched here. A collider without a backend has nothing to
// mark, and its fields already hold the new value.
void Collider::shape_changed() {
    if (Backend* b = backend()) b->world->mark_dirty(b);
}

void BoxCollider::set_size(Vec2 s) {
    if (size_ == s) return;
    size_ = s;
    shape_changed();
}

void CircleCollider::set_radius(float r) {
    if (radius_ == r) return;
    radius_ = r;
    shape_changed();
}

void CapsuleCollider::set_size(Vec2 s) {
    if (size_ == s) return;
    size_ = s;
    shape_changed();
}

void CapsuleCollider::set_direction(CapsuleDirection d) {
    if (direction_ == d) return;
    direction_ = d;
    shape_changed();
}

// There is no comparison with the old points, so each call marks the shapes dirty. Either winding
// is accepted, since primitives turns clockwise points round.
void PolygonCollider::set_points(std::vector<Vec2> p) {
    points_ = std::move(p);
    shape_changed();
}

void EdgeCollider::set_points(std::vector<Vec2> p) {
    points_ = std::move(p);
    shape_changed();
}

// ---------------------------------------------------------------------------------------------
// Tile map collider

TileMap* TileMapCollider::tile_map() const {
    return object().get_component<TileMap>();
}

// Traces the borders of the solid cells in local units, without the collider's offset. Sides
// between two solid cells are left out. Outer borders come out counter-clockwise and holes
// clockwise, because the solid side stays on the left.
std::vector<std::vector<Vec2>> tile_map_loops(const TileMap& map) {
    const int w = map.width();
    const int h = map.height();
    const float cs = map.cell_size();
    auto solid = [&](int x, int y) { return map.has_tile({x, y}); };
    // Directed boundary edges with the solid cell on their left. Directions: 0 +x, 1 +y, 2 -x, 3 -y.
    struct Edge {
        int64_t from;
        int64_t to;
        int dir;
        bool used;
    };
    // A row of w cells has w + 1 corners. With w = 3, corner (2, 1) gets id 6, and vertex turns it
    // back into 6 % 4 = 2 and 6 / 4 = 1.
    const int64_t stride = static_cast<int64_t>(w) + 1;
    auto id = [&](int x, int y) { return static_cast<int64_t>(y) * stride + x; };
    std::vector<Edge> edges;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!solid(x, y)) continue;
            // At the rim these tests ask about cells one step outside the map, such as x = -1, so
            // has_tile has to accept them and answer false for the border to close.
            if (!solid(x, y - 1)) edges.push_back({id(x, y), id(x + 1, y), 0, false});
            if (!solid(x + 1, y)) edges.push_back({id(x + 1, y), id(x + 1, y + 1), 1, false});
            if (!solid(x, y + 1)) edges.push_back({id(x + 1, y + 1), id(x, y + 1), 2, false});
            if (!solid(x - 1, y)) edges.push_back({id(x, y + 1), id(x, y), 3, false});
        }
    }
    // Sorted by start corner for the binary search in outgoing. From here on edges must not be
    // reordered or added, since the walk keeps pointers into the vector.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) {
        return a.from != b.from ? a.from < b.from : a.dir < b.dir;
    });
    auto outgoing = [&](int64_t from) {
        auto lo = std::lower_bound(edges.begin(), edges.end(), from,
                                   [](const Edge& e, int64_t v) { return e.from < v; });
        auto hi = lo;
        while (hi != edges.end() && hi->from == from)
            ++hi;
        return std::pair{lo, hi};
    };
    auto vertex = [&](int64_t v) {
        return Vec2(static_cast<float>(v % stride) * cs, static_cast<float>(v / stride) * cs);
    };

    std::vector<std::vector<Vec2>> loops;
    for (Edge& start : edges) {
        if (start.used) continue;
        // Walk the loop; where two edges leave a vertex (cells touching at a corner), take the left
        // turn, so each region closes on itself instead of crossing into its diagonal neighbour.
        std::vector<int> dirs;
        std::vector<int64_t> verts;
        Edge* e = &start;
        // Marking each edge as used puts it in one loop at most. The walk ends when no unused edge
        // leaves the corner it has reached.
        while (e && !e->used) {
            e->used = true;
            verts.push_back(e->from);
            dirs.push_back(e->dir);
            auto [lo, hi] = outgoing(e->to);
            Edge* next = nullptr;
            // 1 is a left turn, 0 straight on, 3 a right turn. Heading -y (3), a left turn gives
            // (3 + 1) % 4 = 0, which is +x.
            for (int turn : {1, 0, 3}) {
                int want = (e->dir + turn) % 4;
                for (auto it = lo; it != hi; ++it) {
                    if (!it->used && it->dir == want) {
                        next = &*it;
                        break;
                    }
                }
                if (next) break;
            }
            e = next;
        }
        // Keep only the corners.
        std::vector<Vec2> loop;
        const size_t n = verts.size();
        for (size_t i = 0; i < n; ++i) {
            // A corner stays only if the direction changes there; the modulo compares the first
            // edge with the last. A row of three tiles has 8 edges and keeps 4 corners.
            if (dirs[i] != dirs[(i + n - 1) % n]) loop.push_back(vertex(verts[i]));
        }
        if (loop.size() >= 3) loops.push_back(std::move(loop));
    }
    return loops;
}

}  // namespace starhop::platform
