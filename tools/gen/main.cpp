// starhop_gen: writes the placeholder art (content/art/<sheet>.png + .json) and sounds
// (content/sounds/<clip>.wav). Reproducible byte for byte; files someone has replaced are kept.
//
//   starhop_gen --content DIR     generate into DIR/art and DIR/sounds
//   starhop_gen --list            print the sprite and clip names it makes
//   starhop_gen --preview SHEET OUT.png [SCALE]   the sheet enlarged on a sky-blue ground, to look at
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "art.h"
#include "output.h"
#include "sounds.h"

namespace {

// The order here is the order in which sheets are listed, searched by --preview and written.
std::vector<gen::Sheet> all_sheets() {
    std::vector<gen::Sheet> sheets;
    gen::hero_sheets(sheets);
    gen::enemy_sheets(sheets);
    gen::boss_sheets(sheets);
    gen::item_sheets(sheets);
    gen::world_sheets(sheets);
    gen::ui_sheets(sheets);
    return sheets;
}

}  // namespace

// When several modes are given, --list wins over --preview, and --preview over --content, so the
// first two never touch the content folder. Returns 2 for bad usage, 1 when something could not be
// made or found, and 0 otherwise.
int main(int argc, char** argv) {
    std::string content, preview, preview_out;
    int scale = 4;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        // An option missing its value fails this test and ends in the usage message.
        if (!std::strcmp(argv[i], "--content") && i + 1 < argc) {
            content = argv[++i];
        } else if (!std::strcmp(argv[i], "--list")) {
            list = true;
        } else if (!std::strcmp(argv[i], "--preview") && i + 2 < argc) {
            preview = argv[++i];
            preview_out = argv[++i];
            // The scale is optional: a following argument that starts with '-' is left to be read
            // as the next option. Zero or text that is not a number becomes 1.
            if (i + 1 < argc && argv[i + 1][0] != '-') scale = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: starhop_gen --content DIR | --list\n");
            return 2;
        }
    }
    std::vector<gen::Sheet> sheets = all_sheets();
    std::vector<gen::NamedSound> sounds;
    gen::make_sounds(sounds);
    if (list) {
        for (const auto& s : sheets) {
            // A sheet without an atlas is a single sprite under its own name; one with an atlas
            // lists a name for each frame instead.
            if (!s.has_atlas()) std::printf("sprite %s\n", s.name().c_str());
            for (const auto& f : s.has_atlas() ? s.frame_names() : std::vector<std::string>{})
                std::printf("sprite %s/%s\n", s.name().c_str(), f.c_str());
        }
        for (const auto& s : sounds)
            std::printf("clip %s\n", s.name.c_str());
        return 0;
    }
    if (!preview.empty()) {
        for (const auto& s : sheets) {
            if (s.name() != preview) continue;
            std::vector<uint8_t> png, json;
            std::string err;
            gen::Canvas big(1, 1);
            // The chain stops at the first step that fails. The png buffer is used twice, first
            // for the rendered sheet and then for the enlarged picture.
            if (!s.render(png, json, err) || !gen::enlarge(png, scale, big, err) ||
                !gen::encode_png(big, png, err) || !gen::write_file_atomic(preview_out, png)) {
                std::fprintf(stderr, "starhop_gen: %s\n", err.c_str());
                return 1;
            }
            return 0;
        }
        // Reached only when no sheet had the requested name, since a match returns from inside the
        // loop.
        std::fprintf(stderr, "starhop_gen: no sheet '%s'\n", preview.c_str());
        return 1;
    }
    if (content.empty()) {
        std::fprintf(stderr, "starhop_gen: --content DIR is required\n");
        return 2;
    }
    IMG_Init(IMG_INIT_PNG);
    gen::OutputFolder art(content + "/art");
    gen::OutputFolder snd(content + "/sounds");
    bool ok = true;
    for (const auto& s : sheets) {
        std::vector<uint8_t> png, json;
        std::string err;
        if (!s.render(png, json, err)) {
            std::fprintf(stderr, "starhop_gen: sheet %s: %s\n", s.name().c_str(), err.c_str());
            // One failed sheet does not stop the others, but the exit code will report it.
            ok = false;
            continue;
        }
        // The call stands to the left of && so that it still runs after an earlier failure; the
        // other way round, one error would skip all later files.
        ok = art.offer(s.name() + ".png", png) && ok;
        if (s.has_atlas()) ok = art.offer(s.name() + ".json", json) && ok;
    }
    for (const auto& s : sounds)
        ok = snd.offer(s.name + ".wav", gen::encode_wav(s.sound)) && ok;
    // Must follow every offer, because finish treats a listed name that was not offered as no
    // longer made.
    ok = art.finish() && ok;
    ok = snd.finish() && ok;
    for (const gen::OutputFolder* f : {&art, &snd}) {
        if (!f->error().empty()) std::fprintf(stderr, "starhop_gen: %s\n", f->error().c_str());
        for (const auto& k : f->kept_names())
            std::printf("starhop_gen: keeping %s (not a generated file)\n", k.c_str());
    }
    // Stays silent when all the files were already up to date.
    if (art.written() + snd.written() > 0)
        std::printf("starhop_gen: wrote %d art and %d sound files\n", art.written(), snd.written());
    IMG_Quit();
    return ok ? 0 : 1;
}
