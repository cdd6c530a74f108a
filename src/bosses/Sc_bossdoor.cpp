#include "bosses/Sc_bossdoor.h"

#include <vector>

#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"
#include "platform/render/sprite_renderer.h"
#include "platform/transform.h"

namespace starhop::bosses {

using namespace starhop::platform;
namespace vocab = starhop::frame;

void Sc_bossdoor::on_created() {
    if (!soSfx) soSfx = CompRef<AudioSource>(self());
}

void Sc_bossdoor::on_first_frame() {
    bataskiri = find(vocab::obj::batas_kiri);
    if (GameObject* k = bataskiri.get()) {
        Vec3 p = k->transform().position();
        posAwalBatasKiri = {p.x, p.y};
    }
    objSoundManager = find(vocab::obj::sound_manager);
    if (AudioSource* s = soSfx.get()) s->set_clip(clipCloseGate);
}

void Sc_bossdoor::on_overlap_begin(Collider& other) {
    // A second entry while it is still closing starts another closing: only a shut door is done.
    if (isClose || other.object().name() != vocab::obj::hero) return;
    updateBatasKiri = true;
    ObjRef h = other.object().ref();
    ++closings_;
    start_sequence(close_door(h, generation_));
    send(h, vocab::msg::setAnimSpeed, false);
    send(h, vocab::msg::setAnimCinematic, true);
    hero = h;
}

Sequence Sc_bossdoor::close_door(ObjRef heroObj, int generation) {
    const GameObject* t = objDoor.proto.get();
    const SpriteRenderer* look = t ? t->get_component<SpriteRenderer>() : nullptr;
    float h = look ? look->bounds().size().y : 0;
    for (int i = 0; i < panjangDoor; ++i) {
        Vec3 p = transform().position();
        ObjRef seg = spawn(objDoor, {p.x, p.y - h * static_cast<float>(i), 0}, quat_identity(), &object());
        if (GameObject* s = seg.get()) {
            if (auto* sprite = s->get_component<SpriteRenderer>()) sprite->set_sorting_order(kSegmentOrder);
        }
        // The closing sound plays whatever the sound setting.
        if (AudioSource* s = soSfx.get()) s->play();
        co_await wait_seconds(kSegmentInterval);
        if (generation != generation_) co_return;
    }
    --closings_;
    isClose = true;
    send(heroObj, vocab::msg::setAnimSpeed, true);
    send(heroObj, vocab::msg::setAnimCinematic, false);
    if (boss) {
        send(boss, vocab::msg::mulai_fight);
        send(objSoundManager, vocab::msg::music_boss);
    }
}

void Sc_bossdoor::on_update() {
    if (!updateBatasKiri || !statUpdateBatasKiri) return;
    GameObject* k = bataskiri.get();
    if (!k) return;
    // Eases towards the door and never stops by itself: only "reset_door" ends it.
    Vec3 p = k->transform().position();
    Vec3 d = transform().position();
    float c = clamp01(kGlideRate * dt());
    k->transform().set_position({p.x + (d.x - p.x) * c, p.y + (d.y - p.y) * c, 0});
}

void Sc_bossdoor::reset_door() {
    if (GameObject* k = bataskiri.get())
        k->transform().set_position({posAwalBatasKiri.x, posAwalBatasKiri.y, 0});
    isClose = false;
    updateBatasKiri = false;
    // A closing under way stops where it is: otherwise it would go on adding segments to the open
    // door, shut it and start the fight again. The hero it froze gets his controls back.
    ++generation_;
    if (closings_ > 0) {
        closings_ = 0;
        send(hero, vocab::msg::setAnimSpeed, true);
        send(hero, vocab::msg::setAnimCinematic, false);
    }
    std::vector<ObjRef> segments;
    for (GameObject* c : object().transform().children())
        segments.push_back(c->ref());
    for (ObjRef s : segments)
        destroy(s);
}

}  // namespace starhop::bosses

using starhop::bosses::Sc_bossdoor;

STARHOP_BEHAVIOUR(Sc_bossdoor,
                  fields(objDoor, panjangDoor, hero, isClose, bataskiri, updateBatasKiri, posAwalBatasKiri,
                         statUpdateBatasKiri, boss, objSoundManager, soSfx, clipCloseGate),
                  methods(reset_door));
