// A sprite drawn in the world: an image from a sprite sheet, tinted, with a material colour whose
// alpha the game uses as state.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/value.h"

namespace starhop::platform {

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Component {
  public:
    STARHOP_COMPONENT(SpriteRenderer)

    const SpriteRef& sprite() const { return sprite_; }
    // The size and pivot follow the sprite's sheet unless content set them (set_size/set_pivot).
    void set_sprite(SpriteRef s) { sprite_ = std::move(s); }

    // The tint colour.
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    // The material colour: per renderer, multiplied with the tint when drawn. Stored exactly as
    // written, so an alpha of 0.5 compares equal to 0.5.
    Color material_color() const { return material_color_; }
    void set_material_color(Color c) { material_color_ = c; }

    bool flip_x() const { return flip_x_; }
    void set_flip_x(bool f) { flip_x_ = f; }
    bool flip_y() const { return flip_y_; }
    void set_flip_y(bool f) { flip_y_ = f; }

    int sorting_order() const { return order_; }
    void set_sorting_order(int o) { order_ = o; }

    // Size of the sprite in world units at scale 1 (from the sheet, or set by content).
    Vec2 size() const {
        resolve();
        return size_;
    }
    void set_size(Vec2 s) {
        size_ = s;
        own_size_ = true;
    }
    Vec2 pivot() const {  // 0..1 within the sprite from the bottom left, (0.5, 0.5) is the centre
        resolve();
        return pivot_;
    }
    void set_pivot(Vec2 p) {
        pivot_ = p;
        own_pivot_ = true;
    }

    // Tiled drawing of the texture (scrolling backgrounds, quicksand).
    bool tiled() const { return tiled_; }
    void set_tiled(bool t) { tiled_ = t; }
    Vec2 texture_offset() const { return tex_offset_; }
    void set_texture_offset(Vec2 o) { tex_offset_ = o; }
    Vec2 texture_scale() const { return tex_scale_; }
    void set_texture_scale(Vec2 s) { tex_scale_ = s; }

    MaskInteraction mask_interaction() const { return mask_; }
    void set_mask_interaction(MaskInteraction m) { mask_ = m; }

    // World box of the drawn sprite (scale and rotation included), whatever the enabled state.
    Rect bounds() const;

    // Drawn this frame by the main camera (set by the visibility pass).
    bool visible() const { return visible_; }
    void set_visible(bool v) { visible_ = v; }

    // Order of attachment, the last tie-break of the drawing order.
    uint64_t serial() const { return serial_.value; }

    void on_attach() override;
    void on_detach() override;

  private:
    // Takes the size and pivot from the sheet when the sprite changed and content did not set them.
    void resolve() const;

    SpriteRef sprite_;
    mutable std::string resolved_;  // the sprite whose sheet size and pivot are in size_ / pivot_
    Color color_ = Color::white();
    Color material_color_ = Color::white();
    bool flip_x_ = false;
    bool flip_y_ = false;
    int order_ = 0;
    mutable Vec2 size_{1, 1};
    mutable Vec2 pivot_{0.5f, 0.5f};
    bool own_size_ = false;
    bool own_pivot_ = false;
    bool tiled_ = false;
    Vec2 tex_offset_{0, 0};
    Vec2 tex_scale_{1, 1};
    MaskInteraction mask_ = MaskInteraction::None;
    bool visible_ = false;
    NotCopied<uint64_t> serial_;
};

}  // namespace starhop::platform
