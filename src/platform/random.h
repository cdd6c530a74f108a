// Seeded random draws. An integer draw from a to b gives a .. b - 1; a real draw includes both ends.
#pragma once

#include <cstdint>

namespace starhop::platform {

class Random {
  public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    // a .. b-1; a when b <= a.
    int range(int a, int b);
    // [a, b], both ends included.
    float range(float a, float b);
    bool coin() { return (next() & 1u) != 0; }
    uint32_t next();

  private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

}  // namespace starhop::platform
