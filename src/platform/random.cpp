/*
 * Produces repeatable random numbers: the seed fixes the sequence, and each draw that calls next
 * moves it on by one.
 */
#include "platform/random.h"

namespace starhop::platform {

// PCG32: small, fast and identical on every platform and standard library.
void Random::reseed(uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    next();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    next();
}

uint32_t Random::next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    // Widened first, since b - a can overflow an int: -2000000000 to 2000000000 spans 4000000000.
    auto span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(next() % span));
}

float Random::range(float a, float b) {
    double u = static_cast<double>(next()) / 4294967295.0;  // [0, 1]
    return static_cast<float>(a + (static_cast<double>(b) - a) * u);
}

}  // namespace starhop::platform
