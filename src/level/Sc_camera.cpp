#include "level/Sc_camera.h"

#include <algorithm>

#include "frame/vocabulary.h"
#include "hero/Sc_hero.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {

// The camera sits this far in front of the level.
constexpr float kCamZ = -10;
// A side without a bound object is open: no level is anywhere near this wide.
constexpr float kOpen = 1e9f;
// Upward auto-scroll keeps the death line this far below the view.
constexpr float kDieLineBelowView = 3;
// A zoom never shrinks the view to nothing (or turns it over), whatever size a sensor asks for.
constexpr float kMinOrthoSize = 0.5f;

// The game's clamp: the minimum below it, else the maximum above it. When the bounds are closer
// together than the view (lo > hi) this rests at the maximum for anything at or beyond the minimum.
float clamp_limit(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

Vec2 xy(const GameObject& o) {
    Vec3 p = o.transform().position();
    return {p.x, p.y};
}

void set_xyz(ObjRef ref, Vec3 p) {
    if (GameObject* o = ref.get()) o->transform().set_position(p);
}

CompRef<Camera> camera_ref(Camera* c) {
    if (!c) return {};
    auto all = c->object().get_components<Camera>();
    int index = 0;
    while (all[static_cast<size_t>(index)] != c)
        ++index;
    return CompRef<Camera>(c->object().ref(), index);
}

}  // namespace

void Sc_camera::on_first_frame() {
    // 1.
    hero = find(vocab::obj::hero);
    scHero = CompRef<hero::Sc_hero>(hero);
    if (GameObject* h = hero.get()) yLama = h->transform().position().y;
    // 2.
    objBatasKiri = find(vocab::obj::batas_kiri);
    objBatasKanan = find(vocab::obj::batas_kanan);
    objBatasAtas = find(vocab::obj::batas_atas);
    objBatasBawah = find(vocab::obj::batas_bawah);
    objDieLine = find(vocab::obj::die_line);
    // 3. The main camera, else the one on this object.
    Camera* c = main_camera();
    if (!c) c = object().get_component<Camera>();
    cam = camera_ref(c);
    if (c) {
        CamHeight = 2 * c->orthographic_size();
        CamWidth = CamHeight * c->aspect();
    }
    // 4.
    update_batas();
}

void Sc_camera::update_batas() {
    // 1. Found again, since the two-band behaviours and the boss arena move them.
    if (GameObject* o = find(vocab::obj::batas_kiri).get()) {
        posBatasKiri = xy(*o);
        haveKiri_ = true;
    }
    if (GameObject* o = find(vocab::obj::batas_kanan).get()) {
        posBatasKanan = xy(*o);
        haveKanan_ = true;
    }
    if (GameObject* o = find(vocab::obj::batas_atas).get()) {
        posBatasAtas = xy(*o);
        haveAtas_ = true;
    }
    if (GameObject* o = find(vocab::obj::batas_bawah).get()) {
        posBatasBawah = xy(*o);
        haveBawah_ = true;
    }
    // 2.
    if (Camera* c = cam.get()) {
        CamHeight = 2 * c->orthographic_size();
        CamWidth = CamHeight * c->aspect();
    }
    // 3.
    minPosX = haveKiri_ ? posBatasKiri.x + CamWidth / 2 : -kOpen;
    maxPosX = haveKanan_ ? posBatasKanan.x - CamWidth / 2 : kOpen;
    minPosY = haveBawah_ ? posBatasBawah.y + CamHeight / 2 : -kOpen;
    maxPosY = haveAtas_ ? posBatasAtas.y - CamHeight / 2 : kOpen;
}

void Sc_camera::change_target_cam(float size) {
    targetCam = size;
    changeCamSize = true;
}

void Sc_camera::on_update() {
    // The zoom changes only the view size; the limits keep the old size until "update_batas".
    if (!changeCamSize) return;
    Camera* c = cam.get();
    if (!c) return;
    const float before = c->orthographic_size();
    float size = before;
    if (size < targetCam) {
        size += dt();
        if (size >= targetCam) changeCamSize = false;
    } else {
        size -= dt();
        if (size <= targetCam) changeCamSize = false;
        float smallest = std::min(kMinOrthoSize, before);
        if (size <= smallest) {
            size = smallest;
            changeCamSize = false;
        }
    }
    c->set_orthographic_size(size);
}

void Sc_camera::on_late_update() {
    GameObject* h = hero.get();
    if (!h) return;
    Camera* c = cam.get();
    const hero::Sc_hero* ctl = scHero.get();

    // 1.
    Vec3 hp = h->transform().position();
    float hx = hp.x, hy = hp.y;

    // 2.
    float aim = hy;
    if (camSorotBawahHero) {
        aim = hy + CamHeight * 0.25f;
    } else if (onGroundHeroFollow && ctl) {
        aim = ctl->newPosYHero;
    }
    float target = clamp_limit(aim, minPosY, maxPosY);

    // 3. Without a camera the hero counts as mid-view: base speeds only.
    float v = c ? c->world_to_viewport(hp).y : 0.5f;

    // 4. The further the hero is towards the edge it moves to, the faster the view catches up.
    if (hy > yLama) {
        speedYCam = speedYCamUp;
        if (v >= batasAtasViewHeroInCam) speedYCam = (v - 0.5f) * 10 * speedYCamUp;
    } else if (hy < yLama) {
        speedYCam = speedYCamDown;
        if (v <= batasBawahViewHeroInCam) speedYCam = (0.6f - v) * 10 * speedYCamDown;
    }

    // 5.
    Vec3 cp = transform().position();
    yLama = cp.y;

    // 6.
    float x = cp.x, y = cp.y;
    float step = speedYCam * dt();
    if (camMove && CamMoveDir == camMovDir::top) {
        x = clamp_limit(hx, minPosX, maxPosX);
        place_scroll_bounds();  // from the view before this frame's move
        y = cp.y + kecCamMove * dt();
    } else if (camMove) {
        place_scroll_bounds();
        x = cp.x + kecCamMove * dt();
        y = approach(cp.y, target, step);
    } else if (camFollowHeroX) {
        x = clamp_limit(hx, minPosX, maxPosX);
        y = approach(cp.y, target, step);
    } else {
        // The boss arena moves "batas_kiri": the view's left edge stays on it.
        if (GameObject* k = objBatasKiri.get()) x = k->transform().position().x + CamWidth / 2;
        y = approach(cp.y, target, step);
    }

    // 7. A dead hero falls out of the level; the view waits where it is.
    if (ctl && ctl->statMati) return;
    transform().set_position({x, y, kCamZ});
}

// The bounds an auto-scroll drags, and under an upward one the death line, go where the view is now.
// Every late update does it before the move; a respawn, which puts the view on the hero, asks for it
// at once, since the next physics step comes before the next late update and would find the death
// line still where it caught the hero.
void Sc_camera::place_scroll_bounds() {
    Camera* c = cam.get();
    if (!camMove || !c) return;
    if (CamMoveDir == camMovDir::top) {
        Vec3 bottom = c->viewport_to_world({-0.5f, 0, 0});
        Vec3 top = c->viewport_to_world({-0.5f, 1, 0});
        set_xyz(objBatasBawah, bottom);
        set_xyz(objBatasAtas, top);
        if (GameObject* d = objDieLine.get()) {
            d->transform().set_position({d->transform().position().x, bottom.y - kDieLineBelowView, 0});
        }
    } else {
        set_xyz(objBatasKiri, c->viewport_to_world({0, 0, 0}));
        set_xyz(objBatasKanan, c->viewport_to_world({1, 0, 0}));
    }
}

// After the hero controller (order -100), which moves the hero first.
STARHOP_BEHAVIOUR(Sc_camera, order(0),
                  fields(camMove, CamMoveDir, kecCamMove, hero, minPosX, maxPosX, minPosY, maxPosY, scHero,
                         posBatasKiri, posBatasKanan, posBatasAtas, posBatasBawah, speedYCam, speedYCamUp,
                         speedYCamDown, yLama, objBatasKiri, objBatasKanan, objBatasAtas, objBatasBawah,
                         objDieLine, changeCamSize, targetCam, camFollowHeroX, CamHeight, CamWidth, cam,
                         camSorotBawahHero, onGroundHeroFollow, batasAtasViewHeroInCam,
                         batasBawahViewHeroInCam),
                  methods(change_target_cam, update_batas, place_scroll_bounds));

}  // namespace starhop::level
