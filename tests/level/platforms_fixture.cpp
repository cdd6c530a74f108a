/*
 * Registers the contact-counting probe so fixtures can create it by name.
 */
#include "level/platforms_fixture.h"

namespace starhop::test {

STARHOP_REGISTER(Sc_test_platform_probe) {}

}  // namespace starhop::test
