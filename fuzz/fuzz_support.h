// What the fuzz targets share: a private copy of the game's content to write inputs into, and an
// engine on it that loads what the fuzzer made and plays a few frames of it.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine.h"

namespace starhop::fuzz {

namespace fs = std::filesystem;

// A content folder of our own under /dev/shm (or /tmp): the game's JSON files copied, its
// generated art and sounds linked. Removed when the process ends normally.
inline const std::string& content_root() {
    static const std::string root = [] {
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path dir = base / ("starhop_fuzz_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::path src = STARHOP_SOURCE_CONTENT;
        for (const auto& e : fs::directory_iterator(src)) {
            std::string n = e.path().filename().string();
            if (n == "art" || n == "sounds")
                fs::create_directory_symlink(e.path(), dir / n);
            else
                fs::copy(e.path(), dir / n, fs::copy_options::recursive);
        }
        static const std::string* kept = new std::string(dir.string());  // outlives the statics
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(*kept, ec);
        });
        return dir.string();
    }();
    return root;
}

inline void write_file(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

inline std::string content_file(const std::string& rel) {
    return content_root() + "/" + rel;
}

// One engine per process, on the private content, with an in-memory store.
inline platform::Engine& engine() {
    static std::unique_ptr<platform::Engine> e = [] {
        platform::EngineConfig cfg;
        cfg.content_root = content_root();
        auto en = std::make_unique<platform::Engine>(cfg);
        if (!en->load_project().is_ok() || !en->store().open(":memory:").is_ok()) std::abort();
        return en;
    }();
    return *e;
}

// Loads a scene file; when it loads, plays a few frames so its values reach physics and drawing.
inline void load_and_play(platform::Engine& e, const std::string& path, int frames = 3) {
    if (!e.load_scene_file_now(path).is_ok()) return;
    for (int i = 0; i < frames; ++i)
        e.run_frame();
}

inline bool contains(const uint8_t* data, size_t size, std::string_view word) {
    return std::string_view(reinterpret_cast<const char*>(data), size).find(word) != std::string_view::npos;
}

}  // namespace starhop::fuzz
