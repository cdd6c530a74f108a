// The standard easing curves and their names.
#include <cctype>
#include <cmath>
#include <string>

#include "platform/tween/tween_system.h"

namespace starhop::platform {

namespace {

constexpr float kPi = 3.14159265358979f;

// Four arcs of one parabola, each shifted to its own middle and raised so that it meets its
// neighbour at 1. The second arc ends at t = 2 / 2.75, where the shifted t is 0.5 / 2.75 and the
// result 0.25 + 0.75 = 1.
float out_bounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

}  // namespace

float ease(Ease e, float t) {
    // The ends are exact because the formulas are not: InExpo would give 2^-10 at t = 0, and
    // OutExpo would stop just short of 1. A finished tween relies on this to land on its target
    // value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The in-out curves join two halves at t = 0.5, where both sides give 0.5.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InExpo:
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InElastic: {
            constexpr float c4 = 2 * kPi / 3;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        }
        case Ease::OutElastic: {
            constexpr float c4 = 2 * kPi / 3;
            // Elastic curves leave the 0..1 range: at t = 0.1 this is 0.5 * sin(30 degrees) + 1 =
            // 1.25, so a move passes its target by a quarter of the distance.
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        }
        case Ease::InOutElastic: {
            constexpr float c5 = 2 * kPi / 4.5f;
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5) / 2 + 1;
        }
        case Ease::InBounce:
            // The out curve mirrored in both time and value.
            return 1 - out_bounce(1 - t);
        case Ease::OutBounce:
            return out_bounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - out_bounce(1 - 2 * t)) / 2 : (1 + out_bounce(2 * t - 1)) / 2;
    }
    return t;
}

bool parse_ease(const char* text, Ease& out) {
    if (!text) return false;
    // Fold the spellings designers and the game use ("easeOutExpo", "ease-out exponential",
    // "cubic ease-out", "outBounce") into curve + direction.
    std::string s;
    for (const char* p = text; *p; ++p) {
        // std::isalnum is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes.
        unsigned char c = static_cast<unsigned char>(*p);
        if (std::isalnum(c)) s += static_cast<char>(std::tolower(c));
    }
    // Removes the first occurrence wherever it stands, so the order of curve and direction does
    // not matter: "cubic ease-out" becomes "cubiceaseout", then "cubicout", then "out".
    auto erase_word = [&s](const std::string& w) {
        size_t at = s.find(w);
        if (at == std::string::npos) return false;
        s.erase(at, w.size());
        return true;
    };
    erase_word("ease");
    if (s == "linear" || s == "none") {
        out = Ease::Linear;
        return true;
    }
    struct Curve {
        const char* word;
        Ease in, out_, in_out;
    };
    // The longer word must come before its own prefix. If "expo" were tried first,
    // "outexponential" would shrink to "outnential" and be rejected.
    static const Curve curves[] = {
        {"exponential", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {"expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {"quadratic", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {"quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {"cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {"elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
        {"bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const Curve& c : curves) {
        if (!erase_word(c.word)) continue;
        if (s == "in") {
            out = c.in;
        } else if (s == "out") {
            out = c.out_;
        } else if (s == "inout") {
            out = c.in_out;
        } else {
            // A curve without a direction, such as "cubic", also ends here, with `out` left
            // untouched.
            return false;
        }
        return true;
    }
    return false;
}

}  // namespace starhop::platform
