// The one-way rule of PlatformEffector: decided once per contact, when its shapes begin to touch,
// and held by disabling the contact before every solve until the shapes part.
#include <algorithm>
#include <unordered_set>

#include "platform/physics/physics_internal.h"
#include "platform/physics/platform_effector.h"

namespace starhop::platform {

namespace {

// How far below the platform's top a shape's bottom may start its contact and still count as
// landing: Box2D's skins and slop, with room to spare.
constexpr float kLandingSlack = 0.05f;

bool is_one_way(const b2Fixture* f) {
    if (f->IsSensor()) return false;
    const Collider::Backend* rec = rec_of(f);
    if (!rec || !rec->component || !rec->component->used_by_effector()) return false;
    const PlatformEffector* e = rec->component->object().get_component<PlatformEffector>();
    return e && e->enabled();
}

class OneWayRule final : public b2ContactListener {
  public:
    explicit OneWayRule(const float& step) : step_(step) {}

    void BeginContact(b2Contact* k) override {
        b2Fixture* a = k->GetFixtureA();
        b2Fixture* b = k->GetFixtureB();
        if (a->IsSensor() || b->IsSensor()) return;
        bool a_one_way = is_one_way(a);
        if (!a_one_way && !is_one_way(b)) return;
        b2Fixture* platform = a_one_way ? a : b;
        b2Fixture* other = a_one_way ? b : a;
        b2AABB pbox, obox;
        platform->GetShape()->ComputeAABB(&pbox, platform->GetBody()->GetTransform(),
                                          a_one_way ? k->GetChildIndexA() : k->GetChildIndexB());
        other->GetShape()->ComputeAABB(&obox, other->GetBody()->GetTransform(),
                                       a_one_way ? k->GetChildIndexB() : k->GetChildIndexA());
        float fall = other->GetBody()->GetLinearVelocity().y - platform->GetBody()->GetLinearVelocity().y;
        float allowance = kLandingSlack + std::max(0.0f, -fall) * step_;
        if (obox.lowerBound.y < pbox.upperBound.y - allowance) passing_.insert(k);
    }

    void EndContact(b2Contact* k) override {
        if (!passing_.empty()) passing_.erase(k);
    }

    void PreSolve(b2Contact* k, const b2Manifold*) override {
        if (!passing_.empty() && passing_.count(k)) k->SetEnabled(false);
    }

  private:
    const float& step_;
    // Contacts let through; each leaves at its EndContact, which Box2D sends before it frees a
    // touching contact.
    std::unordered_set<const b2Contact*> passing_;
};

}  // namespace

std::unique_ptr<b2ContactListener> make_one_way_rule(const float& step) {
    return std::make_unique<OneWayRule>(step);
}

}  // namespace starhop::platform
