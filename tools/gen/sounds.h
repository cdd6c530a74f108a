// The placeholder sound effects and music loops, by clip name (content/sounds/<name>.wav).
#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace gen {

struct NamedSound {
    std::string name;
    Sound sound;
};

void make_sounds(std::vector<NamedSound>& out);

}  // namespace gen
