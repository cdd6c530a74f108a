/*
 * Keeps the camera on the map hero while the view stays inside four bound objects. The first frame
 * turns the bounds and the view size into limits for the camera centre, and each late update
 * clamps the hero's position to them. The limits are a snapshot: after a bound moves or the view
 * changes size, update_batas must run again.
 */
#include "menus/Sc_camera_sel_lvl.h"

#include <limits>

#include "frame/vocabulary.h"
#include "platform/reflection.h"
#include "platform/render/camera.h"

namespace starhop::menus {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {

constexpr float kCameraDepth = -10;
constexpr float kNoLimit = std::numeric_limits<float>::max();

// A map narrower or lower than the view keeps the camera at the middle of its bounds.
float clamp_or_middle(float v, float lo, float hi) {
    // Bounds at 0 and 10 with a half view of 8 give lo 8 and hi 2, so the centre settles at 5.
    if (lo > hi) return (lo + hi) / 2;
    return clamp(v, lo, hi);
}

}  // namespace

void Sc_camera_sel_lvl::on_first_frame() {
    hero = find(vocab::obj::hero_maps);
    update_batas();
}

void Sc_camera_sel_lvl::update_batas() {
    if (!posBatasKiri) posBatasKiri = find(vocab::obj::batas_kiri);
    if (!posBatasKanan) posBatasKanan = find(vocab::obj::batas_kanan);
    if (!posBatasAtas) posBatasAtas = find(vocab::obj::batas_atas);
    if (!posBatasBawah) posBatasBawah = find(vocab::obj::batas_bawah);

    const Camera* cam = object().get_component<Camera>();
    if (!cam) cam = main_camera();
    // Used as half the view's height, and s * a as half its width; without a camera both are 0 and
    // the centre may reach the bounds themselves.
    const float s = cam ? cam->orthographic_size() : 0;
    const float a = cam ? cam->aspect() : 0;
    // A missing bound leaves that side open.
    minPosX = posBatasKiri ? posBatasKiri->transform().position().x + s * a : -kNoLimit;
    maxPosX = posBatasKanan ? posBatasKanan->transform().position().x - s * a : kNoLimit;
    minPosY = posBatasBawah ? posBatasBawah->transform().position().y + s : -kNoLimit;
    maxPosY = posBatasAtas ? posBatasAtas->transform().position().y - s : kNoLimit;
}

void Sc_camera_sel_lvl::on_late_update() {
    GameObject* h = hero.get();
    if (!h) return;
    const Vec3 p = h->transform().position();
    transform().set_position(
        {clamp_or_middle(p.x, minPosX, maxPosX), clamp_or_middle(p.y, minPosY, maxPosY), kCameraDepth});
}

STARHOP_BEHAVIOUR(Sc_camera_sel_lvl,
                  fields(hero, minPosX, maxPosX, minPosY, maxPosY, posBatasKiri, posBatasKanan, posBatasAtas,
                         posBatasBawah),
                  methods(update_batas));

}  // namespace starhop::menus
