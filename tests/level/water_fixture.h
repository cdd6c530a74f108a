// Small scenes for the water tests: a water built from one-unit tiles, a stand-in hero whose height
// the test sets (a kinematic body, its sensors, a controller that is switched off so only its
// public fields are read, and a listener for what the water tells it), and static boxes as walls.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/vocabulary.h"
#include "hero/Sc_detect_wall_hero.h"
#include "hero/Sc_hero.h"
#include "level/Sc_water_maker.h"
#include "platform/physics/buoyancy_area.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/reflection.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene.h"
#include "platform/ui/ui.h"
#include "support/engine_fixture.h"
#include "support/recorder.h"

namespace starhop::level::test {

using namespace starhop::platform;

// Records the messages the water and its neighbours send the hero, as "name" or "name(argument)".
class Sc_water_test_listener : public Behaviour {
  public:
    std::vector<std::string> heard;

    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& h : heard)
            n += h == entry;
        return n;
    }

    static void register_once() {
        static const bool done = [] {
            namespace m = starhop::frame::msg;
            starhop::test::register_recorder<Sc_water_test_listener>(
                "Sc_water_test_listener",
                {m::hero_nyemplung_keair, m::hero_swim, m::hero_swim_down, m::hero_swim_down_mentok_bawah,
                 m::updateTopWaterSurface, m::hero_kejepit_ground, m::hero_get_hit},
                [](const Name& n, const Arg& a) { return n.str() + describe(a); });
            return true;
        }();
        (void)done;
    }

    static std::string describe(const Arg& a) {
        if (auto* i = std::get_if<int>(&a)) return "(" + std::to_string(*i) + ")";
        if (auto* f = std::get_if<float>(&a)) {
            std::string s = std::to_string(*f);
            s.erase(s.find_last_not_of('0') + 1);
            if (s.back() == '.') s.pop_back();
            return "(" + s + ")";
        }
        return "";
    }
};

class WaterScene : public starhop::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Sc_water_test_listener::register_once();
    }

    int layer(const char* name) { return engine->project().layer(name); }
    LayerMask mask(std::initializer_list<const char*> names) {
        LayerMask m;
        for (const char* n : names)
            m.bits |= 1u << layer(n);
        return m;
    }

    // A static box of ground given by its centre and size.
    GameObject& box(const std::string& name, Vec2 centre, Vec2 size) {
        GameObject& o = scene().create_object(name);
        o.set_tag(frame::tag::ground);
        o.set_layer(layer("ground"));
        o.transform().set_position({centre.x, centre.y, 0});
        o.add_component<BoxCollider>()->set_size(size);
        scene().start_running(o);
        return o;
    }

    // A template of a one-unit tile drawn with a sprite.
    TemplateRef tile(const std::string& name, Color material = Color::white()) {
        GameObject& t = scene().create_prototype(name);
        auto* s = t.add_component<SpriteRenderer>();
        s->set_size({1, 1});
        s->set_material_color(material);
        return TemplateRef{t.ref()};
    }

    // The water "water_group" at `at`: `columns` surface tiles, `depth` body tiles under each.
    GameObject& make_water(Vec2 at, int columns, int depth, std::function<void(Sc_water_maker&)> set = {}) {
        GameObject& o = scene().create_object(frame::obj::water_group);
        o.set_layer(layer("water"));
        o.transform().set_position({at.x, at.y, 0});
        o.add_component<BuoyancyArea>();
        auto* w = static_cast<Sc_water_maker*>(
            o.attach_component(ClassRegistry::instance().create("Sc_water_maker")));
        w->water_piece = tile("water_piece", {0.2f, 0.5f, 1, 1});
        w->water_piece_down = tile("water_piece_down");
        w->banyakAir = columns;
        w->kedalamanAir = depth;
        if (set) set(*w);
        scene().start_running(o);
        water_ = o.ref();
        return o;
    }

    // The stand-in hero: its centre at `at`, 0.7 x 1, kinematic so it stays where the test puts it.
    GameObject& make_hero(Vec2 at) {
        GameObject& o = scene().create_object(frame::obj::hero);
        o.set_layer(layer("hero"));
        o.transform().set_position({at.x, at.y, 0});
        o.add_component<RigidBody>()->set_type(BodyType::Kinematic);
        o.add_component<CapsuleCollider>()->set_size({0.7f, 1});
        o.add_component<SpriteRenderer>()->set_size({1, 1});
        auto* sensor = static_cast<hero::Sc_detect_wall_hero*>(
            o.attach_component(ClassRegistry::instance().create("Sc_detect_wall_hero")));
        sensor->groundMask = mask({"ground"});
        auto* ctl =
            static_cast<hero::Sc_hero*>(o.attach_component(ClassRegistry::instance().create("Sc_hero")));
        ctl->set_enabled(false);
        o.attach_component(ClassRegistry::instance().create("Sc_water_test_listener"));
        GameObject& stick = scene().create_object("joystick", &o);
        stick.add_component<Joystick>();
        ctl->joystick = CompRef<Joystick>(stick.ref());
        scene().start_running(o);
        hero_ = o.ref();
        return o;
    }

    GameObject& hero_obj() { return *hero_.get(); }
    hero::Sc_hero& controller() { return *hero_->get_component<hero::Sc_hero>(); }
    std::vector<std::string>& hero_heard() { return hero_->get_component<Sc_water_test_listener>()->heard; }
    void hero_to(Vec2 at) { hero_obj().transform().set_position({at.x, at.y, 0}); }
    float hero_y() { return hero_obj().transform().position().y; }

    GameObject& water_obj() { return *water_.get(); }
    Sc_water_maker& water() { return *water_->get_component<Sc_water_maker>(); }
    BuoyancyArea& area() { return *water_->get_component<BuoyancyArea>(); }
    BoxCollider* water_box() { return water_->get_component<BoxCollider>(); }
    std::vector<GameObject*> tiles() {
        std::vector<GameObject*> out;
        for (GameObject* c : water_obj().transform().children()) {
            if (c->compare_tag(frame::tag::water_swim)) out.push_back(c);
        }
        return out;
    }

    // The keyboard "Jump" button pressed for one frame.
    void jump_pressed(bool down) { engine->input().set_logical_button(frame::input::Jump, down); }
    void stick(Vec2 v) { engine->input().set_script_stick(v); }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    ObjRef hero_;
    ObjRef water_;
};

}  // namespace starhop::level::test
