// What the ad placements of both networks share: the world map an unfinished ad falls back to,
// the HUD and music going away while an ad shows, and the choice of an id by platform.
#pragma once

#include <string>

#include "platform/behaviour.h"

namespace starhop::ads {

// "w" + "world_active" + "_select_levels": where the game goes when an ad cannot be shown or ends
// without its reward.
std::string world_map_scene(const platform::Behaviour& b);

// Leaves a level whose continue ad failed, was not there or ended without its reward, for the
// world map: the square coins of the attempt are saved first, as declining the dialog does, so a
// failure of the ad network never costs the player more than saying No.
void leave_without_reward(const platform::Behaviour& b);

// Switches off the drawing of the HUD canvas "cvs_ui" and sends "stop_music" to the sound manager.
void hide_hud_and_stop_music(const platform::Behaviour& b, platform::ObjRef sound_manager);

// The iOS id when running on iOS, the Android one otherwise.
const std::string& platform_id(const platform::Behaviour& b, const std::string& android,
                               const std::string& ios);

// Fills the ids the scene left empty from the project settings and returns the one this platform
// uses.
std::string configured_id(const platform::Behaviour& b, std::string& android, std::string& ios,
                          const std::string& configured_android, const std::string& configured_ios);

}  // namespace starhop::ads
