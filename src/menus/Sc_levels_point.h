// One point of a world map's network: the entry of a level, a pass-through point, a locked exit or
// a plain stop, with the numbers of its neighbours in the four directions.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::menus {

class Sc_levels_point : public platform::Behaviour {
  public:
    using ObjRef = platform::ObjRef;
    using SpriteRef = platform::SpriteRef;

    // masukLevel values that are not level numbers.
    static constexpr int kTitlePoint = -1;
    static constexpr int kLockedExit = -2;
    static constexpr int kPassThrough = -3;
    static constexpr int kNoNeighbour = -1;
    // statPoint values with a meaning; others only choose a look.
    static constexpr int kNotALevel = 0;
    static constexpr int kLevelOpen = 1;
    static constexpr int kLevelDone = 2;

    // --- Fields, in the game's order. (scene) marks values a scene may set.
    std::vector<SpriteRef> objPoint;  // (scene) looks: [0] not a level, [1] done, [3] open, [n] other n
    ObjRef objHero;                   // (scene) the map hero, else "hero_maps"
    int p_atas = kNoNeighbour;        // (scene) neighbour up
    int p_bawah = kNoNeighbour;       // (scene) neighbour down
    int p_kiri = kNoNeighbour;        // (scene) neighbour left
    int p_kanan = kNoNeighbour;       // (scene) neighbour right
    int statPoint = kNotALevel;       // (scene)
    int masukLevel = kTitlePoint;     // (scene) level entered here, or one of the values above

    void on_first_frame() override;

    // Test aids, for trying the map by hand: forget that levels 1 and 2 of world 1 were finished,
    // and mark level 2 of world 1 finished.
    void hapus_selesai_level();
    void isi_selesai_level2();

    // The point beyond this one for a walker that came from point `from`: the first neighbour, in
    // the order up, down, left, right, that exists and is not `from`; 0 when there is none.
    int next_point_from(int from) const;

  private:
    void show_look(int index);
};

}  // namespace starhop::menus
