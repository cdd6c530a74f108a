// The windowed game: a resizable window that shows the game's screen letterboxed, runs the
// simulation at its fixed frame rate whatever the display's, plays sound, and takes the keyboard,
// gamepads, mouse and touch. P, the gamepad's Start or losing focus pause; F11 toggles full
// screen; F12 saves a screenshot into the data folder. `--record` writes the player's input as a
// headless input script, `--dump` the final state when the window closes.
#include "app/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/devices.h"
#include "app/dump.h"
#include "app/recorder.h"
#include "app/runner.h"
#include "app/window_settings.h"
#include "platform/ads/ad_services.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_device.h"
#include "platform/engine.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame_builder.h"
#include "platform/render/render_services.h"
#include "platform/render/sdl_drawer.h"
#include "platform/ui/ui_system.h"

namespace starhop::app {

namespace fs = std::filesystem;
using namespace starhop::platform;

namespace {

constexpr int kMaxFramesPerTick = 5;  // far behind (a stall): drop time rather than spiral
// The longest time one pass of the loop may add. At 60 frames a second 0.25 s is 15 frames, of
// which kMaxFramesPerTick lets five run.
constexpr double kMaxTickSeconds = 0.25;
constexpr double kMessageSeconds = 8;
constexpr int kExitNoWindow = 1;

// The order is shared with kMenuLabels and menu_rects_, because menu_choice_ is an index that gets
// cast to this type. A new item needs its label and a higher kMenuItems.
enum class MenuItem { Resume, QuitToMenu, QuitGame };
constexpr const char* kMenuLabels[] = {"Resume", "Quit to menu", "Quit game"};
constexpr int kMenuItems = 3;

struct Message {
    std::string text;
    double until = 0;
};

double now_seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Two shots in the same second share a stamp, so the second becomes NAME-2.png and the third
// NAME-3.png. The count stops at 999, and an error while checking is taken as a free name.
std::string screenshot_path(const std::string& folder) {
    std::time_t t = std::time(nullptr);
    char stamp[32];
    std::tm tm{};
    localtime_r(&t, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    fs::path base = fs::path(folder) / ("starhop-" + std::string(stamp));
    fs::path p = base.string() + ".png";
    std::error_code ec;
    for (int n = 2; fs::exists(p, ec) && n < 1000; ++n)
        p = base.string() + "-" + std::to_string(n) + ".png";
    return p.string();
}

// Owns the engine, the SDL window and what draws into it. The calls must go open,
// load_first_scene, run: open builds devices_, which the other two use, and load_first_scene
// starts the recorder that run finishes. The input feeder captures this, so the object must not
// move once it is open. The options are held by reference and must outlive it.
class Window {
  public:
    Window(const Options& o, std::unique_ptr<Engine> engine, WindowSettings settings)
        : o_(o), engine_(std::move(engine)), settings_(std::move(settings)) {}
    ~Window();

    bool open(std::string& error);
    void load_first_scene();
    int run();

  private:
    void handle(const SDL_Event& e);
    void pause(bool on);
    void choose(MenuItem item);
    void toggle_fullscreen();
    void draw();
    void draw_overlay(const ScreenMapping& m);
    void save_screenshot(const ScreenMapping& m);
    void show(const std::string& text);
    // A line for the log file that is the window's own (not the game's): a dump of the window's
    // run then reads as the dump of its headless replay.
    void note(const std::string& text);
    // Adding kMenuItems first keeps the remainder from going negative: from 0 a step of -1 gives
    // (0 + 3 - 1) % 3 = 2, the last item.
    void move_choice(int step) { menu_choice_ = (menu_choice_ + kMenuItems + step) % kMenuItems; }
    int menu_item_at(Vec2 output) const;

    const Options& o_;
    std::unique_ptr<Engine> engine_;
    WindowSettings settings_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawer> drawer_;
    std::unique_ptr<Devices> devices_;
    DrawList list_;
    DrawList overlay_;
    // What the renderer reports, not what the settings asked for; run sleeps between passes only
    // when it is false.
    bool vsync_ = false;
    bool quit_ = false;
    bool paused_ = false;
    int menu_choice_ = 0;
    bool want_screenshot_ = false;
    Message message_;
    size_t reported_errors_ = 0;
    Rect menu_rects_[kMenuItems];
    ScreenMapping mapping_;
    Recorder recorder_;
    int pause_stick_ = 0;  // the gamepad stick's last push in the pause menu: -1 up, 1 down
};

// The order matters: devices_ was built on the engine and drawer_ on the renderer, so both go
// before what they refer to.
Window::~Window() {
    devices_.reset();
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // The engine closes the sound device with its audio system, before SDL goes.
    engine_.reset();
}

bool Window::open(std::string& error) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o_.fullscreen || settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const std::string& title = engine_->app().product_name();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o_.width,
                               o_.height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 160, 90);
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (settings_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    // A second try in software covers machines where no accelerated renderer can be made. It does
    // not ask for vsync, so the flags read back below decide how run paces itself.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    drawer_ = std::make_unique<SdlDrawer>(renderer_, engine_->render().assets());
    devices_ = std::make_unique<Devices>(*engine_);
    // Input is handed over when the engine asks for it, not when the SDL event arrives, so that it
    // belongs to a numbered frame.
    engine_->set_input_feeder([this](Engine& e, uint64_t) { devices_->feed(e); });

    std::string audio_error;
    if (auto device = open_mixer_device(*engine_, audio_error)) {
        engine_->audio().set_device(std::move(device));
    } else {
        std::cerr << "starhop: " << audio_error << "; playing without sound\n";
        engine_->debug(audio_error + "; playing without sound");
    }
    return true;
}

void Window::show(const std::string& text) {
    std::cerr << "starhop: " << text << "\n";
    message_ = {text, now_seconds() + kMessageSeconds};
}

void Window::note(const std::string& text) {
    Log& log = engine_->log();
    bool keep = !o_.dump.empty();
    // With keeping off, the line goes to the log without joining the kept lines. Afterwards
    // keeping is set by the same test that run_window uses, so the two must change together.
    log.set_keep_lines(false);
    log.line(text);
    log.set_keep_lines(keep);
}

void Window::load_first_scene() {
    RecordingHeader header;
    // The app:: is needed, because the plain name would find this member function.
    std::string problem = app::load_first_scene(*engine_, o_, header);
    if (!problem.empty()) show(problem);
    if (o_.record.empty()) return;
    std::string error;
    // Opened only now because the header has to name the scene that loaded. The devices get the
    // recorder only when this succeeds; otherwise play goes on unrecorded.
    if (recorder_.open(o_.record, header, error)) {
        devices_->set_recorder(&recorder_);
        std::cerr << "starhop: recording the input to " << o_.record << "\n";
    } else {
        show(error + "; playing without recording");
    }
}

void Window::pause(bool on) {
    // Losing focus and minimising can arrive one after the other; the second must not reset the
    // menu choice or release the input again.
    if (on == paused_) return;
    paused_ = on;
    menu_choice_ = 0;
    pause_stick_ = 0;
    // Through the devices, so the releases reach the game (and a recording) at the next frame.
    devices_->release_all();
    if (AudioDevice* d = engine_->audio().device()) d->pause_all(on);
}

void Window::choose(MenuItem item) {
    switch (item) {
        case MenuItem::Resume:
            pause(false);
            break;
        case MenuItem::QuitToMenu:
            // The request goes through the devices, and run steps no frames while paused, so the
            // pause has to end for it to be carried out.
            devices_->request_scene("menu_main");
            pause(false);
            break;
        case MenuItem::QuitGame:
            quit_ = true;
            break;
    }
}

void Window::toggle_fullscreen() {
    // The desktop flag includes the bit of plain full screen, so a nonzero overlap means full
    // screen of either kind.
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

int Window::menu_item_at(Vec2 output) const {
    for (int i = 0; i < kMenuItems; ++i) {
        if (menu_rects_[i].contains(output)) return i;
    }
    return -1;
}

// A return means the window has used the event itself; a break lets it go on to devices_ at the
// bottom when the game is not paused. A new case has to choose between the two, or the game sees
// input meant for the menu.
void Window::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                pause(true);
            return;
        case SDL_KEYDOWN: {
            // Repeats must not reach the shortcuts, or holding P would pause and resume over and
            // over.
            if (e.key.repeat) break;
            SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_F11) {
                toggle_fullscreen();
                return;
            }
            if (k == SDLK_F12) {
                want_screenshot_ = true;
                return;
            }
            if (k == SDLK_p) {
                pause(!paused_);
                return;
            }
            if (paused_) {
                // While paused, key presses end here, so that W or Space in the menu does not also
                // act in the game. Shift turns Tab backwards.
                bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                if (k == SDLK_ESCAPE) pause(false);
                if (k == SDLK_UP || k == SDLK_w || k == SDLK_LEFT || k == SDLK_a || (k == SDLK_TAB && shift))
                    move_choice(-1);
                if (k == SDLK_DOWN || k == SDLK_s || k == SDLK_RIGHT || k == SDLK_d ||
                    (k == SDLK_TAB && !shift))
                    move_choice(1);
                if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE)
                    choose(static_cast<MenuItem>(menu_choice_));
                return;
            }
            break;
        }
        case SDL_KEYUP:
            // The presses of these keys were kept from the game, so their releases are too.
            if (e.key.keysym.sym == SDLK_F11 || e.key.keysym.sym == SDLK_F12 || e.key.keysym.sym == SDLK_p)
                return;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
                pause(!paused_);
                return;
            }
            if (paused_) {
                switch (e.cbutton.button) {
                    case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
                        move_choice(-1);
                        break;
                    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                        move_choice(1);
                        break;
                    case SDL_CONTROLLER_BUTTON_A:
                    case SDL_CONTROLLER_BUTTON_Y:
                        choose(static_cast<MenuItem>(menu_choice_));
                        break;
                    case SDL_CONTROLLER_BUTTON_B:
                    case SDL_CONTROLLER_BUTTON_BACK:
                        pause(false);
                        break;
                    default:
                        break;
                }
                return;
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (paused_) {
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                    // A push past half way steps once; the stick must come back before the next.
                    int push = e.caxis.value < -16384 ? -1 : e.caxis.value > 16384 ? 1 : 0;
                    // Readings of -20000, -25000, 0 and -20000 give a step up, nothing, nothing
                    // and another step up. A swing straight from up to down steps at once, because
                    // the direction differs.
                    if (push != 0 && push != pause_stick_) move_choice(push);
                    pause_stick_ = push;
                }
                return;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
            if (paused_) {
                int w = 0, h = 0, ow = 0, oh = 0;
                SDL_GetWindowSize(window_, &w, &h);
                SDL_GetRendererOutputSize(renderer_, &ow, &oh);
                // Mouse events come in window units, the menu boxes in output pixels. On a
                // high-density display a window 1280 wide may have an output 2560 wide; sx is then
                // 2 and x 300 becomes 600.
                float sx = w > 0 ? static_cast<float>(ow) / static_cast<float>(w) : 1;
                float sy = h > 0 ? static_cast<float>(oh) / static_cast<float>(h) : 1;
                int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
                int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
                int item = menu_item_at({static_cast<float>(x) * sx, static_cast<float>(y) * sy});
                if (item >= 0) {
                    menu_choice_ = item;
                    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT)
                        choose(static_cast<MenuItem>(item));
                }
                return;
            }
            break;
        default:
            break;
    }
    // Device changes are followed while paused too; the game's own input waits.
    if (!paused_ || e.type == SDL_CONTROLLERDEVICEADDED || e.type == SDL_CONTROLLERDEVICEREMOVED)
        devices_->handle(e);
}

// Lays out in output pixels, with sizes multiplied by the mapping's scale so that the overlay
// grows with the game's picture. The pause menu and the message are independent of each other, and
// with neither to show nothing is rendered.
void Window::draw_overlay(const ScreenMapping& m) {
    overlay_.clear();
    Rect area = m.area();
    float s = m.scale;
    bool any = false;
    auto text = [&](const std::string& t, float px, Rect box, Color c, TextAlign align) {
        DrawText d;
        d.text = t;
        d.pixel_size = px;
        d.color = c;
        d.align = align;
        d.origin = box.min;
        d.across = {box.max.x - box.min.x, 0};
        d.down = {0, box.max.y - box.min.y};
        overlay_.text(std::move(d));
    };
    if (paused_) {
        any = true;
        overlay_.rect(area, {0, 0, 0, 0.6f});
        Vec2 c = area.center();
        text("Paused", 64 * s, {{area.min.x, c.y - 200 * s}, {area.max.x, c.y - 110 * s}}, Color::white(),
             TextAlign::Center);
        for (int i = 0; i < kMenuItems; ++i) {
            // Each box is 70 high with a gap of 20. With scale 1 and the centre at y 360 they span
            // 290 to 360, 380 to 450 and 470 to 540.
            Rect r{{c.x - 180 * s, c.y - 70 * s + static_cast<float>(i) * 90 * s},
                   {c.x + 180 * s, c.y + static_cast<float>(i) * 90 * s}};
            // Kept for menu_item_at, which tests the mouse against the boxes as last drawn.
            menu_rects_[i] = r;
            bool on = i == menu_choice_;
            overlay_.rect(r, on ? Color{1, 0.85f, 0.2f, 1} : Color{0.2f, 0.2f, 0.25f, 0.9f});
            text(kMenuLabels[i], 36 * s, r, on ? Color::black() : Color::white(), TextAlign::Center);
        }
        text("P, Escape or Start: resume", 22 * s, {{area.min.x, c.y + 210 * s}, {area.max.x, c.y + 250 * s}},
             {0.8f, 0.8f, 0.8f, 1}, TextAlign::Center);
    }
    if (!message_.text.empty() && now_seconds() < message_.until) {
        any = true;
        Rect box{{area.min.x + 20 * s, area.min.y + 20 * s}, {area.max.x - 20 * s, area.min.y + 200 * s}};
        overlay_.rect(box, {0.5f, 0.05f, 0.05f, 0.92f});
        Rect inner{box.min + Vec2(16 * s), box.max - Vec2(16 * s)};
        text(message_.text, 18 * s, inner, Color::white(), TextAlign::Left);
    }
    if (any) drawer_->render(overlay_, false);
}

void Window::save_screenshot(const ScreenMapping& m) {
    // Cleared first, so that a failure is reported once and not tried again at each draw.
    want_screenshot_ = false;
    std::string folder = data_folder();
    if (folder.empty()) {
        show("no data folder to save the screenshot into (set HOME or XDG_DATA_HOME)");
        return;
    }
    Rect a = m.area();
    // Only the game's area is read, which leaves out the bars around it. The image has the size of
    // the picture in the window, not the game's own screen size.
    SDL_Rect r{static_cast<int>(a.min.x), static_cast<int>(a.min.y), static_cast<int>(a.max.x - a.min.x),
               static_cast<int>(a.max.y - a.min.y)};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    std::string path = screenshot_path(folder);
    // The pixels must be read before SDL_RenderPresent, after which the back buffer's content is
    // undefined. When the read fails, the short circuit keeps a file from being written.
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0 ||
        IMG_SavePNG(s, path.c_str()) != 0) {
        show("cannot save the screenshot: " + std::string(SDL_GetError()));
    } else {
        std::cerr << "starhop: screenshot saved to " << path << "\n";
        note("screenshot saved to " + path);
    }
    SDL_FreeSurface(s);
}

void Window::draw() {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_GetWindowSize(window_, &ww, &wh);
    const AppServices& app = engine_->app();
    // Worked out again for each draw, so a resize is followed. The devices get the same mapping,
    // so that pointer positions match the picture on screen.
    mapping_ = map_screen(app.screen_width(), app.screen_height(), ow, oh, settings_.integer_scaling);
    devices_->set_mapping(mapping_, {ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f,
                                     wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1.0f});
    build_frame(*engine_, mapping_, list_);
    drawer_->render(list_);
    // Comes before the overlay, so the saved picture has neither the pause menu nor a message in
    // it.
    if (want_screenshot_) save_screenshot(mapping_);
    draw_overlay(mapping_);
    SDL_RenderPresent(renderer_);
}

// Keeps a balance of time: a pass adds what went by to behind, and a simulated frame takes dt off.
// At 60 frames a second on a 144 Hz display with vsync, a pass adds about 6.9 ms, so a frame runs
// on every second or third pass; at 30 Hz two run in one pass.
int Window::run() {
    const double dt = engine_->time().unscaled_dt;
    double last = now_seconds();
    double behind = 0;
    while (!quit_) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            handle(e);
        double now = now_seconds();
        double elapsed = std::min(now - last, kMaxTickSeconds);
        // Moved on even while paused, so that the time spent in the menu is not made up on resume.
        last = now;
        if (!paused_) {
            behind += elapsed;
            int frames = 0;
            while (behind >= dt && frames < kMaxFramesPerTick) {
                engine_->run_frame();
                behind -= dt;
                ++frames;
            }
            // After a full burst at most one frame of debt stays. From 0.25 s at 60 frames a
            // second, five frames leave about 0.167 s, which is cut to 0.017 s; the game loses
            // time instead of falling further behind.
            if (frames == kMaxFramesPerTick) behind = std::min(behind, dt);
            for (; reported_errors_ < engine_->load_errors().size(); ++reported_errors_)
                show(engine_->load_errors()[reported_errors_]);
        }
        draw();
        if (!vsync_) {
            // No vsync to wait on: sleep out the rest of the display frame.
            double spent = now_seconds() - now;
            // Rounded down to whole milliseconds: 12.67 ms left gives a delay of 12. This also
            // holds the loop back while paused, when only drawing goes on.
            if (spent < dt) SDL_Delay(static_cast<Uint32>((dt - spent) * 1000));
        }
    }
    recorder_.finish(engine_->time().frame);
    if (!o_.dump.empty()) {
        std::string error;
        if (!write_dump(*engine_, o_.dump, error)) {
            std::cerr << "starhop: " << error << "\n";
            return kExitBadArguments;
        }
    }
    return kExitOk;
}

}  // namespace

int run_window(const Options& o, const std::string& content) {
    // Touches are handled as touches; the mouse as the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::cerr << "starhop: cannot start the window system: " << SDL_GetError()
                  << " (run under xvfb-run on a machine with no display, or use --headless)\n";
        return kExitNoWindow;
    }
    int code = 0;
    std::string error;
    std::unique_ptr<Engine> engine = make_engine(o, content, false, code, error);
    if (!engine) {
        std::cerr << "starhop: " << error << "\n";
        SDL_Quit();
        return code;
    }
    engine->app().set_launch_browser(true);
    // A player is at the screen: placeholder ads wait for their close and skip buttons.
    engine->ads().set_interactive(true);
    if (!o.dump.empty()) engine->log().set_keep_lines(true);
    // A trial open before a window appears, since the recording itself is opened only after the
    // first scene. Append mode creates a missing file but leaves the content of an existing one.
    if (!o.record.empty() && !std::ofstream(o.record, std::ios::app)) {
        std::cerr << "starhop: --record: cannot write '" << o.record << "'\n";
        SDL_Quit();
        return kExitBadArguments;
    }

    WindowSettings base;
    base.axes = engine->project().axes;
    base.buttons = engine->project().buttons;
    std::vector<std::string> notes;
    std::string folder = data_folder();
    WindowSettings settings =
        folder.empty() ? base
                       : read_window_settings((fs::path(folder) / "settings.json").string(), base, notes);
    for (const std::string& n : notes) {
        std::cerr << "starhop: " << n << "\n";
        engine->debug(n);
    }
    // A project without bindings keeps the engine's defaults.
    if (!base.axes.empty() || !base.buttons.empty())
        engine->input().set_bindings(settings.axes, settings.buttons);

    int result = kExitOk;
    {
        // The engine moves into the window, so the local pointer is null from here on. The inner
        // block destroys the Window, and with it the renderer and the sound device, before
        // SDL_Quit.
        Window w(o, std::move(engine), settings);
        if (!w.open(error)) {
            std::cerr << "starhop: " << error << "\n";
            result = kExitNoWindow;
        } else {
            w.load_first_scene();
            result = w.run();
        }
    }
    SDL_Quit();
    return result;
}

}  // namespace starhop::app
