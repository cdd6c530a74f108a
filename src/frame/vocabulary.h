// The game's shared vocabulary: well-known object names, tags, layers, scene names, and every
// message, delayed call and completion method that behaviours exchange. Behaviours use these
// constants, so a misspelt name is a compile error rather than a message that silently finds no
// receiver.
#pragma once

#include <string>

#include "platform/name.h"

namespace starhop::frame {

using platform::Name;

// Well-known scene objects, found by name.
namespace obj {
inline constexpr const char* hero = "hero";
inline constexpr const char* sound_manager = "sound_manager";
inline constexpr const char* cvs_ui = "cvs_ui";
inline constexpr const char* txtScore = "txtScore";
inline constexpr const char* txtLife = "txtLife";
inline constexpr const char* txtCoins = "txtCoins";
inline constexpr const char* icoBigCoins = "icoBigCoins";  // + slot 1..3
inline constexpr const char* Cvs_rewardads = "Cvs_rewardads";
inline constexpr const char* bground = "bground";
inline constexpr const char* batas_kiri = "batas_kiri";
inline constexpr const char* batas_kanan = "batas_kanan";
inline constexpr const char* batas_atas = "batas_atas";
inline constexpr const char* batas_bawah = "batas_bawah";
inline constexpr const char* batas_special1 = "batas_special1";
inline constexpr const char* batas_atas_special1 = "batas_atas_special1";
inline constexpr const char* die_line = "die_line";
inline constexpr const char* water_group = "water_group";
inline constexpr const char* parent_star_finish = "parent_star_finish";
inline constexpr const char* star_finish = "star_finish";
inline constexpr const char* panel_transition = "panel_transition";
inline constexpr const char* boss_door_parent = "boss_door_parent";
inline constexpr const char* boss_sunGod = "boss_sunGod";
inline constexpr const char* body_fire = "body_fire";  // the sun god's flame, a child
inline constexpr const char* pos_bola_api = "pos_bola_api";
inline constexpr const char* lightning_river = "lightning_river";
inline constexpr const char* par_aura = "par_aura";  // the ice queen's aura, a child
inline constexpr const char* hero_maps = "hero_maps";
inline constexpr const char* levels_point = "levels_point";
inline constexpr const char* cvs_rateus = "cvs_rateus";
inline constexpr const char* object_ads = "object_ads";
inline constexpr const char* Canvas_popup = "Canvas_popup";
inline constexpr const char* popup_box = "popup_box";
inline constexpr const char* txtStarCoins = "txtStarCoins";
inline constexpr const char* txtGem = "txtGem";
inline constexpr const char* txtWorld = "txtWorld";
inline constexpr const char* txtInfoAds = "txtInfoAds";
inline constexpr const char* main_camera = "Main Camera";

// Children looked up under known objects.
inline constexpr const char* posbullet = "posbullet";
inline constexpr const char* txtPointEnemy = "txtPointEnemy";
inline constexpr const char* Panel = "Panel";
inline constexpr const char* barFire = "barFire";
inline constexpr const char* heart = "heart";
inline constexpr const char* icoHeart = "icoHeart";  // + 1..5
inline constexpr const char* coins = "coins";
inline constexpr const char* barloading = "barloading";
inline constexpr const char* bar_bingkai = "bar_bingkai";
inline constexpr const char* txtReload = "txtReload";
inline constexpr const char* optFire = "optFire";  // + n
inline constexpr const char* bullet = "bullet";
inline constexpr const char* sprite_mask = "sprite_mask";  // the hero's mask, shown in "platform_mask" areas
inline constexpr const char* FireBall3 = "FireBall3";        // the shadow's flame
inline constexpr const char* handcollider = "handcollider";  // the punch box's fist
inline constexpr const char* par_listrik = "par_listrik";    // the punch box's electricity

// The shooting enemies' children: where their shots leave, and the thrower's body.
inline constexpr const char* mouth = "mouth";                // the ice shooter's
inline constexpr const char* mulut = "mulut";                // the worm's
inline constexpr const char* musuh_mallow = "musuh_mallow";  // the ice thrower's body
inline constexpr const char* pointlempar = "pointlempar";    // the throwers' throw point
inline constexpr const char* snake = "snake";                // the pop-up snake under its timer
inline constexpr const char* ujung = "ujung";                // the cannon's muzzle

// Collectibles, checkpoints and the finish.
inline constexpr const char* coins_circle = "coins_circle_";       // + big coin 1..3
inline constexpr const char* checkpoint_star = "checkpoint-star";  // child of a checkpoint
inline constexpr const char* chest_obj = "obj";                    // child of a chest: where items fly from
inline constexpr const char* Star_B = "Star_B";                    // life coin: "Star_B"/"Star_B" particles

// Platforms.
inline constexpr const char* detect_hero = "detect_hero";  // a platform's riding area (trigger child)

// Traps: the children their behaviours look up.
inline constexpr const char* chain_group = "chain_group";                // an ice block's chain
inline constexpr const char* child_spike_circle = "child_spike_circle";  // the spike ball on its track
inline constexpr const char* pusat_chain = "pusat_chain";                // a chain trap's pivot
inline constexpr const char* skew_bor_ujung = "skew_bor_ujung";          // the drill's tip

// Enemies' children.
inline constexpr const char* ball_bun = "ball_bun";  // the shell enemy's shell picture
inline constexpr const char* ledakkan = "ledakkan";  // the exploder's blast

// Names tested on contact.
inline constexpr const char* batu_hancur = "batu_hancur";
inline constexpr const char* musuh_angry_sun = "musuh_angry_sun";
// The water's tiles: "waterswim" + column, and + row under it.
inline constexpr const char* waterswim = "waterswim";
}  // namespace obj

// Tags.
namespace tag {
inline constexpr const char* ground = "ground";
inline constexpr const char* movingplatform = "movingplatform";
inline constexpr const char* musuh = "musuh";
inline constexpr const char* musuh_kuat = "musuh_kuat";
inline constexpr const char* musuh_air = "musuh_air";
inline constexpr const char* musuh_boss = "musuh_boss";
inline constexpr const char* platform_mask = "platform_mask";
inline constexpr const char* meteor = "meteor";
inline constexpr const char* trap_skew = "trap_skew";
inline constexpr const char* tangga = "tangga";
inline constexpr const char* water_swim = "water_swim";
}  // namespace tag

// Layers, looked up by name.
namespace layer {
inline constexpr const char* hero = "hero";
inline constexpr const char* musuh = "musuh";
inline constexpr const char* musuhFix = "musuhFix";
inline constexpr const char* trap = "trap";
}  // namespace layer

// Input axes and buttons (bound in content/project.json).
namespace input {
inline constexpr const char* Horizontal = "Horizontal";
inline constexpr const char* Vertical = "Vertical";
inline constexpr const char* Jump = "Jump";
inline constexpr const char* Fire1 = "Fire1";
}  // namespace input

// Animation controller parameters and states of the hero.
namespace anim {
inline constexpr const char* isWalk = "isWalk";
inline constexpr const char* isRun = "isRun";
inline constexpr const char* isJump = "isJump";
inline constexpr const char* isClimb = "isClimb";
inline constexpr const char* isSlide = "isSlide";
inline constexpr const char* isSwim = "isSwim";
inline constexpr const char* isHit = "isHit";
inline constexpr const char* isDie = "isDie";
inline constexpr const char* isAttack = "isAttack";  // enemies that bite
inline constexpr const char* isAtk = "isAtk";        // enemies that charge
inline constexpr const char* isLedak = "isLedak";    // the exploder's blast goes off
inline constexpr const char* noLedak = "noLedak";
inline constexpr const char* velo_jump = "velo_jump";
inline constexpr const char* renangbawah = "renangbawah";
inline constexpr const char* hero_swim = "hero_swim";
inline constexpr const char* dog_idle = "dog_idle";
inline constexpr const char* isTerhisap = "isTerhisap";  // the hero drawn into the finish star
inline constexpr const char* isMasuk = "isMasuk";        // the hero walking into a door
// Traps.
inline constexpr const char* isInjak = "isInjak";  // a spring pressed
inline constexpr const char* speed = "speed";      // a drill part's spin: 2, -1 backwards, 0 still
// Collectibles.
inline constexpr const char* isCollect = "isCollect";  // big coin taken
inline constexpr const char* isOpen = "isOpen";        // chest opened
// Shooting enemies and snakes.
inline constexpr const char* isFire = "isFire";  // a shot or throw plays
inline constexpr const char* isShow = "isShow";  // a snake is up
// Bosses.
inline constexpr const char* isPusing = "isPusing";
inline constexpr const char* isAttack1 = "isAttack1";
inline constexpr const char* isAttack2 = "isAttack2";
inline constexpr const char* isAttack3 = "isAttack3";
inline constexpr const char* isAttack4 = "isAttack4";
inline constexpr const char* boss_sungod_walk = "boss_sungod_walk";
inline constexpr const char* isPusing2 = "isPusing2";
inline constexpr const char* idle = "idle";  // the lucifer's idle pose, 0 or 1
inline constexpr const char* boss_lucifer_idle = "boss_lucifer_idle";
inline constexpr const char* boss_iceQueen_idle = "boss_iceQueen_idle";
inline constexpr const char* boss_punchBox_idle = "boss_punchBox_idle";
inline constexpr const char* boss_shadow_idle = "boss_shadow_idle";
inline constexpr const char* velojump = "velojump";  // the punch box's vertical speed over its jump's
}  // namespace anim

// Direction words: the argument of "bun_spin" (where a kick came from) and of "hero_hit_bun_spin".
namespace arah {
inline constexpr const char* kiri = "kiri";
inline constexpr const char* kanan = "kanan";
}  // namespace arah

// Scenes.
namespace scene {
inline constexpr const char* menu_main = "menu_main";
inline constexpr const char* menu_selectworld = "menu_selectworld";
inline constexpr const char* menu_gameover = "menu_gameover";
// "w" + world + "_select_levels"
inline std::string world_map(int world) {
    return "w" + std::to_string(world) + "_select_levels";
}
// "w" + world + "_" + level
inline std::string level(int world, int level) {
    return "w" + std::to_string(world) + "_" + std::to_string(level);
}
}  // namespace scene

// Messages, delayed calls, animation events and completion methods.
namespace msg {
// To the hero.
inline const Name hero_get_hit{"hero_get_hit"};
inline const Name hero_get_hit_left{"hero_get_hit_left"};
inline const Name hero_get_hit_right{"hero_get_hit_right"};
inline const Name hero_get_hit_down{"hero_get_hit_down"};
inline const Name hero_kebal_aktif{"hero_kebal_aktif"};
inline const Name hero_kebal_nonaktif{"hero_kebal_nonaktif"};
inline const Name hero_kejepit_ground{"hero_kejepit_ground"};
inline const Name sentuh_tembok{"sentuh_tembok"};
inline const Name tambah_darah{"tambah_darah"};
inline const Name level_finished{"level_finished"};
inline const Name update_pos_checkpoint{"update_pos_checkpoint"};
inline const Name checkpoint_in_water{"checkpoint_in_water"};
inline const Name isi_boss_checkpoint{"isi_boss_checkpoint"};
inline const Name restart_from_checkpoint{"restart_from_checkpoint"};
inline const Name cancel_ads_rewards{"cancel_ads_rewards"};
inline const Name selesai_kena_musuh{"selesai_kena_musuh"};  // end of the hit: also an animation event
inline const Name hero_mati{"hero_mati"};                    // the hero dies
inline const Name setAnimCinematic{"setAnimCinematic"};
inline const Name setAnimSpeed{"setAnimSpeed"};
inline const Name forceStopDust{"forceStopDust"};
inline const Name hero_nyemplung_keair{"hero_nyemplung_keair"};
inline const Name hero_swim{"hero_swim"};
inline const Name hero_swim_down{"hero_swim_down"};
inline const Name hero_swim_down_mentok_bawah{"hero_swim_down_mentok_bawah"};
inline const Name make_water_splack{"make_water_splack"};  // the stroke animation's event
inline const Name updateTopWaterSurface{"updateTopWaterSurface"};
// To the water.
inline const Name checkpoint_dalam_air{"checkpoint_dalam_air"};
// To enemies, bosses and objects.
inline const Name kena_injak{"kena_injak"};
inline const Name mati_mental{"mati_mental"};
inline const Name reset_boss{"reset_boss"};
inline const Name reset_door{"reset_door"};
inline const Name mulai_fight{"mulai_fight"};
// Animation events of the punch box.
inline const Name enabled_handcollider_boss{"enabled_handcollider_boss"};
inline const Name mendarat_selesai_lompat{"mendarat_selesai_lompat"};
inline const Name selesai_atk_gerakan1{"selesai_atk_gerakan1"};
// Animation events of the sun god and its slash.
inline const Name destroy_slash_effect{"destroy_slash_effect"};
inline const Name hujan_bola_api{"hujan_bola_api"};
inline const Name mulai_slash{"mulai_slash"};
inline const Name selesai_attack2{"selesai_attack2"};
inline const Name selesai_hujan_bola_api{"selesai_hujan_bola_api"};
inline const Name selesai_slash{"selesai_slash"};
// Animation events of the lucifer.
inline const Name gerak2_start_fire{"gerak2_start_fire"};
inline const Name selesai_gerakkan2{"selesai_gerakkan2"};
inline const Name set_on_lightning_river{"set_on_lightning_river"};
inline const Name oni_explode{"oni_explode"};
inline const Name hero_terlihat{"hero_terlihat"};
inline const Name shark_attack_hero{"shark_attack_hero"};
// The shooting enemies' animation events.
inline const Name Fireee{"Fireee"};                // the ice shooter's shot leaves
inline const Name selesai_fire{"selesai_fire"};    // its fire animation ends
inline const Name selesaiTembak{"selesaiTembak"};  // the worm's fire animation ends
inline const Name bun_spin{"bun_spin"};
inline const Name hero_hit_bun_spin{"hero_hit_bun_spin"};
inline const Name selesai_ambil_senjata{"selesai_ambil_senjata"};
inline const Name selesai_lempar{"selesai_lempar"};
inline const Name attackActive{"attackActive"};
inline const Name selesai_attack{"selesai_attack"};  // the charger's attack animation ends
inline const Name serang_maju{"serang_maju"};        // the charger's wind-up ends: it charges
inline const Name followActive{"followActive"};
// Operations every enemy has under these names (called by the enemy itself, or by name).
inline const Name putarArah{"putarArah"};
inline const Name cek_jarak_hero{"cek_jarak_hero"};
inline const Name resetMusuh{"resetMusuh"};
inline const Name heroKena{"heroKena"};  // the contact damage's after-hit step
// To the HUD.
inline const Name update_skor{"update_skor"};
inline const Name update_hero_life{"update_hero_life"};
inline const Name update_coins_square{"update_coins_square"};
inline const Name update_coins_circle{"update_coins_circle"};
inline const Name update_darah{"update_darah"};
inline const Name update_darah_boss{"update_darah_boss"};  // the boss's hit points, shown
inline const Name hide_darah_boss{"hide_darah_boss"};
inline const Name save_coins_and_skor_get{"save_coins_and_skor_get"};
inline const Name save_squarecoins_lifehero{"save_squarecoins_lifehero"};
inline const Name update_fire{"update_fire"};
// To the sound manager: music.
inline const Name play_music{"play_music"};
inline const Name stop_music{"stop_music"};
inline const Name music_boss{"music_boss"};
// To the sound manager: the sound cues.
inline const Name sfx_jump{"sfx_jump"};
inline const Name sfx_sliding{"sfx_sliding"};
inline const Name sfx_fire{"sfx_fire"};
inline const Name sfx_fire_empty{"sfx_fire_empty"};
inline const Name sfx_swim{"sfx_swim"};
inline const Name sfx_swimUp{"sfx_swimUp"};
inline const Name sfx_kenaMusuh{"sfx_kenaMusuh"};
inline const Name sfx_voiceKenaMusuh{"sfx_voiceKenaMusuh"};
inline const Name sfx_masukPintu{"sfx_masukPintu"};
inline const Name sfx_heroMati{"sfx_heroMati"};
inline const Name sfx_coinsGet{"sfx_coinsGet"};
inline const Name sfx_coinsBigGet{"sfx_coinsBigGet"};
inline const Name sfx_heartGet{"sfx_heartGet"};
inline const Name sfx_diamondGet{"sfx_diamondGet"};
inline const Name sfx_lifeGet{"sfx_lifeGet"};
inline const Name sfx_musuhKenaInjak{"sfx_musuhKenaInjak"};
inline const Name sfx_musuhKenaSeruduk{"sfx_musuhKenaSeruduk"};
inline const Name sfx_musuhKenaTembok{"sfx_musuhKenaTembok"};
inline const Name sfx_springPer{"sfx_springPer"};
inline const Name sfx_starFinish{"sfx_starFinish"};
inline const Name sfx_cipratanAir{"sfx_cipratanAir"};
inline const Name sfx_bossLedakan{"sfx_bossLedakan"};
inline const Name sfx_smokeBomb{"sfx_smokeBomb"};
inline const Name sfx_ledakkanMeteor{"sfx_ledakkanMeteor"};
// Ads.
inline const Name tampil_interstitial_ads{"tampil_interstitial_ads"};
inline const Name tampil_rewarded_ads{"tampil_rewarded_ads"};
inline const Name destroy_banner{"destroy_banner"};
inline const Name LoadBanner{"LoadBanner"};
// Level finish and bounds.
inline const Name naikkin_star_finish{"naikkin_star_finish"};
inline const Name turunin_star_finish{"turunin_star_finish"};
inline const Name sound_victory{"sound_victory"};
inline const Name change_target_cam{"change_target_cam"};
inline const Name update_batas{"update_batas"};
inline const Name place_scroll_bounds{"place_scroll_bounds"};
inline const Name updatePosBatasAtas{"updatePosBatasAtas"};
// Platforms and traps.
inline const Name platform_zigzag_jalan{"platform_zigzag_jalan"};
inline const Name ForceRemoveHero{"ForceRemoveHero"};
inline const Name rantai_hancur{"rantai_hancur"};
// The traps' own animation events.
inline const Name colider_active{"colider_active"};
inline const Name colider_nonactive{"colider_nonactive"};
inline const Name start_bounce{"start_bounce"};
// Fire, meteors and effects: the calls of their own animations, and the fire bar's reload.
inline const Name destroy_delay{"destroy_delay"};
inline const Name destroyme{"destroyme"};
inline const Name force_reload{"force_reload"};
inline const Name hapus_explode_fire{"hapus_explode_fire"};
inline const Name oni_meledak{"oni_meledak"};

// On-screen buttons of the HUD, bound to the hero.
inline const Name btnJumpJoystick_down{"btnJumpJoystick_down"};
inline const Name btnJumpJoystick_up{"btnJumpJoystick_up"};
inline const Name btnFireJoystick_down{"btnFireJoystick_down"};
inline const Name btnFireJoystick_up{"btnFireJoystick_up"};

// Delayed calls.
inline const Name tampil_scene_gameover{"tampil_scene_gameover"};
inline const Name back_to_worldmap{"back_to_worldmap"};
inline const Name tampil_worldmap{"tampil_worldmap"};
inline const Name sound_victory_delay{"sound_victory_delay"};
inline const Name reset_posisi{"reset_posisi"};
inline const Name change_gerak_stat{"change_gerak_stat"};
inline const Name balik{"balik"};
inline const Name musuh_mati{"musuh_mati"};
inline const Name musuh_aft_kena{"musuh_aft_kena"};
inline const Name invisible_enemy{"invisible_enemy"};
inline const Name normal_aft_hit{"normal_aft_hit"};
inline const Name reset_alpha{"reset_alpha"};
inline const Name nonaktifkebal{"nonaktifkebal"};
inline const Name muncul_senjata{"muncul_senjata"};
inline const Name ledakkanBoss{"ledakkanBoss"};
inline const Name selesai_gerakkan1{"selesai_gerakkan1"};
inline const Name hujan_bola_api2{"hujan_bola_api2"};
inline const Name selesai_transisi{"selesai_transisi"};
inline const Name close_info{"close_info"};
inline const Name close_popup_rate{"close_popup_rate"};

// Tween completions.
inline const Name selesai_level{"selesai_level"};
inline const Name selesai_judul_muncul{"selesai_judul_muncul"};
}  // namespace msg

// Menus and world maps: the children their behaviours look up, and their buttons and calls.
namespace obj {
inline constexpr const char* opt_world = "opt_world";  // + world 1..5
inline constexpr const char* labelWorld = "labelWorld";
inline constexpr const char* starCoinsNeed = "starCoinsNeed";
inline constexpr const char* lblStarCoinsNeed = "lblStarCoinsNeed";
inline constexpr const char* gemNeed = "gemNeed";
inline constexpr const char* lblGemNeed = "lblGemNeed";
inline constexpr const char* bgInfo = "bgInfo";
inline constexpr const char* txtInfo = "txtInfo";
inline constexpr const char* imgJudul = "imgJudul";
inline constexpr const char* btnPlay = "btnPlay";
inline constexpr const char* btnCredits = "btnCredits";
inline constexpr const char* btnSound = "btnSound";
inline constexpr const char* btnStar = "btnStar";
inline constexpr const char* txtLoding = "txtLoding";
}  // namespace obj

namespace msg {
// World select.
inline const Name btn_world1{"btn_world1"};
inline const Name btn_world2{"btn_world2"};
inline const Name btn_world3{"btn_world3"};
inline const Name btn_world4{"btn_world4"};
inline const Name btn_world5{"btn_world5"};
inline const Name back_to_mainmenu{"back_to_mainmenu"};
inline const Name cek_items{"cek_items"};
inline const Name show_info{"show_info"};
inline const Name open_locked_world{"open_locked_world"};
inline const Name reset_world_temp{"reset_world_temp"};
// World map.
inline const Name set_hero_points{"set_hero_points"};
inline const Name btnGo_clicked{"btnGo_clicked"};
inline const Name btnRateYes_clicked{"btnRateYes_clicked"};
inline const Name btnRateNo_clicked{"btnRateNo_clicked"};
inline const Name reset_level_active{"reset_level_active"};    // map hero test aid
inline const Name hapus_selesai_level{"hapus_selesai_level"};  // level point test aid
inline const Name isi_selesai_level2{"isi_selesai_level2"};    // level point test aid
// Main menu.
inline const Name btnPlay_clicked{"btnPlay_clicked"};
inline const Name btnCredits_clicked{"btnCredits_clicked"};
inline const Name btnSound_clicked{"btnSound_clicked"};
inline const Name btnRate_clicked{"btnRate_clicked"};
inline const Name cek_stat_sound{"cek_stat_sound"};
}  // namespace msg

// Ads: the continue dialog's buttons, the test screen's buttons and the placements' own calls.
namespace msg {
inline const Name btnWatchAds{"btnWatchAds"};
inline const Name btnNo{"btnNo"};
inline const Name RequestInterstitial{"RequestInterstitial"};
inline const Name show_interstitial{"show_interstitial"};
inline const Name RequestBanner{"RequestBanner"};
inline const Name RequestRewardedAd{"RequestRewardedAd"};
inline const Name InitializeAds{"InitializeAds"};
inline const Name LoadAd{"LoadAd"};
inline const Name ShowAd{"ShowAd"};
}  // namespace msg

}  // namespace starhop::frame
