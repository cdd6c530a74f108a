/*
 * Owns the game objects in numbered slots and drives their life from creation to release. New
 * objects are linked and indexed first; attaching then registers behaviours by phase order, and
 * created calls follow on active objects, which queues them for their first frame. Destroying only
 * marks and queues: flush_destroyed later runs the callbacks, unlinks the objects and frees the
 * slots. A slot's generation moves on when its object goes, so handles to it stop resolving.
 * Prototypes share the slots but stay out of the name index, the live count and the attach step.
 */
#include "platform/scene.h"

#include <algorithm>
#include <functional>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/reflection.h"

namespace starhop::platform {

namespace {

// From the back: what goes is most often what came last (a spark, a score label).
void erase_value(std::vector<GameObject*>& v, GameObject* o) {
    auto it = std::find(v.rbegin(), v.rend(), o);
    // A reverse iterator's base is one past its element, hence the step: for b in [a, b, c],
    // it.base() is c and std::next(it).base() is b.
    if (it != v.rend()) v.erase(std::next(it).base());
}

// Turns references to copied originals into references to their copies. Empty references and those
// to objects outside the copied tree pass through unchanged.
class MapRemap : public RefRemap {
  public:
    explicit MapRemap(const std::vector<std::pair<const GameObject*, GameObject*>>& m) : map_(m) {}
    ObjRef map(ObjRef original) const override {
        GameObject* o = original.get();
        if (!o) return original;
        for (const auto& [src, dst] : map_) {
            if (src == o) return dst->ref();
        }
        return original;
    }

  private:
    // Held by reference: the list must outlive the remapper.
    const std::vector<std::pair<const GameObject*, GameObject*>>& map_;
};

}  // namespace

Scene::Scene(Engine& engine) : engine_(&engine) {}

Scene::~Scene() {
    clear();
}

GameObject& Scene::allocate(std::string name, GameObject* parent, bool prototype) {
    uint32_t index;
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.obj = std::make_unique<GameObject>(*this, index, s.gen);
    GameObject& o = *s.obj;
    o.name_ = std::move(name);
    // A child of a prototype is a prototype too, whatever the caller asked. This must be settled
    // before append_child, which picks the root list by it.
    o.prototype_ = prototype || (parent && parent->prototype_);
    append_child(parent, o);
    o.active_in_hierarchy_ = (parent ? parent->active_in_hierarchy_ : true) && o.active_self_;
    if (!o.prototype_) {
        ++live_count_;
        index_name(o);
    }
    return o;
}

void Scene::append_child(GameObject* parent, GameObject& obj) {
    obj.transform_.parent_ = parent;
    if (parent)
        parent->transform_.children_.push_back(&obj);
    else
        (obj.prototype_ ? proto_roots_ : roots_).push_back(&obj);
    // The counter is scene-wide and only grows, so an object that is moved under a new parent
    // sorts after the siblings already there. comes_before relies on this.
    obj.sibling_order_ = next_sibling_order_++;
}

void Scene::index_name(GameObject& obj) {
    auto it = by_name_.find(std::string_view(obj.name_));
    if (it == by_name_.end()) it = by_name_.emplace(obj.name_, std::vector<GameObject*>{}).first;
    // Remembering the position lets unindex_name remove the object without searching the list.
    obj.name_slot_ = it->second.size();
    it->second.push_back(&obj);
}

void Scene::unindex_name(GameObject& obj) {
    auto it = by_name_.find(std::string_view(obj.name_));
    if (it == by_name_.end()) return;
    std::vector<GameObject*>& list = it->second;
    GameObject* last = list.back();
    // The last entry fills the gap: removing a from [a, b, c] leaves [c, b], with c now at slot 0.
    // The list therefore has no meaningful order, and find has to compare candidates itself.
    list[obj.name_slot_] = last;
    last->name_slot_ = obj.name_slot_;
    list.pop_back();
    if (list.empty()) by_name_.erase(it);
}

void Scene::rename(GameObject& obj, std::string name) {
    if (obj.prototype_) {
        obj.name_ = std::move(name);
        return;
    }
    // Must run while the old name is still set, since the index entry is looked up by it.
    unindex_name(obj);
    obj.name_ = std::move(name);
    index_name(obj);
}

GameObject& Scene::create_object(std::string name, GameObject* parent) {
    return allocate(std::move(name), parent, false);
}

GameObject& Scene::create_prototype(std::string name, GameObject* parent) {
    return allocate(std::move(name), parent, true);
}

GameObject* Scene::resolve(uint32_t index, uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    // A handle taken at generation 0 stops matching once the slot is freed and its generation
    // becomes 1, even if a new object lives there.
    if (s.gen != generation || !s.obj) return nullptr;
    return s.obj.get();
}

void Scene::start_running(GameObject& root) {
    start_running(std::vector<GameObject*>{&root});
}

// Attaches all the trees before the first created call, so a created call can already rely on
// objects in the other roots being attached.
void Scene::start_running(const std::vector<GameObject*>& roots) {
    for (GameObject* r : roots) {
        r->refresh_active(r->parent() ? r->parent()->active() : true);
        attach_tree(*r);
    }
    for (GameObject* r : roots)
        run_created(*r);
}

void Scene::attach_tree(GameObject& obj) {
    // Stops at a tree whose top is already live, so starting it twice does not register its
    // behaviours twice.
    if (obj.prototype_ || obj.live_) return;
    obj.live_ = true;
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        c.attached_ = true;
        if (auto* b = dynamic_cast<Behaviour*>(&c)) register_behaviour(*b);
        c.on_attach();
    }
    for (GameObject* child : obj.transform_.children_)
        attach_tree(*child);
}

void Scene::run_created(GameObject& obj) {
    // Objects that are inactive now are skipped and get their created calls when change_activation
    // runs this again. Children of an inactive object are inactive as well, so the whole branch
    // can be left.
    if (!obj.active_in_hierarchy_ || !obj.live_ || obj.prototype_) return;
    // Components may be added by created calls; index, don't iterate.
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(obj.components_[i].get())) {
            if (!b->created_) call_created(*b);
        }
    }
    for (size_t i = 0; i < obj.transform_.children_.size(); ++i)
        run_created(*obj.transform_.children_[i]);
}

void Scene::call_created(Behaviour& b) {
    // Set before the call, so that a created call which leads back into run_created does not start
    // this behaviour a second time.
    b.created_ = true;
    if (b.class_info().hooks & kHookCreated) b.on_created();
    // Queued even when the class has no created hook.
    add_first_frame(b);
}

void Scene::add_first_frame(Behaviour& b) {
    b.first_frame_slot_ = first_frames_.size();
    first_frames_.push_back(&b);
    ++first_frame_count_;
}

// Splits the waiting list into behaviours that can have their first frame now and those that must
// wait for being active and enabled. With [A, null, B, C] and B disabled, A and C are returned and
// B stays, renumbered to slot 0.
std::vector<Behaviour*> Scene::take_first_frames_due() {
    std::vector<Behaviour*> due;
    // The list may still hold nulls left by unregister_behaviour, so it is cleared although
    // nothing waits.
    if (first_frame_count_ == 0) {
        first_frames_.clear();
        return due;
    }
    std::vector<Behaviour*> keep;
    for (Behaviour* b : first_frames_) {
        if (!b) continue;
        if (b->object().active() && b->enabled() && !b->object().destroy_pending()) {
            b->first_frame_slot_ = kNoSlot;
            due.push_back(b);
        } else {
            b->first_frame_slot_ = keep.size();
            keep.push_back(b);
        }
    }
    first_frames_ = std::move(keep);
    first_frame_count_ = first_frames_.size();
    return due;
}

void Scene::register_behaviour(Behaviour& b) {
    b.serial_ = next_serial_++;
    int order = b.class_info().order;
    // Groups are kept sorted by order, so this finds the behaviour's group or the place to insert
    // one. With groups 0 and 10, a behaviour of order 5 gets a new group at index 1 and group 10
    // moves to index 2.
    auto g = std::lower_bound(phase_groups_.begin(), phase_groups_.end(), order,
                              [](const PhaseGroup& x, int o) { return x.order < o; });
    if (g == phase_groups_.end() || g->order != order) {
        g = phase_groups_.insert(g, PhaseGroup{order, {}, 0});
        // Groups after the new one moved along.
        for (auto it = g; it != phase_groups_.end(); ++it) {
            for (Behaviour* x : it->list)
                if (x) x->phase_group_ = static_cast<size_t>(it - phase_groups_.begin());
        }
    }
    b.phase_group_ = static_cast<size_t>(g - phase_groups_.begin());
    // Group and slot together are the behaviour's address for unregister_behaviour. Code that
    // moves groups or entries has to update both.
    b.phase_slot_ = g->list.size();
    g->list.push_back(&b);
    ++behaviour_count_;
}

// Takes the behaviour out of its phase group and the first-frame queue. Both slots are reset to
// kNoSlot, so a second call does nothing.
void Scene::unregister_behaviour(Behaviour& b) {
    if (b.phase_slot_ != kNoSlot) {
        PhaseGroup& g = phase_groups_[b.phase_group_];
        // Leaves a hole instead of erasing, so the slots stored in the other behaviours stay
        // right.
        g.list[b.phase_slot_] = nullptr;
        b.phase_slot_ = kNoSlot;
        --behaviour_count_;
        // Compacting waits until holes are both more than 16 and more than half the list: of 40
        // entries, the 21st hole triggers it (42 > 40) and 19 remain.
        if (++g.holes > 16 && g.holes * 2 > g.list.size()) {
            // Compact, keeping the order.
            size_t n = 0;
            for (Behaviour* x : g.list) {
                if (!x) continue;
                x->phase_slot_ = n;
                g.list[n++] = x;
            }
            g.list.resize(n);
            g.holes = 0;
        }
    }
    if (b.first_frame_slot_ != kNoSlot) {
        first_frames_[b.first_frame_slot_] = nullptr;
        b.first_frame_slot_ = kNoSlot;
        --first_frame_count_;
    }
}

// Fills a snapshot: lower orders first, and within a group in order of registration. Later
// registrations and removals do not show in it.
void Scene::behaviours_in_phase_order(std::vector<Behaviour*>& out) const {
    out.clear();
    out.reserve(behaviour_count_);
    for (const PhaseGroup& g : phase_groups_) {
        for (Behaviour* b : g.list)
            if (b) out.push_back(b);
    }
}

void Scene::component_attached(GameObject& obj, Component& c) {
    // On an object that is not live yet nothing happens here; attach_tree will attach the
    // component with the rest.
    if (!obj.live_) return;
    c.attached_ = true;
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (b) register_behaviour(*b);
    c.on_attach();
    // On an inactive object the created call is left to run_created, at activation.
    if (b && obj.active_in_hierarchy_ && !b->created_) call_created(*b);
}

void Scene::object_activation_changed(GameObject& obj) {
    // With nothing to mutate, this only recomputes the flags and reports differences. The old
    // hierarchy flags must still be in place when it is called, or no change would be seen.
    change_activation(obj, [] {});
}

void Scene::change_activation(GameObject& obj, const std::function<void()>& mutate) {
    // Remember the old flags of the subtree, change and recompute, then tell components what changed.
    std::vector<std::pair<GameObject*, bool>> before;
    std::vector<GameObject*> stack{&obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        before.emplace_back(o, o->active_in_hierarchy_);
        for (GameObject* c : o->transform_.children_)
            stack.push_back(c);
    }
    // Runs after the snapshot, because the recomputation that follows overwrites the flags being
    // compared.
    mutate();
    obj.refresh_active(obj.parent() ? obj.parent()->active() : true);
    for (auto& [o, was] : before) {
        // Objects not yet attached get no callback, which lets instantiate reparent a fresh copy
        // quietly.
        if (o->active_in_hierarchy_ == was || !o->live_) continue;
        for (size_t i = 0; i < o->components_.size(); ++i)
            o->components_[i]->on_live_changed();
    }
    // Behaviours that were inactive until now get their created calls here; run_created passes
    // over those already created.
    if (obj.active_in_hierarchy_) run_created(obj);
}

void Scene::reparent(GameObject& obj, GameObject* parent) {
    change_activation(obj, [&] {
        GameObject* old = obj.transform_.parent_;
        if (old) {
            erase_value(old->transform_.children_, &obj);
        } else {
            erase_value(obj.prototype_ ? proto_roots_ : roots_, &obj);
        }
        // Also gives the object a new sibling order, making it the last child or root.
        append_child(parent, obj);
    });
}

// Copies a tree without attaching it or calling its behaviours, and records each original with its
// copy in `map`. References inside the copied components still point at the originals until the
// caller remaps them.
GameObject* Scene::clone_tree(const GameObject& src, GameObject* parent, bool prototype,
                              std::vector<std::pair<const GameObject*, GameObject*>>& map) {
    GameObject& dst = allocate(src.name_, parent, prototype);
    dst.tag_ = src.tag_;
    dst.layer_ = src.layer_;
    // Set after allocate has worked out the hierarchy flag, so that flag can be out of date until
    // refresh_active runs.
    dst.active_self_ = src.active_self_;
    dst.transform_.local_pos_ = src.transform_.local_pos_;
    dst.transform_.local_rot_ = src.transform_.local_rot_;
    dst.transform_.local_scale_ = src.transform_.local_scale_;
    dst.transform_.mark_dirty();
    map.emplace_back(&src, &dst);
    for (const auto& c : src.components_) {
        std::unique_ptr<Component> copy = c->clone();
        copy->owner_ = &dst;
        dst.components_.push_back(std::move(copy));
        ++dst.components_version_;
    }
    for (const GameObject* child : src.transform_.children_)
        clone_tree(*child, &dst, prototype, map);
    return &dst;
}

GameObject* Scene::instantiate(const GameObject& proto, Vec3 position, Quat rotation, GameObject* parent) {
    std::vector<std::pair<const GameObject*, GameObject*>> map;
    GameObject* root = clone_tree(proto, nullptr, false, map);
    // The copy starts active even when its prototype was switched off. Children keep their own
    // flags.
    root->active_self_ = true;
    // Remapping waits for the full tree, since a component may refer to an object that is copied
    // after it.
    MapRemap remap(map);
    for (auto& [src, dst] : map) {
        for (auto& c : dst->components_)
            c->remap_refs(remap);
    }
    // The parent is in place before the pose is set, and the pose before attaching, so attach and
    // created calls find the object where it was asked to be.
    if (parent) reparent(*root, parent);
    root->transform_.set_position(position);
    root->transform_.set_rotation(rotation);
    root->refresh_active(parent ? parent->active() : true);
    attach_tree(*root);
    run_created(*root);
    return root;
}

// Like instantiate, but keeps the root's own active flag and the copied local pose, and attaches
// nothing. A copy that is not a prototype comes to life through start_running.
GameObject* Scene::clone_unstarted(const GameObject& proto, GameObject* parent, bool prototype) {
    std::vector<std::pair<const GameObject*, GameObject*>> map;
    GameObject* root = clone_tree(proto, parent, prototype, map);
    MapRemap remap(map);
    for (auto& [src, dst] : map) {
        for (auto& c : dst->components_)
            c->remap_refs(remap);
    }
    return root;
}

void Scene::destroy(GameObject& obj) {
    if (obj.destroy_pending_) return;
    std::vector<GameObject*> stack{&obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // The whole tree is marked at once, but only its top is queued. A child destroyed earlier
        // has its own entry ahead of this one; destroying it afterwards is a no-op.
        o->destroy_pending_ = true;
        for (GameObject* c : o->transform_.children_)
            stack.push_back(c);
    }
    destroy_queue_.push_back(obj.ref());
}

void Scene::destroy(Component& comp) {
    if (comp.destroy_queued_ || !comp.owner_) return;
    comp.destroy_queued_ = true;
    // The pointer serves as an identity: flush_destroyed searches the owner's list for it before
    // using it.
    component_destroy_queue_.push_back({comp.owner_->ref(), &comp});
}

void Scene::flush_destroyed() {
    // Callbacks may destroy more. The queues are swapped out before they are walked, so new
    // requests land in the emptied ones and are handled in a further round.
    while (!destroy_queue_.empty() || !component_destroy_queue_.empty()) {
        std::vector<QueuedComponent> comps;
        comps.swap(component_destroy_queue_);
        for (const QueuedComponent& q : comps) {
            GameObject* owner = q.owner.get();
            if (!owner || owner->destroy_pending_) continue;  // goes (or went) with its object
            auto& list = owner->components_;
            auto held = [&] {
                return std::find_if(list.begin(), list.end(),
                                    [&](const auto& p) { return p.get() == q.component; });
            };
            auto it = held();
            if (it == list.end()) continue;
            Component* c = it->get();
            if (auto* b = c->as_behaviour()) {
                // Unregistered first, so the behaviour is out of the phase lists by the time its
                // destroyed call runs.
                unregister_behaviour(*b);
                // Only behaviours that had their created step get a destroyed call.
                if (b->created_) b->on_destroyed();
            }
            if (c->attached_) {
                c->attached_ = false;
                c->on_detach();
            }
            // The callbacks may have changed the list: look again.
            if (!q.owner.get()) continue;
            it = held();
            if (it != list.end()) {
                list.erase(it);
                ++owner->components_version_;
            }
        }
        std::vector<ObjRef> objs;
        objs.swap(destroy_queue_);
        for (ObjRef r : objs) {
            GameObject* o = r.get();
            // Already freed, for instance by an earlier entry in this round.
            if (!o) continue;
            // Callbacks run while the object is still linked to its parent and its handle still
            // resolves; unlinking and freeing come after.
            detach_tree(*o);
            if (GameObject* p = o->transform_.parent_) {
                erase_value(p->transform_.children_, o);
            } else {
                erase_value(o->prototype_ ? proto_roots_ : roots_, o);
            }
            free_tree(*o);
        }
    }
}

void Scene::detach_tree(GameObject& obj) {
    // Destroyed calls may add children or components to the dying tree: index, don't iterate.
    for (size_t i = 0; i < obj.transform_.children_.size(); ++i)
        detach_tree(*obj.transform_.children_[i]);
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        if (auto* b = obj.components_[i]->as_behaviour()) {
            unregister_behaviour(*b);
            if (b->created_) b->on_destroyed();
        }
    }
    // A second pass, so that the destroyed calls of this object's behaviours run while its other
    // components are still attached. Its children are detached by then.
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (c.attached_) {
            c.attached_ = false;
            c.on_detach();
        }
    }
    obj.live_ = false;
}

void Scene::free_tree(GameObject& obj) {
    // Children first; each slot's generation moves on so old handles read as empty.
    std::vector<GameObject*> children = obj.transform_.children_;
    for (GameObject* c : children)
        free_tree(*c);
    Slot& s = slots_[obj.index_];
    if (!obj.prototype_) {
        --live_count_;
        unindex_name(obj);
    }
    // The generation moves on, the slot is emptied and its index is released before the destructor
    // runs, so resolve already returns null for this object's handles.
    s.gen++;
    std::unique_ptr<GameObject> dead = std::move(s.obj);
    free_slots_.push_back(obj.index_);
    dead.reset();
}

void Scene::clear() {
    // Detach live trees (backends forget their bodies and voices); no destroyed calls on a scene
    // switch, since nothing of the old scene may act any more.
    for (GameObject* r : roots_) {
        std::vector<GameObject*> stack{r};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            for (auto& c : o->components_) {
                if (c->attached_) {
                    c->attached_ = false;
                    c->on_detach();
                }
            }
            o->live_ = false;
            for (GameObject* ch : o->transform_.children_)
                stack.push_back(ch);
        }
    }
    phase_groups_.clear();
    behaviour_count_ = 0;
    first_frames_.clear();
    first_frame_count_ = 0;
    by_name_.clear();
    destroy_queue_.clear();
    component_destroy_queue_.clear();
    templates_.clear();
    // The slots themselves are kept, because their generations must carry on: starting again from
    // fresh slots would let handles from the old scene match new objects.
    for (Slot& s : slots_) {
        if (s.obj) {
            s.gen++;
            s.obj.reset();
        }
    }
    // With three slots the list becomes 2, 1, 0, and allocate, which takes from the back, hands
    // out 0 first.
    free_slots_.clear();
    // Reuse slots from the end backwards so indices come out in ascending order again.
    for (size_t i = slots_.size(); i-- > 0;)
        free_slots_.push_back(static_cast<uint32_t>(i));
    roots_.clear();
    proto_roots_.clear();
    live_count_ = 0;
}

// Tells whether a precedes b when the hierarchy is walked parents first and siblings in order. An
// object does not precede itself.
bool Scene::comes_before(const GameObject* a, const GameObject* b) {
    auto depth = [](const GameObject* o) {
        int d = 0;
        for (const GameObject* p = o->parent(); p; p = p->parent())
            ++d;
        return d;
    };
    // Brings both to the same depth: with a at depth 3 and b at 1, x climbs two parents.
    int da = depth(a), db = depth(b);
    const GameObject* x = a;
    const GameObject* y = b;
    for (; da > db; --da)
        x = x->parent();
    for (; db > da; --db)
        y = y->parent();
    if (x == y) return x == a && a != b;  // one holds the other: the holder comes first
    // Climbs in step until both sit under one parent, where sibling orders can be compared. Roots
    // meet at the null parent.
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return x->sibling_order_ < y->sibling_order_;
}

// Returns the active object of that name which comes first in the hierarchy, or null. Prototypes
// are not in the index and so are not found.
GameObject* Scene::find(std::string_view name) const {
    auto it = by_name_.find(name);
    if (it == by_name_.end()) return nullptr;
    GameObject* best = nullptr;
    // An object is active in the hierarchy only when all its ancestors are, so one test each.
    for (GameObject* o : it->second) {
        if (!o->active_in_hierarchy_) continue;
        if (!best || comes_before(o, best)) best = o;
    }
    return best;
}

GameObject* Scene::find_template(std::string_view name) const {
    auto it = templates_.find(std::string(name));
    // Templates are stored as handles, so one whose object has been destroyed reads as null.
    return it == templates_.end() ? nullptr : it->second.get();
}

void Scene::register_template(const std::string& name, GameObject& proto) {
    templates_[name] = proto.ref();
}

// Lists the objects under roots_, inactive ones included, each parent before its children.
std::vector<GameObject*> Scene::all_objects() const {
    std::vector<GameObject*> out;
    out.reserve(live_count_);
    // Pushed in reverse because the stack gives back the last entry first: roots A, B go in as B,
    // A and A is visited first. Children are pushed the same way.
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        out.push_back(o);
        const auto& ch = o->transform_.children_;
        for (auto it = ch.rbegin(); it != ch.rend(); ++it)
            stack.push_back(*it);
    }
    return out;
}

}  // namespace starhop::platform
