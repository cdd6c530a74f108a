/*
 * Relays the stomp, the shot and two animation events from the body to its parent, each under the
 * same message name. It keeps no state, so the parent alone decides whether a message counts.
 */
#include "enemies/Sc_musuh_mallowchild.h"

#include "frame/vocabulary.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;

// The parent is looked up on each call; without one the message is dropped.
void Sc_musuh_mallowchild::pass_up(Name message) const {
    if (GameObject* parent = transform().parent()) send(parent, message);
}

void Sc_musuh_mallowchild::kena_injak() {
    pass_up(vocab::msg::kena_injak);
}

void Sc_musuh_mallowchild::mati_mental() {
    pass_up(vocab::msg::mati_mental);
}

void Sc_musuh_mallowchild::selesai_lempar() {
    pass_up(vocab::msg::selesai_lempar);
}

void Sc_musuh_mallowchild::selesai_ambil_senjata() {
    pass_up(vocab::msg::selesai_ambil_senjata);
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_musuh_mallowchild;

STARHOP_BEHAVIOUR(Sc_musuh_mallowchild,
                  methods(kena_injak, mati_mental, selesai_lempar, selesai_ambil_senjata));
