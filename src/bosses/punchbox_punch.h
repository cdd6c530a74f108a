// The punch box's punch ("gerakkan1"), a piece of Sc_boss_punchbox: every attack frame, once 50
// frames have passed since its last punch, it puts its fist 2.5 ahead and starts the punch (and its
// sound) once. The punch animation switches the fist's box on ("enabled_handcollider_boss") and
// ends the attack ("selesai_atk_gerakan1"). Until the 50 frames are up it stands and waits.
#pragma once

namespace starhop::bosses {

class Sc_boss_punchbox;

void punchbox_punch(Sc_boss_punchbox& b);
// "selesai_atk_gerakan1".
void punchbox_punch_done(Sc_boss_punchbox& b);

}  // namespace starhop::bosses
