/*
 * On its first frame it renames its object, so that code matching objects by name recognises it.
 */
#include "level/Sc_batu_hancur.h"

#include "frame/vocabulary.h"
#include "platform/reflection.h"

namespace starhop::level {

void Sc_batu_hancur::on_first_frame() {
    object().set_name(starhop::frame::obj::batu_hancur);
}

}  // namespace starhop::level

using starhop::level::Sc_batu_hancur;

STARHOP_BEHAVIOUR(Sc_batu_hancur);
