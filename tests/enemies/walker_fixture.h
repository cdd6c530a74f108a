// Scenes for the walkers, the shell enemy, the exploder, the charger and the rolling stone, built on
// the game's own content: the enemies are copies of their templates, standing on static boxes, with
// a hero and a sound manager that record what they are told.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy_fixture.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "support/engine_fixture.h"

namespace starhop::enemies::test {

class WalkerScene : public EnemyScene {
  protected:
    void SetUp() override {
        engine = starhop::test::make_game_engine();
        ASSERT_TRUE(engine);
        Sc_enemy_test_listener::register_once();
    }

    // A copy of the template `name` standing with its collider's bottom on y = `feet` (its first
    // capsule or circle), centred on x, facing left or right.
    GameObject& spawn(const std::string& name, float x, bool face_right = false, float feet = 0) {
        LoadReport report;
        TemplateRef t = engine->loader().load_template(name, scene(), report);
        EXPECT_TRUE(report.ok()) << report.text();
        GameObject* proto = t.proto.get();
        if (!proto) {
            ADD_FAILURE() << "no template " << name;
            return scene().create_object("missing");
        }
        Quat turn = quat_from_euler({0, face_right ? 180.0f : 0.0f, 0});
        GameObject* o = scene().instantiate(*proto, {x, feet + standing_height(*proto), 0}, turn);
        return *o;
    }

    // How far the template's centre stands above its feet.
    static float standing_height(const GameObject& proto) {
        float sy = proto.transform().local_scale().y;
        if (auto* c = proto.get_component<CapsuleCollider>())
            return sy * (0.5f * c->size().y - c->offset().y);
        if (auto* c = proto.get_component<CircleCollider>()) return sy * (c->radius() - c->offset().y);
        return 0;
    }

    // A listener named "sound_manager": what it is told is in sounds().
    GameObject& make_sound_manager() {
        GameObject& o = scene().create_object(frame::obj::sound_manager);
        o.attach_component(ClassRegistry::instance().create("Sc_enemy_test_listener"));
        scene().start_running(o);
        sound_manager_ = o.ref();
        return o;
    }
    std::vector<std::string>& sounds() {
        return sound_manager_->get_component<Sc_enemy_test_listener>()->heard;
    }

    // A listener on layer "musuh" tagged "musuh": something the enemies take for another enemy.
    GameObject& make_enemy_dummy(const std::string& name, Vec2 centre, Vec2 size) {
        GameObject& o = box(name, centre, size, frame::tag::musuh, frame::layer::musuh);
        o.attach_component(ClassRegistry::instance().create("Sc_enemy_test_listener"));
        return o;
    }

    std::vector<GameObject*> named(const std::string& name) {
        std::vector<GameObject*> out;
        for (GameObject* o : scene().all_objects())
            if (o->name() == name && !o->is_prototype()) out.push_back(o);
        return out;
    }
    int count_named(const std::string& name) { return static_cast<int>(named(name).size()); }

    // The frames, at most `limit`, until `done` holds; -1 if it never does.
    template <class F>
    int frames_until(F done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (done()) return i;
        }
        return -1;
    }

    ObjRef sound_manager_;
};

}  // namespace starhop::enemies::test
