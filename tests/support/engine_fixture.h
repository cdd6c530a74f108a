// Engines for tests: an in-memory store, the log kept, fixed 60 fps frames; the fixture content
// folder, or the game's own content.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/reflection.h"
#include "support/logged.h"

namespace starhop::test {

inline std::string fixture_path(const std::string& rel) {
    return std::string(STARHOP_TEST_FIXTURES) + "/" + rel;
}

// An engine on `content_root` with its project loaded and an empty in-memory store; nullptr (and a
// test failure saying why) when either fails.
inline std::unique_ptr<platform::Engine> make_engine(const std::string& content_root) {
    platform::EngineConfig cfg;
    cfg.content_root = content_root;
    cfg.keep_log_lines = true;
    auto engine = std::make_unique<platform::Engine>(cfg);
    if (platform::Status s = engine->load_project(); !s.is_ok()) {
        ADD_FAILURE() << s.message();
        return nullptr;
    }
    if (platform::Status s = engine->store().open(":memory:"); !s.is_ok()) {
        ADD_FAILURE() << s.message();
        return nullptr;
    }
    return engine;
}

// How many times exactly this line is among the lines the engine kept.
inline int logged(platform::Engine& engine, std::string_view line) {
    return logged(engine.log().lines(), line);
}

// The same on the game's own content folder.
inline std::unique_ptr<platform::Engine> make_game_engine() {
    return make_engine(STARHOP_SOURCE_CONTENT);
}

// The scene a failed load asked for, read from the loader's "no scene named '...'" report; any
// other report is returned whole.
inline std::string scene_named_in(const std::string& load_error) {
    const std::string mark = "no scene named '";
    size_t at = load_error.find(mark);
    if (at == std::string::npos) return load_error;
    at += mark.size();
    return load_error.substr(at, load_error.find('\'', at) - at);
}

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = make_engine(fixture_path("content"));
        ASSERT_TRUE(engine);
    }

    platform::Scene& scene() { return engine->scene(); }

    // Loading the fixture content's bad/`file` fails with exactly `messages`, each reported as
    // "<path>: message", and leaves no object behind.
    void expect_bad_file(const std::string& file, const std::vector<std::string>& messages) {
        std::string path = fixture_path("content/bad/" + file);
        platform::Status s = engine->load_scene_file_now(path);
        ASSERT_FALSE(s.is_ok()) << file;
        std::string want;
        for (const auto& m : messages)
            want += (want.empty() ? "" : "\n") + path + ": " + m;
        EXPECT_EQ(s.message(), want) << file;
        EXPECT_EQ(scene().object_count(), 0u) << file;
    }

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
