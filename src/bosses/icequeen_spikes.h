// The ice queen's spikes, a piece of Sc_boss_iceQueen with its own state (she holds it as
// `spikes`): once she has risen to 1 above her start she grows a copy of `iceSpike` at two or three
// of the four floor spots, by a random pattern, each removed 3 s later; 2 s after a pattern the
// attack ends ("selesai_gerakkan1", a delayed call) and counts off `jmlSerangEs`, the spike attacks
// left before the next charge (a ram refills it to 3).
#pragma once

#include <array>
#include <vector>

#include "platform/object_ref.h"
#include "platform/value.h"

namespace starhop::bosses {

class Sc_boss_iceQueen;

class IceQueenSpikes {
  public:
    static constexpr int kJmlSerangEs = 3;
    // The spots of each pattern, in the order they grow; -1 ends a shorter one.
    static constexpr std::array<std::array<int, 3>, 6> kPatterns{{
        {0, 2, -1},
        {0, 1, -1},
        {2, 3, -1},
        {1, 3, -1},
        {1, 2, 3},
        {0, 1, 2},
    }};

    std::vector<platform::ObjRef> locationPointAtk;  // (scene) the spike spots, 0 to 3
    platform::TemplateRef iceSpike;                  // (scene) one spike (Sc_IceSpike)
    bool iceSpikeShow = false;                       // spikes are out: no new pattern until they are done
    platform::AudioClipRef clipEsTerbentuk;          // a spike grows
    int jmlSerangEs = kJmlSerangEs;                  // spike attacks left before the next charge

    // One attack frame of the spikes ("gerakkan1").
    void gerakkan1(Sc_boss_iceQueen& queen);
    // Grows one spike at spot `spot` ("create_spike").
    void create_spike(Sc_boss_iceQueen& queen, int spot);
    // The delayed end of a spike attack; nothing once a reset has ended it.
    void selesai_gerakkan1(Sc_boss_iceQueen& queen);
};

}  // namespace starhop::bosses
