// The window's input without a window: the engine of a windowed run on the game's own content,
// its devices as the input feeder, the first scene loaded as the window loads it, and a recorder;
// synthetic SDL events are handed to the devices frame by frame.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/devices.h"
#include "app/options.h"
#include "app/recorder.h"
#include "app/runner.h"
#include "platform/ads/ad_services.h"
#include "platform/engine.h"
#include "platform/render/frame_builder.h"

namespace starhop::app::window_test {

inline SDL_Event key_event(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    return e;
}

inline SDL_Event pad_button(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    return e;
}

// A finger at canvas pixels of the 1280x720 screen (from the bottom left).
inline SDL_Event finger(bool down, float x, float y) {
    SDL_Event e{};
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x / 1280.0f;
    e.tfinger.y = (720.0f - y) / 720.0f;
    return e;
}

inline SDL_Event mouse(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event mouse_motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// What the window does, without a window: the engine of a windowed run, its devices as the input
// feeder, the first scene and the recorder.
struct WindowRun {
    Options o;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<Devices> devices;
    Recorder recorder;
    std::map<int, std::vector<SDL_Event>> events;

    // Starts the run of `o` (its scene, --set values ...), recording to `record_path` when given.
    bool start(const std::string& record_path, std::string& error) {
        o.save = ":memory:";
        o.record = record_path;
        int code = 0;
        engine = make_engine(o, STARHOP_SOURCE_CONTENT, false, code, error);
        if (!engine) return false;
        engine->ads().set_interactive(true);
        engine->log().set_keep_lines(true);
        devices = std::make_unique<Devices>(*engine);
        devices->set_mapping(platform::map_screen(1280, 720, 1280, 720), {1, 1});
        engine->set_input_feeder([this](platform::Engine& e, uint64_t) { devices->feed(e); });
        RecordingHeader header;
        error = load_first_scene(*engine, o, header);
        if (!error.empty()) return false;
        if (record_path.empty()) return true;
        if (!recorder.open(record_path, header, error)) return false;
        devices->set_recorder(&recorder);
        return true;
    }
    void at(int frame, SDL_Event e) { events[frame].push_back(e); }
    void tap_key(int frame, SDL_Keycode k) {
        at(frame, key_event(k, true));
        at(frame + 1, key_event(k, false));
    }
    void tap_pad(int frame, Uint8 button) {
        at(frame, pad_button(button, true));
        at(frame + 1, pad_button(button, false));
    }
    void run(int frames) {
        for (int f = 0; f < frames; ++f) {
            for (const SDL_Event& e : events[f])
                devices->handle(e);
            engine->run_frame();
        }
        recorder.finish(engine->time().frame);
    }
    ~WindowRun() {
        if (engine) engine->set_input_feeder({});
    }
};

}  // namespace starhop::app::window_test
