// The templates of the collectibles, the checkpoint, the finish star pair and the exit fade, loaded
// from the game's content folder as a level loads them.
#include <gtest/gtest.h>

#include "frame/vocabulary.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/ui/ui.h"

namespace starhop::level {
namespace {

using platform::GameObject;

class ItemTemplatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::EngineConfig cfg;
        cfg.content_root = STARHOP_SOURCE_CONTENT;
        engine = std::make_unique<platform::Engine>(cfg);
        ASSERT_TRUE(engine->load_project().is_ok());
        ASSERT_TRUE(engine->store().open(":memory:").is_ok());
    }

    // A running copy of the template, or nullptr after reporting what the loader said.
    GameObject* spawn(const std::string& name, platform::Vec3 at = {0, 0, 0}) {
        platform::LoadReport report;
        platform::TemplateRef t = engine->loader().load_template(name, engine->scene(), report);
        EXPECT_TRUE(report.ok()) << report.text();
        GameObject* proto = t.proto.get();
        EXPECT_NE(proto, nullptr) << name;
        if (!proto) return nullptr;
        return engine->scene().instantiate(*proto, at, platform::quat_identity());
    }

    std::unique_ptr<platform::Engine> engine;
};

TEST_F(ItemTemplatesTest, PanelTransitionIsAClearFullScreenImageThatTakesNoPress) {
    GameObject* panel = spawn(frame::obj::panel_transition);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), frame::obj::panel_transition);
    auto* image = panel->get_component<platform::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_FALSE(image->raycast_target);
    ASSERT_NE(panel->get_component<platform::Canvas>(), nullptr);
}

}  // namespace
}  // namespace starhop::level
