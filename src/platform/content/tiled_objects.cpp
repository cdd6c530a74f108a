// Tiled objects: where each lands in the world and what it becomes (a template instance, a moved
// base object, a marker, a path, a collider or a sprite).
#include "platform/content/tiled_loader.h"

#include <algorithm>
#include <cmath>

#include "platform/behaviour.h"
#include "platform/content/json_file.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene.h"

namespace starhop::platform::tiled {

// Turns one entry of an object layer into scene content: place converts its pixel geometry to
// world units, then builds a template instance, moves a base object or creates a new object, and
// records the result in placed_ under its id. Tile sets and base objects have to be loaded first,
// since both are looked up here. apply_size then fits the colliders and tiled sprites of template
// and base objects to the drawn rectangle. It divides by the object's own scale, so a 4 x 2 area
// on an object scaled by 2 gives a local size of 2 x 1; a zero scale gives size 0.
void TiledLoader::apply_size(GameObject& obj, Vec2 size, bool ellipse) {
    Vec3 s = obj.transform().local_scale();
    Vec2 local{s.x != 0 ? size.x / std::fabs(s.x) : 0, s.y != 0 ? size.y / std::fabs(s.y) : 0};
    if (ellipse) {
        if (auto* c = obj.get_component<CircleCollider>()) c->set_radius(std::min(local.x, local.y) / 2);
    } else if (auto* b = obj.get_component<BoxCollider>()) {
        b->set_size(local);
    }
    if (auto* sr = obj.get_component<SpriteRenderer>(); sr && sr->tiled()) sr->set_size(local);
}

// A bad single value is reported and replaced by its default, and placement goes on. A Tiled
// template, a bad point list, an unresolved class, a failed build or a nameless point ends it
// early, with no entry in placed_.
void TiledLoader::place(const json& o, Offset off, const std::string& layer_name) {
    std::string where = object_where(o) + " in layer '" + layer_name + "'";
    int id = static_cast<int>(integer(o, "id", where, INT32_MIN, INT32_MAX));
    // ids_ spans all object layers. A repeated id is reported but the object is still placed, and
    // its record replaces the earlier one in placed_. A missing id counts as 0.
    if (!ids_.insert(id).second) error(where, "a second object with this id");
    if (o.contains("template")) {
        error(where,
              "Tiled object templates (.tx) are not used: give the object the class of a template in " +
                  content_ + "/templates");
        return;
    }
    std::string name = text(o, "name", where);
    std::string cls;
    // A non-empty "class" wins over "type", because it is read last.
    for (const char* k : {"type", "class"}) {
        if (o.contains(k) && o[k].is_string() && !o[k].get<std::string>().empty())
            cls = o[k].get<std::string>();
    }
    std::vector<Prop> ps = props(o, where);
    // The full 32-bit range is accepted because the top bits carry flip flags: 2147483653 is
    // 0x80000005, tile 5 flipped horizontally. 0, also the default, means this is not a tile
    // object.
    uint32_t gid = static_cast<uint32_t>(integer(o, "gid", where, 0, UINT32_MAX));
    const TileInfo* tile = gid ? tile_of(tilesets_, gid) : nullptr;
    if (gid && !tile) error(where, "tile number " + std::to_string(gid & kGidMask) + " is in no tile set");
    if (tile) {
        // A tile's class and properties serve every object placed with it; the object's own win.
        if (cls.empty()) cls = tile->cls;
        std::vector<Prop> merged = tile->props;
        for (const Prop& p : ps) {
            // An object's property replaces the tile's whole entry of that name, so a tile's order
            // 1 and an object's order 5 leave one entry, 5.
            auto it =
                std::find_if(merged.begin(), merged.end(), [&](const Prop& q) { return q.name == p.name; });
            if (it != merged.end())
                *it = p;
            else
                merged.push_back(p);
        }
        ps = std::move(merged);
    }
    // The layer offset goes into the origin alone; the centre and the path points are computed
    // from x and y and so inherit it.
    float x = number(o, "x", where, -kMaxPixels, kMaxPixels) + off.x;
    float y = number(o, "y", where, -kMaxPixels, kMaxPixels) + off.y;
    float w = number(o, "width", where, 0, kMaxPixels), h = number(o, "height", where, 0, kMaxPixels);
    float rot = number(o, "rotation", where, -360000, 360000);  // degrees, clockwise on screen
    const float c = std::cos(rot * kDeg2Rad), s = std::sin(rot * kDeg2Rad);
    // Tiled rotates about the object's origin (the top-left corner, or bottom-left for tiles); y down.
    auto rotated = [&](float dx, float dy) { return Vec2(x + c * dx - s * dy, y + s * dx + c * dy); };
    bool is_point = flag(o, "point", where);
    bool ellipse = flag(o, "ellipse", where);
    const json* poly = o.contains("polyline")  ? &o["polyline"]
                       : o.contains("polygon") ? &o["polygon"]
                                               : nullptr;
    // World objects are placed by their centre. An unrotated 32 x 32 rectangle at (64, 96) has its
    // centre at (80, 112), a tile object there at (80, 80), as its origin is the bottom-left
    // corner.
    Vec2 center_px = gid ? rotated(w / 2, -h / 2) : rotated(w / 2, h / 2);
    // Points and paths keep their origin as position; path points are stored relative to it.
    if (is_point || poly || (w == 0 && h == 0)) center_px = {x, y};
    Vec3 pos = world(center_px.x, center_px.y);
    Vec2 size = world_size(w, h);
    Placed rec;
    rec.id = id;
    rec.name = name;
    std::vector<Vec2> local_points;  // polylines and polygons, in world units relative to `pos`
    if (poly) {
        if (!poly->is_array() || poly->size() < 2 || poly->size() > kMaxPoints) {
            error(where, "expected 2.." + std::to_string(kMaxPoints) + " points");
            return;
        }
        for (const json& p : *poly) {
            if (!p.is_object()) {
                error(where, "expected points {\"x\": ..., \"y\": ...}");
                return;
            }
            // Rotation is baked into the points here, which is why a classless path or polygon
            // gets no angle of its own further down.
            Vec2 q = rotated(number(p, "x", where, -kMaxPixels, kMaxPixels),
                             number(p, "y", where, -kMaxPixels, kMaxPixels));
            Vec3 wq = world(q.x, q.y);
            rec.path.push_back(wq);
            local_points.push_back({wq.x - pos.x, wq.y - pos.y});
        }
    }

    GameObject* obj = nullptr;
    if (!cls.empty()) {
        std::string err;
        // Resolved ahead of the build so that a bad class is reported at this object, and because
        // the position below needs the template's own z: the map gives only x and y.
        TemplateRef t = ctx_.resolve_template(cls, err);
        if (!t) {
            error(where, "class '" + cls + "': " + err);
            return;
        }
        json j = {{"template", cls}, {"position", {pos.x, pos.y, t.proto->transform().local_position().z}}};
        if (!name.empty()) j["name"] = name;
        obj = ctx_.build_object(j, nullptr);
        if (!obj) return;
        if (rot != 0) {
            Vec3 e = obj->transform().local_euler_angles();
            // Tiled's angles run clockwise and these counter-clockwise, hence the minus. The turn
            // adds to the template's: 10 degrees there and 30 in Tiled give -20.
            obj->transform().set_local_euler_angles({e.x, e.y, e.z - rot});
        }
        if (gid & kFlipH) {
            Vec3 e = obj->transform().local_euler_angles();
            // A flipped tile object with a class is turned half way round the y axis, replacing
            // the template's y angle; a plain sprite uses set_flip_x instead.
            obj->transform().set_local_euler_angles({e.x, 180, e.z});
        }
        // Properties go before the size, because apply_size divides by the scale in force at that
        // moment.
        apply_props(*obj, ps, where, true);
        if (!is_point && !poly && !gid && (w > 0 || h > 0)) apply_size(*obj, size, ellipse);
        roots_.push_back(obj);
    } else {
        // No class: a base object moved here, or a marker, path, collider or sprite of its own.
        GameObject* base = nullptr;
        // Only objects from the base template can match, and the last match wins. A nameless
        // object never takes one over.
        if (!name.empty()) {
            for (GameObject* b : ctx_.scene().roots()) {
                if (base_objects_.count(b) && b->name() == name) base = b;
            }
        }
        if (base) {
            Vec3 lp = base->transform().local_position();
            base->transform().set_local_position({pos.x, pos.y, lp.z});
            // Unlike a template's angle, the base object's is replaced, and an unrotated map
            // object leaves it as it was.
            if (rot != 0) base->transform().set_local_euler_angles({0, 0, -rot});
            apply_props(*base, ps, where, true);
            if (!is_point && !poly && !gid && (w > 0 || h > 0)) apply_size(*base, size, ellipse);
            // No push to roots_ here: build_base already put this object there, and a second entry
            // would return it twice.
            rec.obj = base;
            placed_[id] = rec;
            return;
        }
        if (name.empty() && (is_point || (w == 0 && h == 0 && !poly && !gid))) {
            error(where, "a point without a class or a name does nothing: name it or give it a class");
            return;
        }
        // The id keeps generated names apart, such as "path_12" or "object_12".
        obj = &ctx_.scene().create_object(name.empty() ? (poly ? "path_" : "object_") + std::to_string(id)
                                                       : name);
        obj->transform().set_local_position(pos);
        if (rot != 0 && !poly) obj->transform().set_local_euler_angles({0, 0, -rot});
        // Read ahead of the other properties, since it decides below whether the shape counts as
        // ground.
        bool trigger = false;
        for (const Prop& p : ps) {
            if (p.name == "trigger") {
                if (p.value.is_boolean())
                    trigger = p.value.get<bool>();
                else
                    error(where, "'trigger': expected true or false");
            }
        }
        bool solid_shape = !is_point && !gid && (o.contains("polygon") || (!poly && (w > 0 || h > 0)));
        // Applied before the property loop, so a "tag" or "layer" property can still replace these
        // defaults. Polylines, points and tile objects don't get them.
        if (solid_shape && !trigger)
            ctx_.apply_object_keys(json{{"tag", "ground"}, {"layer", "ground"}}, *obj);
        Collider* col = nullptr;
        if (o.contains("polyline")) {
            // A path: one marker child per point, in order.
            for (size_t i = 0; i < rec.path.size(); ++i) {
                // The markers are children at relative positions, so they follow the path object
                // when it moves.
                GameObject& m = ctx_.scene().create_object("p" + std::to_string(i), obj);
                m.transform().set_local_position({local_points[i].x, local_points[i].y, 0});
                rec.points.push_back(&m);
            }
        } else if (o.contains("polygon")) {
            auto* pc = obj->add_component<PolygonCollider>();
            pc->set_points(local_points);
            col = pc;
        } else if (gid) {
            auto* sr = obj->add_component<SpriteRenderer>();
            // An unknown tile was reported above; its object still gets a renderer of the drawn
            // size, with no sprite set.
            if (tile) sr->set_sprite(SpriteRef{tile->sprite});
            sr->set_size(size);
            if (gid & kFlipH) sr->set_flip_x(true);
        } else if (ellipse && !is_point) {
            auto* cc = obj->add_component<CircleCollider>();
            // A circle can't follow an uneven ellipse, so it takes the smaller side: 4 x 2 gives
            // radius 1.
            cc->set_radius(std::min(size.x, size.y) / 2);
            col = cc;
        } else if (!is_point && (w > 0 || h > 0)) {
            auto* bc = obj->add_component<BoxCollider>();
            bc->set_size(size);
            col = bc;
        }
        if (col) col->set_trigger(trigger);
        for (const Prop& p : ps) {
            if (p.name == "trigger") continue;
            // Drawing order applies to tile objects alone; on other shapes the property falls
            // through to apply_reserved.
            if (p.name == "order" && gid) {
                int64_t order = 0;
                if (auto* sr = obj->get_component<SpriteRenderer>();
                    sr && integer_in(p.value, -kMaxOrder, kMaxOrder, order))
                    sr->set_sorting_order(static_cast<int>(order));
                else
                    error(where, "'order': expected a whole number in " + std::to_string(-kMaxOrder) + ".." +
                                     std::to_string(kMaxOrder));
                continue;
            }
            if (!apply_reserved(*obj, p, where))
                error(where, "property '" + p.name +
                                 "': an object without a class has no fields (it knows tag, "
                                 "layer, active, z, mirrored, scale, parent, trigger" +
                                 std::string(gid ? ", order" : "") + ")");
        }
        roots_.push_back(obj);
    }
    rec.obj = obj;
    // For a path, the record also holds its world points and, when it has no class, its point
    // markers.
    placed_[id] = rec;
}

}  // namespace starhop::platform::tiled
