// Contact and overlap events: the touching pairs after each step against those of the step before,
// delivered once the world is unlocked.
#include <algorithm>

#include "platform/physics/collision.h"
#include "platform/physics/physics_internal.h"

namespace starhop::platform {

namespace {

// Looks for a component that could receive callbacks; one is enough, so the scan stops at the
// first.
bool has_behaviour(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (c->as_behaviour()) return true;
    }
    return false;
}

}  // namespace

// Rebuilds touches from Box2D's contacts and our own overlap pairs, sorted so that entries of one
// pair are adjacent. diff_and_deliver depends on that order for its merge with active.
void PhysicsWorld::Impl::collect_touches() {
    touches.clear();
    uint32_t order = 0;
    // The lower serial becomes side a whichever way round the pair was found: serials 7 and 3 give
    // lo 3, hi 7. The trigger flag belongs to the key, so switching a collider to trigger during
    // contact ends the solid pair and begins a trigger one.
    auto add = [&](Collider::Backend* x, Collider::Backend* y, b2Contact* k) {
        Touch t;
        if (x->serial < y->serial) {
            t.pair = {x->serial, y->serial, x->trigger || y->trigger, x, y};
        } else {
            t.pair = {y->serial, x->serial, x->trigger || y->trigger, y, x};
        }
        t.order = order++;
        t.contact = k;
        touches.push_back(t);
    };
    for (b2Contact* k = world->GetContactList(); k; k = k->GetNext()) {
        // A contact disabled for this step counts as not touching, so a pair with no other contact
        // gets no Begin, or an End if it was active.
        if (!k->IsTouching() || !k->IsEnabled()) continue;
        Collider::Backend* ra = rec_of(k->GetFixtureA());
        Collider::Backend* rb = rec_of(k->GetFixtureB());
        if (!ra || !rb || ra == rb) continue;
        add(ra, rb, k);
    }
    // Pairs Box2D never makes: two non-dynamic bodies where one side is a trigger and at least
    // one side has a rigid body (kinematic against static, kinematic against kinematic ...). They
    // change only when something that is not dynamic moves or changes, so while nothing did (a
    // level's coins hanging still) last step's answer stands.
    if (own_seen != own_changes) {
        own_seen = own_changes;
        own_pairs.clear();
        for (Collider::Backend* src : overlap_sources) {
            // Box2D already pairs dynamic bodies with the others, so testing them here would
            // report those touches twice.
            if (!src->body || src->body->GetType() == b2_dynamicBody) continue;
            const b2Transform& xa = src->body->GetTransform();
            for (b2Fixture* f : src->fixtures) {
                const int n = f->GetShape()->GetChildCount();
                for (int i = 0; i < n; ++i) {
                    // The broad phase compares boxes, which may overlap while the shapes do not.
                    // The exact test further down decides.
                    query(*world, f->GetAABB(i), [&](b2Fixture* g, int32 j) {
                        Collider::Backend* rg = rec_of(g);
                        if (!rg || rg == src) return true;
                        b2Body* gb = g->GetBody();
                        if (gb == src->body || gb->GetType() == b2_dynamicBody) return true;
                        if (!src->trigger && !rg->trigger) return true;
                        // Two colliders that both hang on static bodies of their own produce no
                        // events, even when one is a trigger.
                        if (!src->owner && !rg->owner) return true;
                        if (!owner.layers_collide(src->layer, rg->layer)) return true;
                        if (!b2TestOverlap(f->GetShape(), i, g->GetShape(), j, xa, gb->GetTransform()))
                            return true;
                        // The same pair may be stored several times, by different fixtures or from
                        // both sides. The grouping by pair later merges the copies into one event.
                        own_pairs.emplace_back(src, rg);
                        return true;
                    });
                }
            }
        }
    }
    for (const auto& [src, rg] : own_pairs)
        add(src, rg, nullptr);
    // std::sort is not stable, so the discovery order breaks ties and keeps the contact points of
    // a pair in a repeatable sequence.
    std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) {
        if (!x.pair.same(y.pair)) return x.pair < y.pair;
        return x.order < y.order;
    });
}

// Tells whether a behaviour sits on the collider's object or on the object of its body, the two
// places deliver_side sends to. The answer is cached under event_stamp, which must advance before
// the first call of a step.
bool PhysicsWorld::Impl::wants_events(Collider::Backend* c) {
    if (!c->component) return false;
    // Asked once per step: the floor is in a pair with everything standing on it.
    if (c->wants_stamp == event_stamp) return c->wants;
    const GameObject& o = c->component->object();
    c->wants_stamp = event_stamp;
    c->wants = has_behaviour(o) ||
               (c->rigid_body && &c->rigid_body->object() != &o && has_behaviour(c->rigid_body->object()));
    return c->wants;
}

// Walks two sorted lists side by side: the pairs touching now and those of the step before. With
// active {A, B} and touches {B, C}, A ends, B continues and C begins.
void PhysicsWorld::Impl::diff_and_deliver() {
    collect_touches();
    ++event_stamp;
    current.clear();
    events.clear();
    points.clear();
    // Group the touches by pair; begin/continue events with their contact points.
    std::vector<Event> ends;
    size_t ai = 0;
    // Stores the range as indices because points may reallocate while it grows. Trigger pairs and
    // overlaps without a contact get an empty range.
    auto emit_points = [&](size_t from, size_t to, const Pair& p, Event& e) {
        e.points_begin = static_cast<uint32_t>(points.size());
        if (!p.trigger) {
            for (size_t k = from; k < to; ++k) {
                b2Contact* contact = touches[k].contact;
                if (!contact) continue;
                b2WorldManifold wm;
                contact->GetWorldManifold(&wm);
                int n = contact->GetManifold()->pointCount;
                // Box2D's normal runs from fixture A to fixture B, an order unrelated to our
                // serials, so it is flipped when fixture A belongs to side b.
                bool a_first = rec_of(contact->GetFixtureA()) == p.a;
                b2Vec2 normal = a_first ? wm.normal : -wm.normal;
                for (int i = 0; i < n; ++i)
                    points.push_back({wm.points[i], normal});
            }
        }
        e.points_end = static_cast<uint32_t>(points.size());
    };
    for (size_t i = 0; i < touches.size();) {
        size_t j = i + 1;
        while (j < touches.size() && touches[j].pair.same(touches[i].pair))
            ++j;
        const Pair& p = touches[i].pair;
        // Old pairs that sort before p have no touch left this step, since touches come in the
        // same order.
        while (ai < active.size() && active[ai] < p) {
            ends.push_back({ContactPhase::End, active[ai], 0, 0});
            ++ai;
        }
        Event e{ContactPhase::Begin, p, 0, 0};
        if (ai < active.size() && active[ai].same(p)) {
            e.phase = ContactPhase::Continue;
            ++ai;
        }
        // Recorded even when nobody listens: a behaviour added while the contact lasts then gets
        // Continue, and the End later.
        current.push_back(p);
        if (wants_events(p.a) || wants_events(p.b)) {
            emit_points(i, j, p, e);
            events.push_back(e);
        }
        i = j;
    }
    for (; ai < active.size(); ++ai)
        ends.push_back({ContactPhase::End, active[ai], 0, 0});
    // Done before any callback runs, so active already describes this step during delivery. The
    // old list goes to current, which is cleared on the next call.
    active.swap(current);

    // Separations first, then new and lasting contacts, each in pair order.
    ++delivering;
    for (const Event& e : ends)
        deliver(e, points);
    for (const Event& e : events)
        deliver(e, points);
    --delivering;
}

// Tells side a first, then side b. The components are checked again in between because the first
// callback may have removed either collider.
void PhysicsWorld::Impl::deliver(const Event& e, const std::vector<PointRec>& pts) {
    if (!e.pair.a->component || !e.pair.b->component) return;
    const PointRec* p = pts.data() + e.points_begin;
    size_t n = e.points_end - e.points_begin;
    deliver_side(e.phase, e.pair.a, e.pair.b, e.pair.trigger, p, n, 1, false);
    if (!e.pair.a->component || !e.pair.b->component) return;
    deliver_side(e.phase, e.pair.b, e.pair.a, e.pair.trigger, p, n, -1, false);
}

// Sends one side's view to the collider's own object and to its body's object. Both component
// pointers must be non-null, which deliver checks before each call.
void PhysicsWorld::Impl::deliver_side(ContactPhase phase, Collider::Backend* self, Collider::Backend* other,
                                      bool trigger, const PointRec* pts, size_t n, float sign,
                                      bool skip_dying) {
    Collider& me = *self->component;
    Collider& them = *other->component;
    GameObject& obj = me.object();
    GameObject* body_obj = self->rigid_body ? &self->rigid_body->object() : nullptr;
    // When the body sits on the collider's own object, the second target is dropped so that the
    // object is not told twice.
    if (body_obj == &obj) body_obj = nullptr;
    bool to_obj = !(skip_dying && obj.destroy_pending());
    bool to_body = body_obj && !(skip_dying && body_obj->destroy_pending());
    if (trigger) {
        if (to_obj) engine.deliver_overlap(obj, phase, them);
        if (to_body) engine.deliver_overlap(*body_obj, phase, them);
        return;
    }
    if (!to_obj && !to_body) return;
    Collision col;
    col.collider = &me;
    col.other_collider = &them;
    col.other = &them.object();
    col.other_body = other->rigid_body;
    col.contacts.reserve(n);
    // Stored normals run from a to b. With sign -1, side b receives (0,-1) where side a got (0,1),
    // so both see it pointing away from themselves.
    for (size_t i = 0; i < n; ++i)
        col.contacts.push_back({from_b2(pts[i].point), from_b2(pts[i].normal) * sign});
    // The solver has already changed the velocities by now, so the ones saved before the step give
    // the impact speed. A side without a simulated body counts as still: a receiver falling at
    // (0,-5) onto it gets (0,5).
    b2Vec2 vs = self->owner ? self->owner->prestep_velocity : b2Vec2(0, 0);
    b2Vec2 vo = other->owner ? other->owner->prestep_velocity : b2Vec2(0, 0);
    col.relative_velocity = from_b2(vo - vs);
    if (to_obj) engine.deliver_contact(obj, phase, col);
    if (to_body) engine.deliver_contact(*body_obj, phase, col);
}

}  // namespace starhop::platform
