/*
 * Shows the hero's shots as a row of slot pictures and runs the reload bar. The first frame looks
 * up the child objects and reveals a full magazine; after that update_fire repaints the slots for
 * a given count, and a count of 0 starts a reload. While statReload is set, each update adds to
 * fill_, and a full bar goes back through update_fire with the magazine size read afresh from the
 * store.
 */
#include "hero/Sc_bar_fire.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "platform/reflection.h"
#include "platform/store.h"
#include "platform/ui/ui.h"

namespace starhop::hero {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace obj = starhop::frame::obj;

namespace {
// Indexes into optFire, so the order of its sprites matters.
constexpr size_t kEmptyLook = 0;
constexpr size_t kLoadedLook = 1;

ObjRef child_ref(const GameObject& parent, const std::string& name) {
    GameObject* c = parent.find_child(name);
    return c ? c->ref() : ObjRef();
}

void set_active(ObjRef o, bool on) {
    if (GameObject* g = o.get()) g->set_active(on);
}

// Numbers in the debug log as short as they read: 0.25, 1.
std::string number_text(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

int Sc_bar_fire::magazine_size() const {
    return store().get_int(vocab::key::jumlah_max_fire);
}

GameObject* Sc_bar_fire::slot(int n) const {
    // Slots count from 1; null beyond either limit lets the loops run past the real slots without
    // effect.
    if (n < 1 || n > kSlots || n > maxFireCanHave) return nullptr;
    return slots_[static_cast<size_t>(n - 1)].get();
}

void Sc_bar_fire::on_first_frame() {
    for (int n = 1; n <= kSlots; ++n)
        slots_[static_cast<size_t>(n - 1)] = child_ref(object(), obj::optFire + std::to_string(n));
    frame_ = child_ref(object(), obj::bar_bingkai);
    bar_ = child_ref(object(), obj::barloading);
    label_ = child_ref(object(), obj::txtReload);

    // 1.
    vocab::first_run_fire_bar(store());
    // Read after the first-run write, which fills in a missing key.
    jmlMaxFire = magazine_size();
    // 2.
    fill_ = 0;
    show_reload_bar(false);
    // 3. Only the magazine's slots show; the others stay hidden whatever their look.
    for (int n = 1; n <= maxFireCanHave; ++n)
        set_slot_shown(n, false);
    log("jmlMaxFire:" + std::to_string(jmlMaxFire));
    for (int n = 1; n <= jmlMaxFire; ++n) {
        set_slot_shown(n, true);
        set_slot_sprite(n, true);
    }
}

void Sc_bar_fire::update_fire(int n) {
    // Despite its name, jmlMaxFire holds the shots left, which force_reload compares with the
    // magazine size.
    jmlMaxFire = n;
    for (int s = 1; s <= maxFireCanHave; ++s)
        set_slot_sprite(s, false);
    for (int s = 1; s <= n; ++s)
        set_slot_sprite(s, true);
    if (n == 0) start_reload();
}

void Sc_bar_fire::force_reload() {
    // A call during a reload is ignored, as restarting would throw away the progress made.
    if (jmlMaxFire < magazine_size() && !statReload) start_reload();
}

void Sc_bar_fire::start_reload() {
    // Zeroed before the bar is shown, because show_reload_bar also draws the fill.
    fill_ = 0;
    statReload = true;
    show_reload_bar(true);
}

void Sc_bar_fire::on_update() {
    if (!statReload) return;
    // With speedReload 0.25 the bar is full once the dt values add up to 4.
    fill_ += speedReload * dt();
    log("Reloading:" + number_text(fill_));
    show_fill();
    if (fill_ >= 1) {
        statReload = false;
        update_fire(magazine_size());
        show_reload_bar(false);
    }
}

void Sc_bar_fire::show_reload_bar(bool shown) {
    set_active(frame_, shown);
    set_active(bar_, shown);
    set_active(label_, shown);
    show_fill();
}

void Sc_bar_fire::show_fill() {
    if (GameObject* b = bar_.get()) {
        // The last step can overshoot, so 1.02 is drawn as 1.
        if (Image* img = b->get_component<Image>()) img->fill_amount = std::min(fill_, 1.0f);
    }
}

void Sc_bar_fire::set_slot_shown(int n, bool shown) {
    if (GameObject* s = slot(n)) s->set_active(shown);
}

void Sc_bar_fire::set_slot_sprite(int n, bool loaded) {
    size_t look = loaded ? kLoadedLook : kEmptyLook;
    if (look >= optFire.size()) return;
    if (GameObject* s = slot(n)) {
        if (Image* img = s->get_component<Image>()) img->sprite = optFire[look];
    }
}

}  // namespace starhop::hero

using starhop::hero::Sc_bar_fire;

// The method names match those in frame::msg; rename both together.
STARHOP_BEHAVIOUR(Sc_bar_fire,
                  fields(optFire, jmlMaxFire, maxFireCanHave, statReload, speedReload, delayFire),
                  methods(update_fire, force_reload));
