// Behaviours with a field of every kind, registered for the content-loading tests.
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/value.h"

// The names that content uses for these fields are registered in scene_loader_test.cpp; a field
// added here needs a line there before content can set it.
class Sample_mover : public starhop::platform::Behaviour {
  public:
    float speed = 1;
    int hp = 3;
    bool loop = false;
    std::string label;
    starhop::platform::Vec2 size{1, 1};
    starhop::platform::Color tint;
    starhop::platform::LayerMask mask;
    starhop::platform::ObjRef target;
    std::vector<starhop::platform::ObjRef> waypoints;
    std::vector<starhop::platform::Vec3> points;
    starhop::platform::TemplateRef bullet;
};

class Sample_other : public starhop::platform::Behaviour {
  public:
    // Shares its name with a field of Sample_mover, so on an object with both, a map property has
    // to say Sample_other.speed.
    float speed = 0;
};

class Sample_sensor : public starhop::platform::Behaviour {
  public:
    float range = 1;
    starhop::platform::ObjRef owner;
};
