/*
 * Registers Sc_test_physics_probe through the reflection macro, with an empty body.
 */
#include "physics_fixture.h"
#include "platform/reflection.h"

namespace starhop::test {

STARHOP_REGISTER(Sc_test_physics_probe) {}

}  // namespace starhop::test
