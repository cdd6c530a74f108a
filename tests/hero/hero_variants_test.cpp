// The lighter hero controllers against the full one: one table, a row per difference, a column per
// controller. Each cell plays its row on a fresh level (flat ground, the HUD and sound manager as
// recorders, the bottom bound below a pit) and describes what happened.
#include <array>
#include <cmath>
#include <functional>
#include <sstream>

#include "frame/keys.h"
#include "hero_fixture.h"
#include "platform/input.h"
#include "platform/store.h"

namespace starhop::hero::test {
namespace {

namespace m = starhop::frame::msg;
namespace anim_p = starhop::frame::anim;

constexpr float kStand = 0.5f;
// The order is that of the four strings in each row's expectations, which are matched to the
// controllers by index. Reordering this list means reordering them all.
const std::array<const char*, 4> kControllers = {"Sc_hero", "Sc_hero3", "Sc_hero2", "Sc_hero_old"};

class HeroVariantsTest : public HeroScene {
  protected:
    // Left empty because the level depends on the controller, which differs from cell to cell;
    // start() builds it instead. A new test in this fixture has to call start() before it touches
    // the hero.
    void SetUp() override {}

    // Ground on y = 0 from x = -30 to 30, a pit beyond it down to the bottom bound at y = -8, the
    // background, the HUD, and the hero standing at the origin.
    void start(const char* controller) {
        HeroScene::SetUp();
        engine->store().set_int(frame::key::world_active, 1);
        make_hud();
        box("ground", {0, -0.5f}, {60, 1});
        GameObject& bg = scene().create_object(frame::obj::bground);
        bg.add_component<SpriteRenderer>()->set_tiled(true);
        scene().start_running(bg);
        // The bottom bound is just an object at a height, with no collider added here, so a hero
        // falling into the pit passes it instead of landing on it.
        GameObject& bottom = scene().create_object(frame::obj::batas_bawah);
        bottom.transform().set_position({0, -8, 0});
        scene().start_running(bottom);
        make_hero({0, kStand}, true, controller);
        frames(5);
    }

    void key(Key k, bool down) { engine->input().set_key(k, down); }
    void logical(const char* button, bool down) { engine->input().set_logical_button(button, down); }
    // The key is down for exactly one frame. The release is set afterwards and is seen from the
    // next frame on.
    void tap(Key k) {
        key(k, true);
        frames(1);
        key(k, false);
    }
    void send_hero(Name msg, Arg arg = {}) { engine->send(&hero_obj(), msg, arg); }
    float alpha() { return hero_obj().get_component<SpriteRenderer>()->material_color().a; }
    bool flag(const char* p) { return anim().get_bool(p); }
    // Counts whatever the sound recorder received, regardless of the name, so a controller without
    // sound cues gives 0.
    int sounds() { return static_cast<int>(sound_->got.size()); }
    // Looks the message up among the controller's methods without sending it, so asking has no
    // effect on the hero.
    bool answers(Name msg) { return hero().class_info().find_method(msg) != nullptr; }

    // The highest the hero's centre rises within `n` frames.
    float peak(int n) {
        // Starts from the current height, so a hero that does not jump gives its standing height
        // of 0.5 and never something lower.
        float top = pos().y;
        for (int i = 0; i < n; ++i) {
            frames(1);
            top = std::max(top, pos().y);
        }
        return top;
    }
    // x walked in `n` frames with `k` held.
    float walked(Key k, int n) {
        // The result is signed, negative for a walk to the left. The key is let go at the end
        // without running another frame.
        float x = pos().x;
        key(k, true);
        frames(n);
        key(k, false);
        return pos().x - x;
    }
    // A stomp: the hero dropped onto an enemy dummy under its feet; the vertical speed just after.
    float stomp_bounce() {
        // The enemy's top is at 1 and the hero's feet start at 1.7, so the hero really falls onto
        // it. The loop ends on the frame that delivers the stomp, while the bounce speed is still
        // fresh, and gives up after 60 frames.
        dummy("musuh_1", {5, 0.5f}, {1, 1}, "musuh", "musuh");
        place({5, 2.2f});
        for (int i = 0; i < 60 && inbox(*scene().find("musuh_1")).count("kena_injak") == 0; ++i)
            frames(1);
        return vy();
    }
    // Another hit may take health: the test stands in for the end of the invulnerable interval.
    void vulnerable_again() { hero().selesai_kena_musuh(); }
    std::string bool_text(bool b, const char* yes, const char* no) { return b ? yes : no; }
    bool puffs(const char* effect) {
        // Looks at the number of plays and not at whether the effect is running, so a short puff
        // that has already ended still counts.
        return hero_obj().find_child(effect)->get_component<ParticleSystem>()->play_count() > 0;
    }
};

// {3, 1} becomes "3 1" and an empty list "none", so a HUD that was told nothing is visible in the
// table.
std::string ints_text(const std::vector<int>& v) {
    if (v.empty()) return "none";
    std::ostringstream out;
    for (size_t i = 0; i < v.size(); ++i)
        out << (i ? " " : "") << v[i];
    return out.str();
}

// The rows take the test's own generated class and not HeroVariantsTest, because C++ allows a
// derived class to reach protected members only through objects of its own type. With the base
// class as parameter, calls such as t.frames() on protected members would not compile.
TEST_F(HeroVariantsTest, WhatSetsEachControllerApart) {
    using T = std::remove_reference_t<decltype(*this)>;
    struct Row {
        const char* what;
        // Returns a description instead of asserting, so one expectation at the end serves all
        // rows and a mismatch prints what the hero did.
        std::function<std::string(T&)> play;
        std::array<const char*, 4> want;  // Sc_hero, Sc_hero3, Sc_hero2, Sc_hero_old
    };
    // In the first row full speed is 5 * 20 / 60 = 1.67 units, just above the limit of 1.6. A
    // controller whose speed grows with the ramping axis falls short of it.
    const Row rows[] = {
        {"holding right for a third of a second (the keyboard axis ramps up meanwhile)",
         [](T& t) { return t.bool_text(t.walked(Key::Right, 20) > 1.6f, "full speed", "follows the push"); },
         {"full speed", "follows the push", "follows the push", "follows the push"}},
        {"the on-screen joystick alone",
         [](T& t) {
             // No key is pressed, so only a controller that reads the joystick moves. Thirty
             // frames at full speed would be 2.5 units, well past the limit of 1.
             t.stick({1, 0});
             t.frames(30);
             return t.bool_text(t.pos().x > 1, "walks", "stands");
         },
         {"walks", "stands", "stands", "stands"}},
        {"the walking dust as a walk starts",
         [](T& t) {
             t.key(Key::Right, true);
             t.frames(2);
             return t.bool_text(t.puffs("dust"), "puffs", "none");
         },
         {"puffs", "puffs", "puffs", "none"}},
        {"the Jump button without the Space key",
         [](T& t) {
             t.logical(frame::input::Jump, true);
             return t.bool_text(t.peak(20) > 1, "jumps", "stays");
         },
         {"jumps", "jumps", "stays", "stays"}},
        {"Space held through the jump, and the on-screen jump button where there is one",
         [](T& t) {
             // Sent to all four, although by the last row Sc_hero alone answers it; for the others
             // Space is the whole input. Heights are measured from standing, and 4 lies between a
             // tap of about 2.5 units and a held jump of about 6.
             t.send_hero(m::btnJumpJoystick_down);
             t.key(Key::Space, true);
             float top = t.peak(50) - kStand;
             return std::string(top > 4 ? "rises longer" : top > 1.5f ? "tap height" : "no jump");
         },
         {"rises longer", "tap height", "tap height", "tap height"}},
        {"the jump dust",
         [](T& t) {
             t.tap(Key::Space);
             t.frames(1);
             return t.bool_text(t.puffs("dustJump"), "puffs", "none");
         },
         {"puffs", "puffs", "puffs", "none"}},
        {"sound cues of a jump, a stomp and a hit",
         [](T& t) {
             // The three actions add up to one total, so a cue added to or removed from any of
             // them changes the 4. The 60 frames let the jump finish before the stomp.
             t.tap(Key::Space);
             t.frames(60);
             t.stomp_bounce();
             t.send_hero(m::hero_get_hit, 1);
             return std::to_string(t.sounds());
         },
         {"4", "0", "0", "0"}},
        {"the stomp bounce, units per second",
         [](T& t) { return std::to_string(static_cast<int>(std::lround(t.stomp_bounce()))); },
         {"34", "20", "20", "20"}},
        {"frames from a stomp to the next one scoring",
         [](T& t) {
             t.stomp_bounce();
             int n = 1;  // the stomp's own frame counts down too
             // bolehInjak becomes true again when the cool-down ends. The cap of 100 keeps the
             // test from looping forever if it never does.
             while (!t.hero().bolehInjak && n < 100) {
                 t.frames(1);
                 ++n;
             }
             return std::to_string(n);
         },
         {"10", "30", "30", "30"}},
        {"down pressed on flat ground",
         [](T& t) {
             t.key(Key::Down, true);
             t.frames(2);
             return t.bool_text(t.hero().heroSliding, "asks for a slide", "nothing");
         },
         {"asks for a slide", "asks for a slide", "asks for a slide", "nothing"}},
        {"health after a hit of 2 at 3",
         [](T& t) {
             // The hit carries an amount of 2: Sc_hero takes it in full, 3 - 2 = 1, while the
             // other three lose one point whatever the amount.
             t.send_hero(m::hero_get_hit, 2);
             return std::to_string(t.hero().darahHero);
         },
         {"1", "2", "2", "2"}},
        {"the health the HUD is told, from the start to after a hit of 2",
         [](T& t) {
             t.send_hero(m::hero_get_hit, 2);
             return ints_text(t.hud_->ints("update_darah"));
         },
         {"3 1", "3 2", "none", "none"}},
        {"the hero's collisions with enemies while invulnerable",
         [](T& t) {
             // Sc_hero switches off collisions between the two layers as a whole, so the setting
             // is read from the physics and not from the hero.
             t.send_hero(m::hero_get_hit, 1);
             return t.bool_text(t.engine->physics().layers_collide(t.layer("hero"), t.layer("musuh")), "on",
                                "off");
         },
         {"off", "on", "on", "on"}},
        {"four hits of 1 from 3",
         [](T& t) {
             for (int i = 0; i < 4; ++i) {
                 // Sc_hero dies at 0 on the third hit, and the fourth changes nothing. The others
                 // go 2, 1, 0, -1 without setting statMati.
                 t.send_hero(m::hero_get_hit, 1);
                 if (!t.hero().statMati) t.vulnerable_again();
             }
             return std::to_string(t.hero().darahHero) + (t.hero().statMati ? " dead" : "") +
                    ", \"Hero Die\" x" + std::to_string(starhop::test::logged(*t.engine, "Hero Die"));
         },
         {"0 dead, \"Hero Die\" x0", "-1, \"Hero Die\" x2", "-1, \"Hero Die\" x2", "-1, \"Hero Die\" x2"}},
        {"101 frames after a hit",
         [](T& t) {
             t.send_hero(m::hero_get_hit, 1);
             // Twice the 50 frames after which Sc_hero clears a stuck hit pose. The transparency
             // is back to 1 in all four, but the other three keep the pose.
             t.frames(101);
             std::ostringstream out;
             out << "alpha " << t.alpha() << ", hit pose " << (t.flag(anim_p::isHit) ? "on" : "off");
             return out.str();
         },
         {"alpha 1, hit pose off", "alpha 1, hit pose on", "alpha 1, hit pose on", "alpha 1, hit pose on"}},
        {"a side hit while sliding",
         [](T& t) {
             t.anim().set_bool(anim_p::isSlide, true);
             t.send_hero(m::hero_get_hit_left, 1);
             return std::to_string(t.hero().darahHero);
         },
         {"3", "3", "3", "2"}},
        {"the death line, on the last life",
         [](T& t) {
             // What the HUD would have stored after the last life went.
             t.engine->store().set_int(frame::key::life_hero, 0);
             t.box(frame::obj::die_line, {10, -3}, {4, 1});
             // The ground slab reaches down to y = -1, so the hero fits below it, with its head at
             // -1.5 and its feet at -2.5 on the top of the line.
             t.place({10, -2});
             t.frames(30);
             // Taken down before the long wait, while the hero can still be read.
             std::string out = t.hero().statMati ? "dead" : "alive";
             out += ", life " + ints_text(t.hud_->ints("update_hero_life"));
             t.frames(100);  // the scene may be gone after this
             for (const std::string& line : t.engine->log().lines()) {
                 if (line == "Back To World Level: w1_select_levels") out += ", the map";
             }
             // The game over screen shows up as a load error that names it, so here the error is
             // the sign that the controller asked for that scene.
             for (const std::string& e : t.engine->load_errors()) {
                 if (e.find("'menu_gameover'") != std::string::npos) out += ", game over";
             }
             return out;
         },
         {"dead, life -1, game over", "dead, life -1, the map", "alive, life none", "alive, life none"}},
        {"dropping below the bottom bound",
         [](T& t) {
             // x = 40 is beyond the ground, which ends at 30, and one unit above the bound at -8,
             // so the fall passes it within the 20 frames.
             t.place({40, -7});
             t.frames(20);
             return t.bool_text(t.hero().statMati, "out", "playing") + ", \"Hero Mati Jatuh!!!\" x" +
                    std::to_string(starhop::test::logged(*t.engine, "Hero Mati Jatuh!!!"));
         },
         {"playing, \"Hero Mati Jatuh!!!\" x0", "playing, \"Hero Mati Jatuh!!!\" x0",
          "out, \"Hero Mati Jatuh!!!\" x1", "out, \"Hero Mati Jatuh!!!\" x1"}},
        {"right held while dead",
         [](T& t) {
             t.hero().statMati = true;
             // At 20 degrees per frame, 30 frames turn the hero by 600 degrees, which is not a
             // whole number of turns. A multiple of 18 frames would end at 0 and look like no
             // spin.
             float x = t.walked(Key::Right, 30);
             float spun = std::fabs(t.hero_obj().transform().euler_angles().z);
             return t.bool_text(x > 0.5f, "walks", "stands") + t.bool_text(spun > 1, ", spins", "");
         },
         {"stands, spins", "stands", "stands", "walks"}},
        {"right held in a cinematic",
         [](T& t) {
             t.send_hero(m::setAnimCinematic, true);
             return t.bool_text(t.walked(Key::Right, 30) > 0.5f, "walks", "stands");
         },
         {"stands", "stands", "stands", "walks"}},
        {"the level finished",
         [](T& t) {
             t.send_hero(m::level_finished);
             std::ostringstream out;
             out << (t.hero().levelFinished ? "finished" : "playing") << ", alpha " << t.alpha()
                 << (t.body().type() == BodyType::Kinematic ? ", kinematic" : "");
             return out.str();
         },
         {"finished, alpha 0.8, kinematic", "finished, alpha 1, kinematic", "playing, alpha 1",
          "playing, alpha 1"}},
        {"Fire1, then the on-screen star button",
         [](T& t) {
             GameObject& bullet = t.scene().create_prototype("bullet");
             t.hero().bulletStar = TemplateRef{bullet.ref()};
             // The prototype has the same name as its copies, so it has to be left out or the
             // count would start at 1.
             auto shots = [&t] {
                 int n = 0;
                 for (GameObject* o : t.scene().all_objects())
                     n += o->name() == "bullet" && !o->is_prototype();
                 return n;
             };
             t.logical(frame::input::Fire1, true);
             t.frames(2);
             t.logical(frame::input::Fire1, false);
             // Kept so that the second count can be taken as a difference; bullets from Fire1 may
             // still be in the scene by then.
             int by_button = shots();
             t.send_hero(m::btnFireJoystick_down);
             t.frames(2);
             return std::to_string(by_button) + " then " + std::to_string(shots() - by_button);
         },
         {"0 then 1", "1 then 0", "0 then 0", "0 then 0"}},
        {"inside water_group",
         [](T& t) {
             // Spans x = -3 to 3 and y = -1 to 3, so it appears around a hero that is already
             // standing there instead of being walked into.
             t.box(frame::obj::water_group, {0, 1}, {6, 4}, "Untagged", "water", 0, true);
             t.frames(5);
             return t.bool_text(t.flag(anim_p::isSwim), "swims", "dry") + ", " +
                    std::to_string(t.sound_->count("sfx_cipratanAir")) + " splash sounds";
         },
         {"swims, 1 splash sounds", "swims, 0 splash sounds", "dry, 0 splash sounds",
          "dry, 0 splash sounds"}},
        {"inside a platform_mask area",
         [](T& t) {
             t.box("mask_area", {0, 1}, {6, 4}, "platform_mask", "Default", 0, true);
             t.frames(5);
             return t.bool_text(t.hero_obj().find_child(frame::obj::sprite_mask)->active_self(), "mask shown",
                                "mask hidden");
         },
         {"mask shown", "mask shown", "mask shown", "mask hidden"}},
        {"sliding into an enemy",
         [](T& t) {
             GameObject& enemy = t.dummy("musuh_1", {1.2f, 0.5f}, {0.8f, 1}, "musuh", "musuh");
             t.anim().set_bool(anim_p::isSlide, true);
             // One frame with the flag set while the hero is still clear of the enemy, whose near
             // face is at 1.2 - 0.4 = 0.8. The move to 0.5 then brings them together, and z stays
             // at the hero's usual -1.
             t.frames(1);
             t.hero_obj().transform().set_position({0.5f, kStand, -1});
             t.frames(10);
             return std::to_string(t.inbox(enemy).count("mati_mental")) + " kills, " +
                    std::to_string(t.sound_->count("sfx_musuhKenaInjak")) + " sounds";
         },
         {"1 kills, 1 sounds", "1 kills, 0 sounds", "1 kills, 0 sounds", "0 kills, 0 sounds"}},
        {"answers, of the hero's messages",
         [](T& t) {
             std::string out;
             // One letter per message, 17 in all, so the order here must match the expected
             // strings. A message added in the middle shifts the letters after it in all four.
             for (const Name& n :
                  {m::sentuh_tembok, m::hero_get_hit, m::hero_get_hit_left, m::hero_get_hit_right,
                   m::hero_get_hit_down, m::selesai_kena_musuh, m::setAnimCinematic, m::forceStopDust,
                   m::tambah_darah, m::level_finished, m::hero_swim, m::hero_swim_down,
                   m::updateTopWaterSurface, m::hero_kejepit_ground, m::update_pos_checkpoint,
                   m::restart_from_checkpoint, m::btnJumpJoystick_down}) {
                 out += t.answers(n) ? "y" : ".";
             }
             return out;
         },
         //  walls, the 4 hits, end of hit | cinematic, dust | health, finish, water | crush, checkpoints,
         //  on-screen jump
         {"yyyyyyyyyyyyyyyyy", "yyyyyyyyyyyyy....", "yyyyyyyy.........", "yyyyyy..........."}},
    };
    for (const Row& row : rows) {
        for (size_t c = 0; c < kControllers.size(); ++c) {
            // Builds a new level for the cell, which is needed because a row may leave the hero
            // dead or the scene gone.
            start(kControllers[c]);
            // Stops the whole test if another controller was made, since the comparisons would
            // then be filed under the wrong column. The check below lets the remaining cells run
            // after a mismatch.
            ASSERT_EQ(hero().class_info().name, kControllers[c]);
            EXPECT_EQ(row.play(*this), row.want[c]) << row.what << " -- " << kControllers[c];
        }
    }
}

}  // namespace
}  // namespace starhop::hero::test
