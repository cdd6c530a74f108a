// The drawing side of an engine, headless or windowed: the sprite asset library, the live
// renderers of the scene, the "left the camera's view" pass, particle simulation and the UI's
// pointer input. The engine owns one; the window and the screenshot writer draw from it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"
#include "platform/render/asset_library.h"

namespace starhop::platform {

class Camera;
class SpriteRenderer;
class TileMap;
class LineRenderer;
class ParticleSystem;
class SpriteMask;
class UiSystem;
class OffscreenRenderer;

// Live components of one kind, in no particular order (drawing sorts them). Adding and removing
// cost the same whatever the registry holds: scenes attach and detach thousands of sprites.
template <class T>
class Registry {
  public:
    void add(T* c) {
        if (!slot_.emplace(c, items_.size()).second) return;
        items_.push_back(c);
    }
    void remove(T* c) {
        auto it = slot_.find(c);
        if (it == slot_.end()) return;
        size_t i = it->second;
        slot_.erase(it);
        if (i + 1 != items_.size()) {
            items_[i] = items_.back();
            slot_[items_[i]] = i;
        }
        items_.pop_back();
    }
    const std::vector<T*>& items() const { return items_; }

  private:
    std::vector<T*> items_;
    std::unordered_map<T*, size_t> slot_;
};

class RenderServices : public FrameHook {
  public:
    explicit RenderServices(Engine& engine);
    ~RenderServices() override;
    RenderServices(const RenderServices&) = delete;
    RenderServices& operator=(const RenderServices&) = delete;

    Engine& engine() const { return engine_; }
    AssetLibrary& assets() { return assets_; }
    UiSystem& ui() { return *ui_; }

    Registry<Camera>& cameras() { return cameras_; }
    Registry<SpriteRenderer>& sprites() { return sprites_; }
    Registry<TileMap>& tile_maps() { return tile_maps_; }
    Registry<LineRenderer>& lines() { return lines_; }
    Registry<ParticleSystem>& particles() { return particles_; }
    Registry<SpriteMask>& masks() { return masks_; }
    // Drawing order among equals: earlier attached first.
    uint64_t next_serial() { return ++serial_; }

    // A cached offscreen target of this size (headless screenshots).
    OffscreenRenderer& offscreen(int width, int height);

    void on_frame_end() override;
    void on_scene_cleared() override;

    // The visibility pass on its own (run at the end of every frame).
    void update_visibility();

  private:
    Engine& engine_;
    AssetLibrary assets_;
    std::unique_ptr<UiSystem> ui_;
    Registry<Camera> cameras_;
    Registry<SpriteRenderer> sprites_;
    Registry<TileMap> tile_maps_;
    Registry<LineRenderer> lines_;
    Registry<ParticleSystem> particles_;
    Registry<SpriteMask> masks_;
    uint64_t serial_ = 0;
    std::unique_ptr<OffscreenRenderer> offscreen_;
};

}  // namespace starhop::platform
