// A small engine for tests: in-memory store, the fixture content folder, fixed 60 fps frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/reflection.h"

namespace starhop::test {

inline std::string fixture_path(const std::string& rel) {
    return std::string(STARHOP_TEST_FIXTURES) + "/" + rel;
}

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::EngineConfig cfg;
        cfg.content_root = fixture_path("content");
        cfg.keep_log_lines = true;
        engine = std::make_unique<platform::Engine>(cfg);
        ASSERT_TRUE(engine->load_project().is_ok());
        ASSERT_TRUE(engine->store().open(":memory:").is_ok());
    }

    platform::Scene& scene() { return engine->scene(); }

    // A running object with the given behaviours (by class name).
    platform::GameObject& make(const std::string& name, std::initializer_list<const char*> classes = {},
                               platform::GameObject* parent = nullptr) {
        platform::GameObject& o = scene().create_object(name, parent);
        for (const char* c : classes)
            o.attach_component(platform::ClassRegistry::instance().create(c));
        scene().start_running(o);
        return o;
    }

    template <class T>
    T* behaviour(platform::GameObject& o) {
        return o.get_component<T>();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->run_frame();
    }

    std::unique_ptr<platform::Engine> engine;
};

}  // namespace starhop::test
