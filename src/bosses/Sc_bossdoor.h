// The boss door, on "boss_door_parent". When the hero walks into its trigger area the door shuts
// behind him, one segment at a time from the top down, while the left camera bound glides up to the
// door (so the view cannot leave the arena) and the hero stands frozen. Shut, it gives the hero his
// controls back and starts the fight: "mulai_fight" to the boss and "music_boss" to the sound
// manager. "reset_door" (a restart from the boss checkpoint) opens it again.
//
// The segments are copies of `objDoor` made children of the door, so the template must live
// elsewhere in the scene: "reset_door" destroys every child of the door.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/sequence.h"
#include "platform/value.h"

namespace starhop::bosses {

class Sc_bossdoor : public platform::Behaviour {
  public:
    static constexpr float kSegmentInterval = 0.3f;  // seconds between two segments
    static constexpr float kGlideRate = 3;           // share of the way per second, for the left bound
    static constexpr int kSegmentOrder = -1;         // segments draw behind the arena's things

    // --- Fields, in the game's order. (scene) marks values a scene may set.
    platform::TemplateRef objDoor;                   // (scene) one segment
    int panjangDoor = 3;                             // (scene) segments the door is built from
    platform::ObjRef hero;                           // remembered when he walks in
    bool isClose = false;                            // fully shut
    platform::ObjRef bataskiri;                      // "batas_kiri"
    bool updateBatasKiri = false;                    // the left bound is gliding to the door
    platform::Vec2 posAwalBatasKiri{0, 0};           // where "batas_kiri" stood on the first frame
    bool statUpdateBatasKiri = true;                 // (scene) allow the glide at all
    platform::ObjRef boss;                           // (scene) the boss the shut door starts; may be empty
    platform::ObjRef objSoundManager;                // "sound_manager"
    platform::CompRef<platform::AudioSource> soSfx;  // (scene) own, unless the scene names one
    platform::AudioClipRef clipCloseGate;            // (scene) once per segment

    void on_created() override;
    void on_first_frame() override;
    void on_update() override;
    void on_overlap_begin(platform::Collider& other) override;

    void reset_door();

  private:
    platform::Sequence close_door(platform::ObjRef heroObj, int generation);

    int generation_ = 0;  // moved on by each reset, so a closing under way when it came stops
    int closings_ = 0;    // closings under way (the hero is frozen while there is one)
};

}  // namespace starhop::bosses
