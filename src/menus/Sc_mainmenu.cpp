/*
 * Runs the title screen from one setup pass on the first frame and from button handlers after
 * that. Setup looks up the parts, loads the audio channels, applies the stored sound setting,
 * hides the popup and starts the entrance tweens. The handlers then reuse the references it kept.
 * The sound switch lives in the store, not in a field, so each change is written there first and
 * cek_stat_sound then brings button and music into line with it.
 */
#include "menus/Sc_mainmenu.h"

#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "menus/menu_rules.h"
#include "platform/app_services.h"
#include "platform/project_settings.h"
#include "platform/reflection.h"
#include "platform/store.h"
#include "platform/tween/tween_system.h"

namespace starhop::menus {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace key = starhop::frame::key;

namespace {

// The entrance, in canvas pixels: the title drops in, Play and Credits grow, the sound and rate
// buttons slide in from the sides.
constexpr float kTitleFromY = 1000;
// On this timeline the title lands at 1.5 s, Play grows from 1 to 2 s, Credits from 1.3 to 2.3 s,
// and the side buttons slide in from 2 to 3 s.
constexpr float kTitleSeconds = 1.5f;
constexpr float kGrowSeconds = 1;
constexpr float kPlayDelay = 1;
constexpr float kCreditsDelay = 1.3f;
constexpr float kSoundFromX = -1000;
constexpr float kRateFromX = 3000;
constexpr float kSlideSeconds = 1;
constexpr float kSlideDelay = 2;
constexpr float kPopupFromY = 1000;
constexpr float kPopupSeconds = 0.5f;

// Switches the Text component, not the object, and accepts null so that callers can pass a lookup
// result unchecked.
void set_shown(GameObject* o, bool shown) {
    if (!o) return;
    if (auto* t = o->get_component<Text>()) t->set_enabled(shown);
}

}  // namespace

// A child of this object wins over an object of the same name elsewhere in the scene. The result
// can be null.
GameObject* Sc_mainmenu::part(const char* name) const {
    if (GameObject* c = object().find_child(name)) return c;
    return find(name).get();
}

void Sc_mainmenu::on_first_frame() {
    // 1.
    vocab::first_run_main_menu(store());

    // 2. Channels, then the sound setting.
    btnSound_ = part(vocab::obj::btnSound) ? part(vocab::obj::btnSound)->ref() : ObjRef();
    if (AudioSource* music = soSuara.get()) {
        music->set_clip(soClip);
        music->set_loop(true);
    }
    if (AudioSource* sfx = soSfx.get()) sfx->set_clip(soButton);
    // Has to come after the lookups above: it writes to btnSound_ and starts the music channel,
    // which needs its clip by then.
    cek_stat_sound();

    // 3. The popup closed, the ad carrier, no loading text.
    if (GameObject* popup = find(vocab::obj::Canvas_popup).get()) {
        // Replaced only when the object found carries a Canvas; otherwise a reference already in
        // cvsPopup stays.
        if (popup->get_component<Canvas>()) cvsPopup = CompRef<Canvas>(popup->ref());
    }
    if (Canvas* c = cvsPopup.get()) c->set_enabled(false);
    objads = find(vocab::obj::object_ads);
    if (GameObject* box = find(vocab::obj::popup_box).get()) popupBox_ = box->ref();
    if (GameObject* loading = part(vocab::obj::txtLoding)) txtLoding_ = loading->ref();
    set_shown(txtLoding_.get(), false);

    // 4. The entrance.
    auto ref_of = [this](const char* name) {
        GameObject* o = part(name);
        return o ? o->ref() : ObjRef();
    };
    // The tweens are given starting offsets or scales, so the parts end where the scene placed
    // them. Completion is reported by message name to selesai_judul_muncul.
    start_tween(Tween::move_from(ref_of(vocab::obj::imgJudul), {0, kTitleFromY, 0}, kTitleSeconds)
                    .only(kAxisY)
                    .with_ease(Ease::OutBounce)
                    .on_complete(self(), vocab::msg::selesai_judul_muncul));
    // Only x and y are animated, so the z scale keeps its value.
    start_tween(Tween::scale_from(ref_of(vocab::obj::btnPlay), {0, 0, 1}, kGrowSeconds)
                    .only(kAxisXY)
                    .with_delay(kPlayDelay)
                    .with_ease(Ease::OutQuad));
    start_tween(Tween::scale_from(ref_of(vocab::obj::btnCredits), {0, 0, 1}, kGrowSeconds)
                    .only(kAxisXY)
                    .with_delay(kCreditsDelay)
                    .with_ease(Ease::OutQuad));
    start_tween(Tween::move_from(btnSound_, {kSoundFromX, 0, 0}, kSlideSeconds)
                    .only(kAxisX)
                    .with_delay(kSlideDelay)
                    .with_ease(Ease::OutQuad));
    start_tween(Tween::move_from(ref_of(vocab::obj::btnStar), {kRateFromX, 0, 0}, kSlideSeconds)
                    .only(kAxisX)
                    .with_delay(kSlideDelay)
                    .with_ease(Ease::OutQuad));
}

void Sc_mainmenu::selesai_judul_muncul() {
    set_shown(txtLoding_.get(), false);
}

// ---------------------------------------------------------------------------------------------
// Buttons

void Sc_mainmenu::btnPlay_clicked() {
    button_sound();
    send(objads, vocab::msg::destroy_banner);
    load_scene(vocab::scene::menu_selectworld);
}

void Sc_mainmenu::btnCredits_clicked() {
    button_sound();
}

void Sc_mainmenu::btnSound_clicked() {
    // A stored 1 becomes 0 and any other value becomes 1. The write must precede cek_stat_sound,
    // which reads the setting back from the store.
    store().set_int(key::sound, store().get_int(key::sound) == 1 ? 0 : 1);
    cek_stat_sound();
}

void Sc_mainmenu::cek_stat_sound() {
    const bool on = vocab::sound_on(store());
    const size_t look = on ? 1 : 0;
    if (GameObject* b = btnSound_.get()) {
        // A scene with fewer than two pictures keeps the current one for the missing state.
        if (auto* img = b->get_component<Image>(); img && look < btnSound.size())
            img->sprite = btnSound[look];
    }
    if (AudioSource* music = soSuara.get()) {
        if (on)
            music->play();
        else
            music->stop();
    }
}

void Sc_mainmenu::btnRate_clicked() {
    button_sound();
    if (Canvas* c = cvsPopup.get()) c->set_enabled(true);
    // Started on each opening, so the box drops in again every time the popup is shown.
    start_tween(Tween::move_from(popupBox_, {0, kPopupFromY, 0}, kPopupSeconds)
                    .only(kAxisY)
                    .with_ease(Ease::OutExpo));
}

void Sc_mainmenu::btnRateYes_clicked() {
    button_sound();
    // The page address is the project's store prefix with this app's package identifier appended.
    app().open_url(project().store_page + app().package_identifier());
}

void Sc_mainmenu::btnRateNo_clicked() {
    button_sound();
    if (Canvas* c = cvsPopup.get()) c->set_enabled(false);
}

void Sc_mainmenu::button_sound() {
    play_sfx(*this, soSfx, soButton);
}

STARHOP_BEHAVIOUR(Sc_mainmenu, fields(soSuara, soClip, soSfx, soButton, btnSound, cvsPopup, objads),
                  methods(btnPlay_clicked, btnCredits_clicked, btnSound_clicked, btnRate_clicked,
                          btnRateYes_clicked, btnRateNo_clicked, cek_stat_sound, selesai_judul_muncul));

}  // namespace starhop::menus
