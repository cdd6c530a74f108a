// The punch box's jump ("gerakkan2"), a piece of Sc_boss_punchbox: every attack frame it crouches
// (the fist off) until 30 frames have passed, then takes off at powerJump and drifts towards the
// side it faces at its walking speed while in the air. Touching ground lands it; the landing
// animation's end ("mendarat_selesai_lompat") ends the attack with a camera shake.
#pragma once

namespace starhop::bosses {

class Sc_boss_punchbox;

void punchbox_jump(Sc_boss_punchbox& b);
// A solid contact began with ground: the jump is over (the landing animation plays).
void punchbox_touch_ground(Sc_boss_punchbox& b);
// "mendarat_selesai_lompat".
void punchbox_jump_landed(Sc_boss_punchbox& b);

}  // namespace starhop::bosses
