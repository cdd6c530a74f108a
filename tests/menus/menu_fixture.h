// Shared pieces of the menu tests: a stand-in ad carrier that counts "destroy_banner", and an engine
// fixture that can tell which scene a behaviour asked for and which clips played.
#pragma once

#include <string>
#include <vector>

#include "frame/vocabulary.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/ui.h"
#include "support/engine_fixture.h"

namespace starhop::test {

// Sits on "object_ads" in place of the real ad behaviours.
class Sc_menus_test_ads : public platform::Behaviour {
  public:
    int banners_destroyed = 0;
    void destroy_banner() { ++banners_destroyed; }
};

class MenuTest : public EngineTest {
  protected:
    // A running object with a component of type C added before it starts.
    template <class... C>
    platform::GameObject& make_with(const std::string& name, platform::GameObject* parent = nullptr) {
        platform::GameObject& o = scene().create_object(name, parent);
        (o.add_component<C>(), ...);
        scene().start_running(o);
        return o;
    }

    platform::Text* text(const std::string& name) {
        platform::GameObject* o = scene().find(name);
        return o ? o->get_component<platform::Text>() : nullptr;
    }

    // Runs a frame and gives the scene a behaviour asked for during the last one (the test content
    // has no menu scenes, so the load fails and names it). Empty when nothing was asked for.
    std::string requested_scene() {
        size_t before = engine->load_errors().size();
        size_t loads = engine->scene_loads().size();
        frames(1);
        if (engine->scene_loads().size() > loads) return engine->scene_loads()[loads];
        if (engine->load_errors().size() == before) return "";
        return starhop::test::scene_named_in(engine->load_errors()[before]);
    }

    // Clips started since the test began, in order.
    std::vector<std::string> clips_played() const {
        std::vector<std::string> out;
        for (const auto& p : engine->audio().played())
            out.push_back(p.clip);
        return out;
    }
    bool played(const std::string& clip) const {
        for (const auto& c : clips_played())
            if (c == clip) return true;
        return false;
    }
};

}  // namespace starhop::test
