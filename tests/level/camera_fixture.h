// A small level frame for camera tests: a main camera with Sc_camera, the four bounds, the death
// line and a hero carrying Sc_hero whose position and public fields the tests script directly.
//
// The screen is 800 x 400 (aspect 2), so the default orthographic size 5 gives a view of 20 x 10.
#pragma once

#include <gtest/gtest.h>

#include "hero/Sc_hero.h"
#include "level/Sc_camera.h"
#include "platform/render/camera.h"
#include "support/engine_fixture.h"

namespace starhop::test {

struct Bounds {
    float kiri = -50, kanan = 50, bawah = -20, atas = 20;
};

class CameraTest : public EngineTest {
  protected:
    using GameObject = platform::GameObject;
    using Vec3 = platform::Vec3;

    void SetUp() override {
        EngineTest::SetUp();
        engine->app().set_screen_size(800, 400);
    }

    // A running object with an engine camera and the given behaviours, not yet started.
    GameObject& make_camera_object(std::initializer_list<const char*> classes, Vec3 at = {0, 0, -10}) {
        GameObject& o = scene().create_object("Main Camera");
        o.transform().set_position(at);
        auto* c = o.add_component<platform::Camera>();
        c->set_main(true);
        for (const char* cls : classes)
            o.attach_component(platform::ClassRegistry::instance().create(cls));
        return o;
    }

    // The main camera with Sc_camera; `setup` may change its scene settings before it starts.
    level::Sc_camera& make_camera(Vec3 at = {0, 0, -10},
                                  const std::function<void(level::Sc_camera&)>& setup = {}) {
        GameObject& o = make_camera_object({"Sc_camera"}, at);
        camObj = &o;
        auto* sc = o.get_component<level::Sc_camera>();
        if (setup) setup(*sc);
        scene().start_running(o);
        return *sc;
    }

    GameObject& make_at(const std::string& name, Vec3 at, std::initializer_list<const char*> classes = {}) {
        GameObject& o = scene().create_object(name);
        o.transform().set_position(at);
        for (const char* cls : classes)
            o.attach_component(platform::ClassRegistry::instance().create(cls));
        scene().start_running(o);
        return o;
    }

    void make_bounds(Bounds b = {}) {
        kiri = &make_at("batas_kiri", {b.kiri, 0, 0}, {"Sc_batas_kiri"});
        kanan = &make_at("batas_kanan", {b.kanan, 0, 0});
        bawah = &make_at("batas_bawah", {0, b.bawah, 0});
        atas = &make_at("batas_atas", {0, b.atas, 0});
        dieLine = &make_at("die_line", {7, b.bawah - 5, 0});
    }

    hero::Sc_hero& make_hero(Vec3 at) {
        heroObj = &make_at("hero", at, {"Sc_hero"});
        return *heroObj->get_component<hero::Sc_hero>();
    }

    void put_hero(float x, float y) { heroObj->transform().set_position({x, y, 0}); }
    Vec3 cam_pos() const { return camObj->transform().position(); }
    platform::Camera& camera() const { return *camObj->get_component<platform::Camera>(); }

    GameObject* camObj = nullptr;
    GameObject* heroObj = nullptr;
    GameObject* kiri = nullptr;
    GameObject* kanan = nullptr;
    GameObject* bawah = nullptr;
    GameObject* atas = nullptr;
    GameObject* dieLine = nullptr;
};

}  // namespace starhop::test
