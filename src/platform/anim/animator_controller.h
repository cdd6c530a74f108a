// Animation controllers: the content behind an Animator (content/anim/<name>.json).
//
//   {"version": 1, "frame_rate": 12,
//    "parameters": {"isWalk": "bool", "velo_jump": {"type": "float", "default": 0}, "hit": "trigger"},
//    "states": [
//      {"name": "dog_idle", "frames": ["hero/idle_{0..1}"], "frame_rate": 4},
//      {"name": "hero_swim", "frames": ["hero/swim_{0..3}"], "loop": false,
//       "events": [{"frame": 2, "method": "make_water_splack"}]}],
//    "transitions": [
//      {"from": "any", "to": "dog_die", "when": ["isDie"]},
//      {"from": "dog_idle", "to": "dog_walk", "when": ["isWalk", "velo_jump <= 0"]},
//      {"from": "dog_hit", "to": "dog_idle", "exit_time": 1}]}
//
// The first state is the default unless "default_state" names another. docs/content.md has the
// whole format.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/name.h"
#include "platform/value.h"

namespace starhop::platform {

class LoadReport;

enum class AnimParamType { Bool, Int, Float, Trigger };

struct AnimParam {
    std::string name;
    AnimParamType type = AnimParamType::Bool;
    float default_value = 0;  // bools and triggers: 0 or 1
};

struct AnimEvent {
    int frame = 0;  // frame index; the frame count means "at the end of the state"
    Name method;
    Arg arg;
};

struct AnimState {
    std::string name;
    std::vector<std::string> frames;  // sprite names
    float frame_rate = 12;
    bool loop = true;
    float speed = 1;
    std::string speed_parameter;  // a float or int parameter multiplying the speed (may be negative)
    float length = 0;             // seconds: frames / frame_rate, or "length" for a state without frames
    std::vector<AnimEvent> events;
    // Frames counted for events: the frame count, or length * frame_rate for a state without frames.
    int frame_count() const;
};

enum class CompareOp { IsTrue, IsFalse, Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };

struct AnimCondition {
    int param = 0;  // index into parameters
    CompareOp op = CompareOp::IsTrue;
    float value = 0;
};

struct AnimTransition {
    std::vector<int> from;  // empty: from any state
    int to = 0;
    std::vector<AnimCondition> when;
    std::optional<float> exit_time;  // normalized time the state must have reached first
    bool to_self = false;            // an any-state transition may restart its own target
};

struct AnimatorController {
    std::string name;
    std::string path;
    std::vector<AnimParam> parameters;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;  // any-state transitions first, each group in file order
    int default_state = 0;

    int find_state(std::string_view name) const;
    int find_parameter(std::string_view name) const;
};

// Parses a controller file; every problem goes to `report` with the file path and the place.
std::shared_ptr<const AnimatorController> load_animator_controller(const std::string& path,
                                                                   LoadReport& report);

// content/anim/<name>.json, parsed once and shared until the file changes. Names that could leave
// the content folder are refused.
std::shared_ptr<const AnimatorController> find_animator_controller(const std::string& content_root,
                                                                   const std::string& name,
                                                                   LoadReport& report);

// "hero/walk_{0..3}" -> hero/walk_0 ... hero/walk_3.
std::vector<std::string> expand_frame_pattern(const std::string& pattern, std::string& error);

}  // namespace starhop::platform
