// Small level scenes for the collectible, checkpoint and finish tests: "hero", "cvs_ui" and
// "sound_manager" carry a listener that records every message the level objects send them, and
// the hero has a collider the tests hand to the touch handlers (contacts are driven directly).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"
#include "support/engine_fixture.h"

namespace starhop::test {

// Records the messages it hears as "name" or "name(argument)".
class Sc_test_item_listener : public platform::Behaviour {
  public:
    std::vector<std::string> heard;

    template <const platform::Name& M>
    void none() {
        heard.push_back(M.str());
    }
    template <const platform::Name& M>
    void with_int(int v) {
        heard.push_back(M.str() + "(" + std::to_string(v) + ")");
    }
    template <const platform::Name& M>
    void with_text(std::string v) {
        heard.push_back(M.str() + "(" + v + ")");
    }
    template <const platform::Name& M>
    void with_point(platform::Vec2 p) {
        heard.push_back(M.str() + "(" + fmt(p.x) + "," + fmt(p.y) + ")");
    }
    template <const platform::Name& M>
    void with_object(platform::ObjRef o) {
        heard.push_back(M.str() + "(" + (o ? o->name() : std::string("none")) + ")");
    }

    int count(const std::string& entry) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), entry));
    }

  private:
    static std::string fmt(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
};

inline int count_of(const std::vector<std::string>& heard, const std::string& entry) {
    return static_cast<int>(std::count(heard.begin(), heard.end(), entry));
}

class ItemsTest : public ::testing::Test {
  protected:
    using GameObject = platform::GameObject;

    void SetUp() override {
        platform::EngineConfig cfg;
        // Only empty scenes named like the game's, so scene loads can be seen in scene_loads().
        cfg.content_root = fixture_path("../level/fixtures/content");
        cfg.keep_log_lines = true;
        cfg.seed = seed;
        engine = std::make_unique<platform::Engine>(cfg);
        ASSERT_TRUE(engine->load_project().is_ok());
        ASSERT_TRUE(engine->store().open(":memory:").is_ok());
    }

    platform::Scene& scene() { return engine->scene(); }

    // An object with the given behaviours, not yet running (so a test can set fields first).
    GameObject& stage(const std::string& name, std::initializer_list<const char*> classes = {},
                      GameObject* parent = nullptr, platform::Vec3 at = {0, 0, 0}) {
        GameObject& o = scene().create_object(name, parent);
        o.transform().set_position(at);
        for (const char* c : classes)
            o.attach_component(platform::ClassRegistry::instance().create(c));
        return o;
    }
    GameObject& make(const std::string& name, std::initializer_list<const char*> classes = {},
                     GameObject* parent = nullptr, platform::Vec3 at = {0, 0, 0}) {
        GameObject& o = stage(name, classes, parent, at);
        scene().start_running(o);
        return o;
    }
    void run(GameObject& o) { scene().start_running(o); }

    // "hero", "cvs_ui" and "sound_manager", each listening.
    // The hero and the stranger stand far from everything, so the physics layer never makes them
    // touch anything by itself: the tests decide every touch.
    void make_listeners() {
        hero = &make("hero", {"Sc_test_item_listener"}, nullptr, {-100, -100, 0});
        heroCollider = hero->add_component<platform::BoxCollider>();
        cvsUi = &make("cvs_ui", {"Sc_test_item_listener"});
        soundManager = &make("sound_manager", {"Sc_test_item_listener"});
        stranger = &make("crab", {}, nullptr, {-200, -100, 0});
        strangerCollider = stranger->add_component<platform::BoxCollider>();
    }

    static std::vector<std::string>& heard(GameObject* o) {
        return o->get_component<Sc_test_item_listener>()->heard;
    }
    static int heard_count(GameObject* o, const std::string& entry) {
        return o->get_component<Sc_test_item_listener>()->count(entry);
    }

    platform::Collision contact_with(GameObject& other) {
        platform::Collision c;
        c.other = &other;
        c.other_collider = other.get_component<platform::Collider>();
        return c;
    }

    template <class T>
    T* b(GameObject& o) {
        return o.get_component<T>();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->run_frame();
    }

    // Running objects of this name (templates excluded).
    int count_named(const std::string& name) {
        auto all = scene().all_objects();
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [&](GameObject* o) { return o->name() == name; }));
    }

    uint64_t seed = 1;
    std::unique_ptr<platform::Engine> engine;
    GameObject* hero = nullptr;
    platform::BoxCollider* heroCollider = nullptr;
    GameObject* cvsUi = nullptr;
    GameObject* soundManager = nullptr;
    GameObject* stranger = nullptr;
    platform::BoxCollider* strangerCollider = nullptr;
};

}  // namespace starhop::test
