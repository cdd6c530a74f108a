// Buoyancy: the lift, drag and flow of water areas on the dynamic bodies inside them.
#include <algorithm>
#include <cmath>

#include "platform/physics/physics_internal.h"

namespace starhop::platform {

namespace {

// Submerged fraction at which a buoyancy area's drag is at full strength.
constexpr float kFullDragFraction = 0.1f;

// Clips a polygon to a box (Sutherland-Hodgman, one side at a time).
void clip_to_rect(const std::vector<Vec2>& in, const Rect& r, std::vector<Vec2>& out) {
    // Cuts the outline against the four sides in turn, each pass feeding the next, and leaves out
    // empty when nothing remains. A unit square from 0 to 1 against a region ending at y = 0.25
    // comes through the first three passes whole and leaves the last as (0,0), (1,0), (1,0.25),
    // (0,0.25).
    std::vector<Vec2> cur = in, next;
    for (int side = 0; side < 4 && !cur.empty(); ++side) {
        auto inside = [&](Vec2 p) {
            switch (side) {
                case 0:
                    return p.x >= r.min.x;
                case 1:
                    return p.x <= r.max.x;
                case 2:
                    return p.y >= r.min.y;
                default:
                    return p.y <= r.max.y;
            }
        };
        // Called when exactly one end of the edge is inside, so the two coordinates differ and the
        // division cannot be by zero.
        auto cut = [&](Vec2 a, Vec2 b) {
            float t;
            switch (side) {
                case 0:
                    t = (r.min.x - a.x) / (b.x - a.x);
                    break;
                case 1:
                    t = (r.max.x - a.x) / (b.x - a.x);
                    break;
                case 2:
                    t = (r.min.y - a.y) / (b.y - a.y);
                    break;
                default:
                    t = (r.max.y - a.y) / (b.y - a.y);
                    break;
            }
            return a + (b - a) * t;
        };
        next.clear();
        // The modulo closes the outline from the last vertex to the first. Keeping a before adding
        // the crossing preserves the winding order that the area sum relies on.
        for (size_t i = 0, n = cur.size(); i < n; ++i) {
            Vec2 a = cur[i], b = cur[(i + 1) % n];
            bool ia = inside(a), ib = inside(b);
            if (ia) next.push_back(a);
            if (ia != ib) next.push_back(cut(a, b));
        }
        cur.swap(next);
    }
    out.swap(cur);
}

// Area (unsigned) and centroid of a polygon.
float area_centroid(const std::vector<Vec2>& p, Vec2& centroid) {
    // Shoelace sum: a becomes twice the signed area, so the centroid divisor of six areas is 3a
    // and its sign cancels for either winding. For a square from (0,0) to (2,2), a = 8 and c =
    // (24,24), giving centroid (1,1) and area 4.
    float a = 0;
    Vec2 c{0, 0};
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % n];
        float cr = u.x * v.y - v.x * u.y;
        a += cr;
        c += (u + v) * cr;
    }
    // A collapsed or empty outline would divide by nearly zero, so it reports no area and its
    // first vertex, or the origin.
    if (std::fabs(a) < 1e-12f) {
        centroid = p.empty() ? Vec2(0, 0) : p[0];
        return 0;
    }
    centroid = c / (3.0f * a);
    return std::fabs(0.5f * a);
}

}  // namespace

// Works in two passes: the queries find the largest submerged part of each collider, then the
// forces are applied. Overlapping water shapes therefore do not add up on one collider.
void PhysicsWorld::Impl::apply_buoyancy(float) {
    if (areas.empty()) return;
    // A record whose stamp differs still holds values from an earlier step, which saves resetting
    // all colliders here.
    ++stamp;
    buoyant.clear();
    const b2Vec2 gravity = world->GetGravity();
    for (BuoyancyArea* area : areas) {
        if (!area->is_live()) continue;
        const float surface = area->surface_world_y();
        for (Collider* t : area->object().get_components<Collider>()) {
            Collider::Backend* tr = t->backend();
            if (!t->is_trigger() || !t->is_live() || !tr || tr->fixtures.empty()) continue;
            Rect region = t->bounds();
            // Water fills the trigger box up to the surface: bounds from y = -3 to 1 with the
            // surface at 0 give a region from -3 to 0. A surface at or below the bottom leaves
            // nothing to test.
            region.max.y = std::min(region.max.y, surface);
            if (region.max.y <= region.min.y) continue;
            // The query reports proxies, and a collider may own several. A fresh number per water
            // shape lets the first one claim the collider and the rest be skipped.
            ++sub_stamp;
            b2AABB box;
            box.lowerBound = to_b2(region.min);
            box.upperBound = to_b2(region.max);
            query(*world, box, [&](b2Fixture* g, int32) {
                Collider::Backend* rg = rec_of(g);
                if (!rg || !rg->component || rg->trigger || rg->sub_stamp == sub_stamp) return true;
                if (g->GetBody()->GetType() != b2_dynamicBody) return true;
                if (!owner.layers_collide(tr->layer, rg->layer)) return true;
                rg->sub_stamp = sub_stamp;
                world_outline(*rg->component, outline);
                // Edges and tile maps have no outline, so they end here and get no lift.
                if (outline.size() < 3) return true;
                Vec2 whole_c;
                float whole = area_centroid(outline, whole_c);
                clip_to_rect(outline, region, clipped);
                if (clipped.size() < 3) return true;
                Vec2 c;
                float a = area_centroid(clipped, c);
                // First contact with water this step: clear the old result and list the record
                // once, however many regions it meets.
                if (rg->stamp != stamp) {
                    rg->stamp = stamp;
                    rg->submerged = 0;
                    buoyant.push_back(rg);
                }
                // Strictly greater, so on a tie the area found first keeps the collider. A zero
                // overlap stores nothing and the second pass skips the record.
                if (a > rg->submerged) {
                    rg->submerged = a;
                    rg->submerged_centroid = c;
                    rg->full_area = whole;
                    rg->area = area;
                }
                return true;
            });
        }
    }
    for (Collider::Backend* rg : buoyant) {
        if (rg->submerged <= 0 || !rg->body || !rg->area) continue;
        const BuoyancyArea& area = *rg->area;
        b2Body* body = rg->body;
        // Rounding in the clip can push the ratio slightly above one, hence the cap.
        float fraction = rg->full_area > 0 ? std::min(1.0f, rg->submerged / rg->full_area) : 1.0f;
        // Drag reaches full strength once a tenth of the body is under: a floating body, mostly
        // above the surface, must still settle instead of bobbing.
        float drag = std::min(1.0f, fraction / kFullDragFraction);
        b2Vec2 at = to_b2(rg->submerged_centroid);
        // Lift opposes gravity, scaled by the submerged area: density 2, area 0.5 and gravity
        // (0,-10) give (0,10). It acts at the submerged centroid, so off-centre lift also turns
        // the body.
        b2Vec2 force = -area.density() * rg->submerged * gravity;
        // Uses the velocity of the submerged point, which includes the body's spin. Scaling by
        // mass makes the slowing effect independent of how heavy the body is.
        force -= area.linear_damping() * drag * body->GetMass() * body->GetLinearVelocityFromWorldPoint(at);
        float flow = area.flow_angle() * kDeg2Rad;
        force += area.flow_magnitude() * drag * b2Vec2(std::cos(flow), std::sin(flow));

        // The last argument wakes a sleeping body, which would otherwise ignore the force.
        body->ApplyForce(force, at, true);
        body->ApplyTorque(-area.angular_damping() * drag * body->GetInertia() * body->GetAngularVelocity(),
                          true);
    }
}

// Adding an area twice keeps one entry, so its water is not queried twice.
void PhysicsWorld::area_added(BuoyancyArea& area) {
    auto& v = impl_->areas;
    if (std::find(v.begin(), v.end(), &area) == v.end()) v.push_back(&area);
}

// Records keep a raw pointer to the area that won them. It is cleared here so that none outlives
// the area.
void PhysicsWorld::area_removed(BuoyancyArea& area) {
    auto& v = impl_->areas;
    v.erase(std::remove(v.begin(), v.end(), &area), v.end());
    for (Collider::Backend* c : impl_->buoyant) {
        if (c->area == &area) c->area = nullptr;
    }
    for (Collider::Backend* c : impl_->colliders) {
        if (c->area == &area) c->area = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Buoyancy area

BuoyancyArea::~BuoyancyArea() = default;

// The level is a local height, so moving or scaling the object moves the surface with it.
float BuoyancyArea::surface_world_y() const {
    return transform().transform_point({0, surface_level_, 0}).y;
}

void BuoyancyArea::on_attach() {
    engine().physics().area_added(*this);
}

void BuoyancyArea::on_detach() {
    engine().physics().area_removed(*this);
}

}  // namespace starhop::platform
