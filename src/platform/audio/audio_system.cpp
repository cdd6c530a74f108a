#include "platform/audio/audio_system.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/game_object.h"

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
        while (std::fread(chunk, 1, 8, f) == 8) {
            uint32_t size =
                chunk[4] | (chunk[5] << 8) | (chunk[6] << 16) | (static_cast<uint32_t>(chunk[7]) << 24);
            if (std::memcmp(chunk, "fmt ", 4) == 0) {
                unsigned char fmt[16];
                if (size < 16 || std::fread(fmt, 1, 16, f) != 16) break;
                byte_rate = fmt[8] | (fmt[9] << 8) | (fmt[10] << 16) | (static_cast<uint32_t>(fmt[11]) << 24);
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

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::set_device(std::unique_ptr<AudioDevice> device) {
    device_ = std::move(device);
}

float AudioSystem::clip_length(const std::string& clip) {
    auto it = lengths_.find(clip);
    if (it != lengths_.end()) return it->second;
    float len = -1;
    namespace fs = std::filesystem;
    fs::path dir = fs::path(engine_.content_root()) / "sounds";
    for (const char* ext : {".wav", ".ogg"}) {
        fs::path p = dir / (clip + ext);
        if (fs::exists(p)) {
            len = wav_seconds(p.string());
            break;
        }
    }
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
    played_.push_back({engine_.time().frame, obj.path(), index, source.clip().name});
}

}  // namespace starhop::platform
