/*
 * Runs a drill through three states: waiting, driving and winding back. The first frame records
 * home, turns the drill, spawns its body and fits one box over it all; from then on on_update runs
 * the step of the current state. wait_for_hero starts the drive, an overlap with ground or another
 * trap ends it through hit_stop, the delayed balik starts the way home, and wind_back returns to
 * waiting on arrival.
 */
#include "level/Sc_skew_rotate.h"

#include "frame/vocabulary.h"
#include "level/platform_common.h"
#include "level/trap_common.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_system.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {
constexpr int kDamage = 1;
constexpr float kSpinDrive = 2;
constexpr float kSpinBack = -1;
constexpr float kReturnSpeed = 3;        // units per second
constexpr float kBackAfterCrash = 0.5f;  // seconds
constexpr float kVolumeDrill = 0.5f;
constexpr float kVolumeCrash = 1;
constexpr Vec3 kShake{0.5f, 0.5f, 0};
constexpr float kShakeTime = 0.5f;
// The first segment sits this much further out than the tip is long (the tip's art tapers).
constexpr float kTipReach = 0.7f;
// Segments overlap (or part) by this much, so the body reads as one piece.
constexpr float kSeam = 0.1f;

// A missing object or sprite counts as size zero, so a drill without a tip still gets a body and a
// box.
Vec2 drawn_size(GameObject* o) {
    auto* s = o ? o->get_component<SpriteRenderer>() : nullptr;
    return s ? s->bounds().size() : Vec2(0, 0);
}
}  // namespace

void Sc_skew_rotate::on_created() {
    if (!soSfx) soSfx = CompRef<AudioSource>(self());
}

void Sc_skew_rotate::on_first_frame() {
    // 1.
    isMuncul = statmuncul::awal;
    Vec3 p = transform().position();
    posAwal = {p.x, p.y};
    hero = find(vocab::obj::hero);
    kecSkew = DefKecSkew;
    GameObject* tip = object().find_child(vocab::obj::skew_bor_ujung);
    skewUjung = tip ? tip->ref() : ObjRef();
    if (tip) {
        tip->transform().set_position(p);
        // The tip goes into the total first, build_body adds the segments, and the box is sized
        // from the sum, so these steps must keep their order.
        sizeAllChild += drawn_size(tip).y;
    }
    Vec3 e = transform().local_euler_angles();
    // The drill drives along its own negative y, so the angle turns "down" into the wanted
    // direction: 90 makes it right, 180 up, 270 left. An unknown value keeps the rotation the
    // scene gave.
    switch (Arah) {
        case arah::kiri:
            e.z = 270;
            break;
        case arah::kanan:
            e.z = 90;
            break;
        case arah::atas:
            e.z = 180;
            break;
        case arah::bawah:
            e.z = 0;
            break;
        default:
            break;
    }
    // Has to be applied before build_body, which reads the rotation for its segments.
    transform().set_local_euler_angles(e);
    // 2.
    build_body();
    // 3. One box over tip and body along its own up axis.
    if (auto* box = object().get_component<BoxCollider>()) {
        box->set_size({box->size().x, sizeAllChild});
        // Half the length as offset puts one end of the box at the drill's origin: a length of 6
        // covers 0 to 6, on the side away from the drive.
        box->set_offset({box->offset().x, sizeAllChild * 0.5f});
    }
}

// Lays the segments out behind the tip, opposite to the drive. They are spawned under this object,
// so they travel with it and set_spin reaches them. It adds to sizeAllChild, so a second call
// would double both the body and the counted length.
void Sc_skew_rotate::build_body() {
    GameObject* tip = skewUjung.get();
    const Vec3 own = transform().position();
    const Vec3 from = tip ? tip->transform().position() : own;
    // Dividing by 0.7 makes the reach longer than the tip: a size of 1.4 gives 2.
    const float reach = (tip ? drawn_size(tip).y : 0) / kTipReach;
    const Quat along = transform().rotation();
    const Quat turned = along * quat_from_euler({0, 0, 180});
    for (int i = 0; i < panjangBody; ++i) {
        const bool sideways = Arah == arah::kiri || Arah == arah::kanan;
        // Spawned at the drill's own position first, because the size that decides its place can
        // be read only once the segment exists.
        ObjRef seg = spawn(skewBody, own, sideways ? turned : along, &object());
        GameObject* s = seg.get();
        // A failed spawn ends the body here; the box then covers what was counted so far.
        if (!s) return;
        const Vec2 wh = drawn_size(s);
        const float k = static_cast<float>(i);
        Vec3 at{own.x, own.y, 0};
        switch (Arah) {
            case arah::kiri:
                // With the tip at 0, a reach of 2 and segments 1 wide, they sit at 2, 2.9 and 3.8,
                // each overlapping the last by 0.1.
                at.x = from.x + (wh.x - kSeam) * k + reach;
                sizeAllChild += wh.x - 2 * kSeam;
                break;
            case arah::kanan:
                // Here the seam is added, so the same segments sit at -2, -3.1 and -4.2, with gaps
                // of 0.1.
                at.x = from.x - (wh.x + kSeam) * k - reach;
                sizeAllChild += wh.x;
                break;
            case arah::atas:
                at.y = from.y - (wh.y + kSeam) * k - reach;
                sizeAllChild += wh.y - kSeam;
                break;
            default:
                at.y = from.y + (wh.y - kSeam) * k + reach;
                sizeAllChild += wh.y - kSeam;
                break;
        }
        s->transform().set_position(at);
    }
}

// ---------------------------------------------------------------------------------------------
// Every frame

void Sc_skew_rotate::on_update() {
    GameObject* h = hero.get();
    if (h) {
        Vec3 a = h->transform().position();
        Vec3 b = transform().position();
        // Measured in the plane, without depth, and in each state, since hit_stop also reads the
        // result to decide whether the crash is heard.
        mulaiSerang = distance(Vec2(a.x, a.y), Vec2(b.x, b.y)) < jarakHeroMulaiSerang;
    } else {
        mulaiSerang = false;
    }
    switch (isMuncul) {
        case statmuncul::awal:
            wait_for_hero();
            break;
        case statmuncul::serang:
            drive();
            break;
        case statmuncul::balik:
            wind_back();
            break;
        default:
            break;
    }
}

void Sc_skew_rotate::wait_for_hero() {
    if (!mulaiSerang) return;
    // From 100 the drive starts on the 100th near frame. Those frames need not be in a row, as
    // leaving does not refill the count.
    delayMuncul -= 1;
    if (delayMuncul > 0) return;
    set_spin(kSpinDrive);
    if (AudioSource* s = soSfx.get()) {
        s->set_loop(true);
        play_on(s, clipBor, kVolumeDrill);
    }
    isMuncul = statmuncul::serang;
    // hit_stop left the speed at zero; without this the next drive would never move.
    kecSkew = DefKecSkew;
}

void Sc_skew_rotate::drive() {
    transform().translate({0, -kecSkew * dt(), 0}, Space::Self);
}

void Sc_skew_rotate::wind_back() {
    set_spin(kSpinBack);
    if (move_towards_waypoint(transform(), {posAwal.x, posAwal.y, 0}, kReturnSpeed * dt())) {
        set_spin(0);
        isMuncul = statmuncul::awal;
        // The first drive waits for delayMuncul as the scene set it, later ones for
        // defDelayMuncul.
        delayMuncul = defDelayMuncul;
    }
}

// Called through the delayed message from hit_stop, so it must stay in the methods list at the end
// of the file.
void Sc_skew_rotate::balik() {
    isMuncul = statmuncul::balik;
}

// Reaches direct children only and passes over those without an Animator.
void Sc_skew_rotate::set_spin(float speed) {
    for (GameObject* c : transform().children()) {
        if (auto* a = c->get_component<Animator>()) a->set_float(anim_p::speed, speed);
    }
}

// ---------------------------------------------------------------------------------------------
// What it meets

void Sc_skew_rotate::on_overlap_begin(Collider& other) {
    GameObject& o = other.object();
    if (o.name() == vocab::obj::hero) {
        // Touching the hero does not stop the drill: it returns before the crash check.
        hit_from_side(*this, o, kDamage);
        return;
    }
    if (o.compare_tag(vocab::tag::ground) || o.compare_tag(vocab::tag::trap_skew)) hit_stop();
}

void Sc_skew_rotate::hit_stop() {
    // The state stays at driving; zero speed is what holds the drill in place until balik runs.
    kecSkew = 0;
    if (Camera* cam = main_camera()) {
        start_tween(Tween::shake_position(cam->object_ref(), kShake, kShakeTime).with_ease(Ease::OutCubic));
    }
    set_spin(0);
    // The drilling stops at the crash, also when nobody is near to hear the crash itself: the
    // drilling is a loop and would otherwise run on far from the hero.
    AudioSource* s = soSfx.get();
    if (s) s->stop();
    if (mulaiSerang && s) {
        // Undoes the loop set for the drilling, or the crash would repeat.
        s->set_loop(false);
        play_on(s, clipTabrak, kVolumeCrash);
    }
    invoke(vocab::msg::balik, kBackAfterCrash);
}

}  // namespace starhop::level

using starhop::level::Sc_skew_rotate;

STARHOP_BEHAVIOUR(Sc_skew_rotate,
                  fields(isMuncul, delayMuncul, defDelayMuncul, panjangBody, skewBody, skewUjung,
                         sizeAllChild, posAwal, jarakHeroMulaiSerang, mulaiSerang, hero, DefKecSkew, kecSkew,
                         Arah, soSfx, clipBor, clipTabrak),
                  methods(balik));
