#include "level/Sc_water_maker.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "frame/vocabulary.h"
#include "hero/Sc_detect_wall_hero.h"
#include "hero/Sc_hero.h"
#include "platform/input.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {

// The resting surface sits this far below the top edge of the surface row.
constexpr float kRestBelowTop = 0.5f;
// Pushing the joystick down sinks this much faster per frame.
constexpr float kDiveExtra = 0.05f;
// The real surface closes this fraction of the gap to the target every frame.
constexpr float kSurfaceFollow = 0.1f;
// The bottom of the view the water keeps to: a viewport point at the depth of the level.
constexpr float kViewBottom = 0.02f;
constexpr float kLevelDepth = 10;
const Color kPoisonTint{1, 0, 0, 1};
// Each body row is drawn a little darker than the one above it, down to this, so deep water reads
// as deep. Only the tint: the material colour stays the water's own.
constexpr float kDarkerPerRow = 0.07f;
constexpr float kDarkest = 0.55f;

Color depth_tint(int row) {
    float v = std::max(kDarkest, 1 - kDarkerPerRow * static_cast<float>(row));
    return {v, v, v, 1};
}

void set_alpha_of(SpriteRenderer* s, Color rgb, float a) {
    if (!s) return;
    rgb.a = a;
    s->set_material_color(rgb);
}

}  // namespace

BuoyancyArea* Sc_water_maker::buoyancy() const {
    return area_.get();
}

// ---------------------------------------------------------------------------------------------
// Set-up

void Sc_water_maker::on_first_frame() {
    area_ = CompRef<BuoyancyArea>(self());
    delayPasang = defDelayPasang;
    hero = find(vocab::obj::hero);
    scDetectWall = CompRef<hero::Sc_detect_wall_hero>(hero);
    scHero = CompRef<hero::Sc_hero>(hero);

    build_tiles();

    if (statMulaiDariBawahAir) {
        waterSurface = hero_y() - transform().position().y;
        isHeroInWater = true;
        send(hero, vocab::msg::hero_nyemplung_keair);
        if (BuoyancyArea* a = buoyancy()) a->set_surface_level(waterSurface);
    }
}

void Sc_water_maker::build_tiles() {
    const Vec3 origin = transform().position();
    // The middle of the tide, also for a water without columns.
    posAwalWater = origin.y;
    float x = origin.x;
    float w = 0;
    float h = 0;
    // The horizontal span of the tiles' centres, for the box.
    float first_x = origin.x;
    float last_x = origin.x;
    for (int i = 0; i < banyakAir; ++i) {
        ObjRef top = spawn(water_piece, {x - paddingLeft, origin.y, 0}, quat_identity(), &object());
        GameObject* surface = top.get();
        if (!surface) break;
        surface->transform().set_local_scale(waterSize);
        surface->set_tag(vocab::tag::water_swim);
        surface->set_name(vocab::obj::waterswim + std::to_string(i));
        SpriteRenderer* sr = surface->get_component<SpriteRenderer>();
        Color rgb = sr ? sr->material_color() : Color::white();
        if (sr) sr->set_sorting_order(noLayer);
        set_alpha_of(sr, rgb, waterOpacity);

        const Vec3 at = surface->transform().position();
        if (i == 0) first_x = at.x;
        last_x = kedalamanAir > 0 ? x : at.x;
        if (poisonWater) {
            if (GameObject* proto = preBubble.proto.get()) {
                if (auto* fx = proto->get_component<ParticleSystem>(); fx && !fx->is_playing()) fx->play();
            }
            ObjRef bubble = spawn(preBubble, {at.x, at.y, 0}, quat_identity(), &object());
            if (GameObject* b = bubble.get()) {
                if (auto* fx = b->get_component<ParticleSystem>()) fx->play();
            }
        }

        if (sr) {
            Vec2 size = sr->bounds().size();
            w = size.x;
            h = size.y;
        }
        for (int m = 1; m <= kedalamanAir; ++m) {
            ObjRef down = spawn(water_piece_down, {x, origin.y - h * static_cast<float>(m), 0},
                                quat_identity(), &object());
            GameObject* body = down.get();
            if (!body) break;
            body->transform().set_local_scale(waterSize);
            body->set_tag(vocab::tag::water_swim);
            body->set_name(vocab::obj::waterswim + std::to_string(i) + std::to_string(m));
            SpriteRenderer* bs = body->get_component<SpriteRenderer>();
            if (!bs) continue;
            bs->set_sorting_order(noLayer);
            bs->set_color(poisonWater ? kPoisonTint : depth_tint(m));
            set_alpha_of(bs, rgb, waterOpacity);
        }
        x = at.x + w;
    }

    const int columns = banyakAir > 0 ? banyakAir : 0;
    const float widths = static_cast<float>(columns) * w;
    log("panjangGroupWaterX : " + [&] {
        std::ostringstream out;
        out << widths;
        return out.str();
    }());

    // The box covers the tiles as drawn: from the left edge of the first surface tile to the right
    // edge of the last column. Without padding that is the sum of the widths; with it the tiles
    // overlap, and a box of the full sum would reach past the last tile into water nobody sees.
    const float length = columns > 0 ? last_x - first_x + w : 0;
    const float height = h * static_cast<float>(kedalamanAir + 1);
    auto* box = object().add_component<BoxCollider>();
    box->set_size({length, height});
    box->set_offset({first_x - origin.x + length / 2 - w / 2, h / 2 - height / 2});
    box->set_trigger(true);
    box->set_used_by_effector(true);

    topWaterSurface = box->size().y / 2 + box->offset().y - kRestBelowTop;
    send(hero, vocab::msg::updateTopWaterSurface, topWaterSurface);
}

// ---------------------------------------------------------------------------------------------
// Entering and leaving

void Sc_water_maker::on_overlap_begin(Collider& other) {
    if (other.object().name() != vocab::obj::hero) return;
    if (poisonWater) {
        send(hero, vocab::msg::hero_kejepit_ground);
        return;
    }
    isHeroInWater = true;
    // The first report after an under-water start (or restart) keeps the target where it was put.
    if (statMulaiDariBawahAir && !pertamaXinWater) {
        pertamaXinWater = true;
        return;
    }
    waterSurface = topWaterSurface;
}

void Sc_water_maker::on_overlap_end(Collider& other) {
    if (other.object().name() != vocab::obj::hero || poisonWater) return;
    isHeroInWater = false;
    waterSurface = topWaterSurface;
}

void Sc_water_maker::checkpoint_dalam_air() {
    statMulaiDariBawahAir = true;
    pertamaXinWater = false;
    put_hero_under_water();
}

void Sc_water_maker::put_hero_under_water() {
    waterSurface = hero_y() - transform().position().y;
    isHeroInWater = true;
    send(hero, vocab::msg::hero_nyemplung_keair);
    if (BuoyancyArea* a = buoyancy()) a->set_surface_level(waterSurface);
}

float Sc_water_maker::hero_y() const {
    GameObject* h = hero.get();
    return h ? h->transform().position().y : transform().position().y;
}

// ---------------------------------------------------------------------------------------------
// The late update

void Sc_water_maker::on_late_update() {
    tide();
    if (isHeroInWater) swim();
    if (BuoyancyArea* a = buoyancy())
        a->set_surface_level(lerp(a->surface_level(), waterSurface, kSurfaceFollow));
    if (isFollowBottomCam) follow_bottom_of_view();
}

void Sc_water_maker::tide() {
    if (!pasangSurut) return;
    Vec3 p = transform().position();
    const float step = speedPasangSurut * dt();
    if (!statSurut) {
        transform().set_position({p.x, p.y + step, p.z});
        // No rest at the top: it turns at once.
        if (p.y + step >= posAwalWater + maxPasang) statSurut = true;
        return;
    }
    if (p.y > posAwalWater - maxSurut) {
        transform().set_position({p.x, p.y - step, p.z});
        return;
    }
    delayPasang -= 1;
    if (delayPasang == 0) {
        statSurut = false;
        delayPasang = defDelayPasang;
    }
}

void Sc_water_maker::swim() {
    hero::Sc_hero* ctl = scHero.get();
    const hero::Sc_detect_wall_hero* sensor = scDetectWall.get();
    const bool stroke = input().button_down(vocab::input::Jump) || (ctl && ctl->statJumpButtonUpDown == 1);
    if (stroke) {
        waterSurface += powerSwim;
        send(hero, vocab::msg::hero_swim);
        // A ceiling over the head: the stroke takes the hero down instead.
        if (sensor && sensor->detect_wall_top()) waterSurface -= 2 * powerSwim;
        if (ctl) ctl->statJumpButtonUpDown = 0;
        return;
    }
    // Only the on-screen joystick steers the dive (the arrow keys feed it when nobody drags it).
    const Joystick* stick = ctl ? ctl->joystick.get() : nullptr;
    const float v = stick ? stick->vertical() : 0;
    const float y = hero_y();
    if (sensor && sensor->detect_wall_bottom()) {
        send(hero, vocab::msg::hero_swim_down_mentok_bawah);
    } else if (y != posYheroWhenNoSwim) {
        // A hero resting at one height stays there; any movement sinks it on.
        waterSurface -= speedTenggelam + (v < 0 ? kDiveExtra : 0);
        send(hero, vocab::msg::hero_swim_down, v);
    }
    posYheroWhenNoSwim = y;
}

void Sc_water_maker::follow_bottom_of_view() {
    Camera* cam = main_camera();
    if (!cam) return;
    Vec3 bottom = cam->viewport_to_world({0, kViewBottom, kLevelDepth});
    transform().set_position({transform().position().x, bottom.y, bottom.z});
}

}  // namespace starhop::level

using starhop::level::Sc_water_maker;

// After the hero and the camera: the stroke reads the hero's jump flag, and the variant that keeps
// to the bottom of the view follows where the camera has just moved.
STARHOP_BEHAVIOUR(Sc_water_maker, order(10),
                  fields(water_piece, water_piece_down, banyakAir, kedalamanAir, noLayer, waterSize,
                         waterOpacity, powerSwim, speedTenggelam, isHeroInWater, waterSurface,
                         topWaterSurface, hero, posYheroWhenNoSwim, posAwalWater, statSurut, pasangSurut,
                         maxPasang, maxSurut, speedPasangSurut, preBubble, defDelayPasang, delayPasang,
                         poisonWater, paddingLeft, isFollowBottomCam, scDetectWall, statMulaiDariBawahAir,
                         pertamaXinWater, scHero),
                  methods(checkpoint_dalam_air));
