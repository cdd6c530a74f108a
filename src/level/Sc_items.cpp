/*
 * Registers the marker behaviour, with no fields or methods listed.
 */
#include "level/Sc_items.h"

#include "platform/reflection.h"

using starhop::level::Sc_items;

STARHOP_BEHAVIOUR(Sc_items);
