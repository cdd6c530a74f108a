// Scenes for the shooting enemies and their projectiles: templates of bullets and effects built
// like the game's (in code, so a test sees every part it depends on), copies spawned from them,
// and the objects of a name counted.
#pragma once

#include <string>
#include <vector>

#include "enemies/Sc_enemy_hit_hero.h"
#include "enemy_fixture.h"
#include "platform/math.h"

namespace starhop::enemies::test {

class ShooterScene : public EnemyScene {
  protected:
    // A bullet template as the game's: tag "musuh" on the layer "musuh", a trigger capsule and no
    // body (a knock-out gives it one), a sprite, the bullet behaviour `cls`, and contact damage
    // that is gone with its hit.
    TemplateRef bullet_template(const std::string& cls, const std::string& name) {
        GameObject& t = scene().create_prototype(name);
        t.set_tag(frame::tag::musuh);
        t.set_layer(layer("musuh"));
        auto* capsule = t.add_component<CapsuleCollider>();
        capsule->set_size({0.3f, 0.3f});
        capsule->set_trigger(true);
        t.add_component<SpriteRenderer>()->set_size({0.4f, 0.4f});
        t.attach_component(ClassRegistry::instance().create(cls));
        auto* hit = static_cast<Sc_enemy_hit_hero*>(
            t.attach_component(ClassRegistry::instance().create("Sc_enemy_hit_hero")));
        hit->destroyAfterHit = true;
        return TemplateRef{t.ref()};
    }
    // An effect template: a bare object of that name.
    TemplateRef effect_template(const std::string& name) {
        return TemplateRef{scene().create_prototype(name).ref()};
    }

    GameObject& spawn_copy(const TemplateRef& t, Vec3 at, float rot_z = 0) {
        return *scene().instantiate(*t.proto.get(), at, quat_from_euler({0, 0, rot_z}));
    }

    std::vector<GameObject*> named(const std::string& name) {
        std::vector<GameObject*> out;
        for (GameObject* o : scene().all_objects())
            if (o->name() == name && !o->is_prototype()) out.push_back(o);
        return out;
    }
    int count(const std::string& name) { return static_cast<int>(named(name).size()); }

    template <class T>
    static T& b(GameObject& o) {
        return *o.get_component<T>();
    }
};

}  // namespace starhop::enemies::test
