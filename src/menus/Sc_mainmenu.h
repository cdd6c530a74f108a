// The main menu: the title and buttons animate in, the menu music plays, and the buttons lead to
// the world select, the credits, the game-wide sound switch and the rating popup.
#pragma once

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/ui/ui.h"
#include "platform/value.h"

namespace starhop::menus {

class Sc_mainmenu : public platform::Behaviour {
  public:
    template <class T>
    using CompRef = platform::CompRef<T>;
    using ObjRef = platform::ObjRef;
    using SpriteRef = platform::SpriteRef;
    using AudioClipRef = platform::AudioClipRef;

    // --- Fields, in the game's order. (scene) marks values a scene may set.
    CompRef<platform::AudioSource> soSuara;  // (scene) music, looping
    AudioClipRef soClip;                     // (scene)
    CompRef<platform::AudioSource> soSfx;    // (scene) button sound
    AudioClipRef soButton;                   // (scene)
    std::vector<SpriteRef> btnSound;         // (scene) the sound button: [0] off, [1] on
    CompRef<platform::Canvas> cvsPopup;      // "Canvas_popup"
    ObjRef objads;                           // "object_ads"

    void on_first_frame() override;

    // --- Buttons.
    void btnPlay_clicked();
    void btnCredits_clicked();
    void btnSound_clicked();
    void btnRate_clicked();
    void btnRateYes_clicked();
    void btnRateNo_clicked();

    // Applies the stored sound setting to the button and the music.
    void cek_stat_sound();
    // The title has landed.
    void selesai_judul_muncul();

  private:
    void button_sound();
    platform::GameObject* part(const char* name) const;

    ObjRef txtLoding_;
    ObjRef btnSound_;
    ObjRef popupBox_;
};

}  // namespace starhop::menus
