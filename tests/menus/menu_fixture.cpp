/*
 * Registers the test ad carrier so that destroy_banner messages reach its counter.
 */
#include "menus/menu_fixture.h"

#include "platform/reflection.h"

namespace starhop::test {

STARHOP_REGISTER(Sc_menus_test_ads) {
    r.method(frame::msg::destroy_banner, &Sc_menus_test_ads::destroy_banner);
}

}  // namespace starhop::test
