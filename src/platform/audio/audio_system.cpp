/*
 * Finds sound files, measures their length and keeps a list of what was played. AudioSource asks
 * clip_length to tell when a clip is over and calls record_play on each start, with or without a
 * device. Lengths are read straight from the file headers, so no sound library is needed, and are
 * cached by clip name. The device, if set, is owned here and used by the sources directly.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/asset_library.h"

namespace starhop::platform {

namespace {

// Seconds of sound in a PCM WAV file, or a negative value when the file is not one.
float wav_seconds(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return -1;
    unsigned char hdr[12];
    float result = -1;
    if (std::fread(hdr, 1, 12, f) == 12 && std::memcmp(hdr, "RIFF", 4) == 0 &&
        std::memcmp(hdr + 8, "WAVE", 4) == 0) {
        uint32_t byte_rate = 0;
        unsigned char chunk[8];
        // Walks the chunks, each an 8 byte header (name, little-endian size) and its body. "fmt "
        // has to come before "data", since the length needs its byte rate: 352800 data bytes at
        // 176400 bytes per second give 2 seconds.
        while (std::fread(chunk, 1, 8, f) == 8) {
            uint32_t size =
                chunk[4] | (chunk[5] << 8) | (chunk[6] << 16) | (static_cast<uint32_t>(chunk[7]) << 24);
            if (std::memcmp(chunk, "fmt ", 4) == 0) {
                unsigned char fmt[16];
                if (size < 16 || std::fread(fmt, 1, 16, f) != 16) break;
                byte_rate = fmt[8] | (fmt[9] << 8) | (fmt[10] << 16) | (static_cast<uint32_t>(fmt[11]) << 24);
                // Skips the rest of a longer format chunk. RIFF pads odd-sized chunks to an even
                // length, which size & 1 accounts for.
                std::fseek(f, static_cast<long>(size - 16 + (size & 1)), SEEK_CUR);
            } else if (std::memcmp(chunk, "data", 4) == 0) {
                if (byte_rate > 0) result = static_cast<float>(size) / static_cast<float>(byte_rate);
                break;
            } else {
                std::fseek(f, static_cast<long>(size + (size & 1)), SEEK_CUR);
            }
        }
    }
    std::fclose(f);
    return result;
}

// Seconds of an Ogg Vorbis file: the last page's granule position over the sample rate of the
// identification header. Negative when the file is not one.
float ogg_seconds(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return -1;
    std::vector<unsigned char> head(4096);
    size_t n = std::fread(head.data(), 1, head.size(), f);
    float result = -1;
    uint32_t rate = 0;
    // The identification packet: "\x01vorbis", version (4 bytes), channels (1), rate (4).
    for (size_t i = 0; i + 16 <= n; ++i) {
        if (head[i] == 1 && std::memcmp(&head[i + 1], "vorbis", 6) == 0) {
            // The rate follows 12 bytes after the packet start: 1 type byte, 6 of "vorbis", 4 of
            // version and 1 of channels.
            rate = head[i + 12] | (head[i + 13] << 8) | (head[i + 14] << 16) |
                   (static_cast<uint32_t>(head[i + 15]) << 24);
            break;
        }
    }
    if (n >= 4 && std::memcmp(head.data(), "OggS", 4) == 0 && rate > 0 && std::fseek(f, 0, SEEK_END) == 0) {
        long size = std::ftell(f);
        // An Ogg page is at most 65307 bytes, so the last 64 KiB is enough to contain the header
        // of the final page.
        long from = std::max(0L, size - 65536);
        std::vector<unsigned char> tail(static_cast<size_t>(size - from));
        if (std::fseek(f, from, SEEK_SET) == 0 && std::fread(tail.data(), 1, tail.size(), f) == tail.size()) {
            // Searches backwards for the last page. It starts 14 bytes from the end because the
            // granule position takes bytes 6 to 13 of the header. The index is unsigned, so the
            // loop leaves at 0 by a break instead of a comparison that could never fail.
            for (size_t i = tail.size() >= 14 ? tail.size() - 14 : 0;; --i) {
                if (std::memcmp(&tail[i], "OggS", 4) == 0) {
                    uint64_t g = 0;
                    for (int b = 7; b >= 0; --b)
                        g = (g << 8) | tail[i + 6 + static_cast<size_t>(b)];
                    // All bits set means no packet ends on this page, so it carries no position.
                    // Otherwise 96000 samples at a rate of 48000 give 2 seconds.
                    if (g != ~0ull) result = static_cast<float>(static_cast<double>(g) / rate);
                    break;
                }
                if (i == 0) break;
            }
        }
    }
    std::fclose(f);
    return result;
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::set_device(std::unique_ptr<AudioDevice> device) {
    device_ = std::move(device);
}

std::string AudioSystem::clip_path(const std::string& clip) const {
    if (!AssetLibrary::safe_sheet_name(clip)) return {};
    namespace fs = std::filesystem;
    fs::path dir = fs::path(engine_.content_root()) / "sounds";
    std::error_code ec;
    // The .wav file wins when both exist. The error_code overload makes a failed lookup count as
    // missing instead of throwing.
    for (const char* ext : {".wav", ".ogg"}) {
        fs::path p = dir / (clip + ext);
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

float AudioSystem::clip_length(const std::string& clip) {
    auto it = lengths_.find(clip);
    if (it != lengths_.end()) return it->second;
    float len = -1;
    std::string path = clip_path(clip);
    if (!path.empty())
        len =
            path.size() > 4 && path.substr(path.size() - 4) == ".ogg" ? ogg_seconds(path) : wav_seconds(path);
    // The fallback is cached too, so a missing or unreadable file is tried only once. A length
    // given through set_clip_length is found first and the file is not read.
    if (len < 0) len = 0.5f;
    lengths_[clip] = len;
    return len;
}

void AudioSystem::record_play(AudioSource& source) {
    GameObject& obj = source.object();
    int index = 0;
    for (AudioSource* s : obj.get_components<AudioSource>()) {
        if (s == &source) break;
        ++index;
    }
    // The path and clip name are stored as text, so the record stays valid after the source is
    // destroyed.
    played_.push_back({engine_.time().frame, obj.path(), index, source.clip().name});
}

}  // namespace starhop::platform
