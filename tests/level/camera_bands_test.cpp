// Two-band levels: the divider re-frames the top and bottom bounds by the hero's height, the band
// sensors move the divider, and the camera's limits follow every frame.
#include <gtest/gtest.h>

#include "frame/vocabulary.h"
#include "level/Sc_batas_special.h"
#include "level/Sc_update_batas_special.h"
#include "level/camera_fixture.h"
#include "platform/physics/collider.h"

namespace starhop::test {
namespace {

using platform::ContactPhase;

// Lower band y -10..10, divider at 10, upper band up to 30. View 20 x 10.
class CameraBandsTest : public CameraTest {
  protected:
    void SetUp() override {
        CameraTest::SetUp();
        make_bounds({-50, 50, -10, 10});
        make_hero({0, 0, 0});
        divider = &make_at("batas_special1", {0, 10, 0}, {"Sc_batas_special"});
        make_at("batas_atas_special1", {0, 30, 0});
        sc = &make_camera();
        frames(1);
    }

    GameObject& make_sensor(Vec3 at, bool reset) {
        GameObject& s = scene().create_object("band_sensor");
        s.transform().set_position(at);
        s.add_component<platform::BoxCollider>()->set_trigger(true);
        auto b = platform::ClassRegistry::instance().create("Sc_update_batas_special");
        static_cast<level::Sc_update_batas_special&>(*b).resetToDefault = reset;
        s.attach_component(std::move(b));
        scene().start_running(s);
        return s;
    }

    void enter(GameObject& sensor) {
        // Any collider counts; a wandering enemy's does too.
        GameObject& crab = make_at("musuh_crab", {500, 500, 0});
        engine->deliver_overlap(sensor, ContactPhase::Begin, *crab.add_component<platform::BoxCollider>());
    }

    float y_of(GameObject* o) const { return o->transform().position().y; }

    GameObject* divider = nullptr;
    level::Sc_camera* sc = nullptr;
};

TEST_F(CameraBandsTest, TheBoundsFrameTheBandTheHeroIsIn) {
    EXPECT_FLOAT_EQ(sc->minPosY, -5);
    EXPECT_FLOAT_EQ(sc->maxPosY, 5);

    put_hero(0, 12);
    frames(1);
    EXPECT_FLOAT_EQ(y_of(bawah), 10);
    EXPECT_FLOAT_EQ(y_of(atas), 30);
    EXPECT_FLOAT_EQ(sc->minPosY, 15);
    EXPECT_FLOAT_EQ(sc->maxPosY, 25);
    frames(300);
    EXPECT_NEAR(cam_pos().y, 15, 1e-4f);

    put_hero(0, 9.9f);
    frames(1);
    EXPECT_FLOAT_EQ(y_of(bawah), -10);
    EXPECT_FLOAT_EQ(y_of(atas), 10);
    EXPECT_FLOAT_EQ(sc->maxPosY, 5);
    frames(300);
    EXPECT_NEAR(cam_pos().y, 5, 1e-4f);
    // The divider never moves x or z of the bounds it re-frames.
    EXPECT_FLOAT_EQ(atas->transform().position().x, 0);
}

TEST_F(CameraBandsTest, ASensorRaisesTheDividerAndAResetSensorPutsItBack) {
    GameObject& up = make_sensor({5, 20, 0}, false);
    GameObject& back = make_sensor({5, 2, 0}, true);
    frames(1);

    enter(up);
    EXPECT_EQ(divider->transform().position(), Vec3(0, 20, 0));
    EXPECT_EQ(atas->transform().position(), Vec3(0, 20, 0));
    EXPECT_FLOAT_EQ(divider->get_component<level::Sc_batas_special>()->posBatasAtas.y, 20);

    frames(1);  // the hero at 0 is in the (now taller) lower band
    EXPECT_FLOAT_EQ(y_of(atas), 20);
    EXPECT_FLOAT_EQ(sc->maxPosY, 15);

    put_hero(0, 22);  // above the raised divider
    frames(1);
    EXPECT_FLOAT_EQ(y_of(bawah), 20);
    EXPECT_FLOAT_EQ(y_of(atas), 30);
    EXPECT_FLOAT_EQ(sc->minPosY, 25);

    put_hero(0, 0);
    enter(back);
    EXPECT_EQ(divider->transform().position(), Vec3(0, 10, 0));
    EXPECT_FLOAT_EQ(divider->get_component<level::Sc_batas_special>()->posBatasAtas.y, 10);
    frames(1);
    EXPECT_FLOAT_EQ(y_of(atas), 10);
    EXPECT_FLOAT_EQ(sc->maxPosY, 5);
}

}  // namespace
}  // namespace starhop::test
