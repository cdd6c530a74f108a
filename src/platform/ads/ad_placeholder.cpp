#include "platform/ads/ad_placeholder.h"

#include <cmath>

#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/ui/ui.h"

namespace starhop::platform {

namespace {

constexpr int kPanelSortOrder = 1000;  // above every canvas of the game
constexpr int kBannerSortOrder = 900;  // above the game, below a full-screen ad
constexpr float kBannerWidth = 480;    // the standard banner (320 x 50) at one and a half times
constexpr float kBannerHeight = 75;

// These must match the method names registered for AdPlaceholderPanel at the end of the file,
// since a button finds its method by name.
const Name kClose{"close_clicked"};
const Name kSkip{"skip_clicked"};
const Name kAd{"ad_clicked"};

// Splits 0xRRGGBB into channels of 0..1: 0xffd54f gives 255, 213 and 79, so about 1.0, 0.84 and
// 0.31.
Color hex(uint32_t rgb, float a = 1) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
}

// The anchor is also the pivot, so pos is the gap between the same point of parent and child. With
// anchor {1, 1} and pos {-40, -40} the child's top right corner sits 40 units in from the parent's
// top right corner.
GameObject& element(Scene& scene, const char* name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject& o = scene.create_object(name, &parent);
    auto* r = o.add_component<UiRect>();
    r->anchor = anchor;
    r->pivot = anchor;
    r->anchored_position = pos;
    r->size = size;
    return o;
}

Text& label(GameObject& o, const std::string& text, float size, Color color) {
    auto* t = o.add_component<Text>();
    t->set_text(text);
    t->font_size = size;
    t->color = color;
    return *t;
}

// The target is the object that carries the method, not the button itself; the panel passes its
// root, where AdPlaceholderPanel sits.
Button& button(GameObject& o, GameObject& target, Name method, Color color) {
    auto* img = o.add_component<Image>();
    img->color = color;
    auto* b = o.add_component<Button>();
    b->target = target.ref();
    b->click_method = method;
    return *b;
}

// Null for a missing root, child or Text, so callers need a single check.
Text* text_of(GameObject* root, const char* path) {
    GameObject* o = root ? root->find_child(path) : nullptr;
    return o ? o->get_component<Text>() : nullptr;
}

}  // namespace

void AdPlaceholder::open(const std::string& network, AdFormat format, const std::string& unit) {
    // Removes a panel that is still up, so two never overlap and the reference to the old one is
    // not lost.
    close();
    open_ = true;
    network_ = network;
    format_ = format;
    unit_ = unit;
    seconds_left_ = 0;
    progress_ = 0;
    can_close_ = false;
    // Starting values for the first build; AdServices::begin_show sends the real ones through
    // update straight afterwards.
    can_skip_ = format == AdFormat::Rewarded;
    build_panel();
}

void AdPlaceholder::close() {
    // Cleared together with panel_: with open_ still set, restore would take the empty reference
    // for a panel lost to a scene load and build it again.
    open_ = false;
    if (GameObject* p = panel_.get()) engine_.destroy(*p, 0);
    panel_ = {};
}

// The values are stored even when no panel object exists, so a later rebuild starts from the
// latest ones.
void AdPlaceholder::update(float seconds_left, float progress, bool can_close, bool can_skip) {
    seconds_left_ = seconds_left;
    progress_ = progress;
    can_close_ = can_close;
    can_skip_ = can_skip;
    apply_panel();
}

void AdPlaceholder::build_panel() {
    Scene& scene = engine_.scene();
    GameObject& root = scene.create_object(ad_names::panel);
    auto* canvas = root.add_component<Canvas>();
    canvas->sort_order = kPanelSortOrder;
    // Keys reach the skip and close buttons once they show (skip first: it is there first);
    // Escape takes whichever is there, close before skip.
    canvas->focus.order = {ad_names::skip, ad_names::close};
    canvas->focus.back = {ad_names::close, ad_names::skip};
    // Made by name, so the panel's buttons find its methods in the class table.
    root.attach_component(ClassRegistry::instance().create("AdPlaceholderPanel"));
    Vec2 full = canvas->reference_resolution;
    bool rewarded = format_ == AdFormat::Rewarded;

    // The backdrop takes every press, so nothing of the game below can be touched.
    GameObject& back = element(scene, "ad_backdrop", root, {0.5f, 0.5f}, {0, 0}, full);
    back.add_component<Image>()->color = hex(0x101826);

    GameObject& title = element(scene, "ad_title", root, {0.5f, 1}, {0, -30}, {900, 70});
    label(title, rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT", 48, hex(0xffd54f));

    GameObject& body = element(scene, ad_names::body, root, {0.5f, 0.5f}, {0, 10}, {820, 380});
    // The ad itself answers a tap only: Enter is for getting past it.
    button(body, root, kAd, rewarded ? hex(0x2e7d32) : hex(0x1e5bb8)).focusable = false;
    GameObject& about = element(scene, "ad_about", body, {0.5f, 0.5f}, {0, 0}, {760, 320});
    label(about,
          network_ + (rewarded ? " - rewarded video" : " - interstitial") + "\n" + unit_ +
              "\n\nA placeholder: this build has no ad network.",
          30, Color::white());

    // The count shares the top right corner with the close button below; apply_panel empties the
    // text when the button appears.
    GameObject& count = element(scene, ad_names::count, root, {1, 1}, {-40, -40}, {300, 50});
    label(count, "", 26, hex(0xcfd8dc)).align = TextAlign::Right;

    GameObject& close = element(scene, ad_names::close, root, {1, 1}, {-40, -36}, {200, 64});
    button(close, root, kClose, hex(0xeceff1));
    label(element(scene, "ad_close_label", close, {0.5f, 0.5f}, {0, 0}, {200, 64}), "CLOSE  X", 28,
          hex(0x263238));

    // An interstitial has neither bar nor skip button, so apply_panel must cope with both being
    // absent.
    if (rewarded) {
        GameObject& bar = element(scene, "ad_progress_frame", root, {0.5f, 0}, {0, 90}, {820, 28});
        bar.add_component<Image>()->color = hex(0x37474f);
        GameObject& fill = element(scene, ad_names::progress, bar, {0.5f, 0.5f}, {0, 0}, {820, 28});
        auto* img = fill.add_component<Image>();
        img->color = hex(0xffd54f);
        img->fill_method = FillMethod::Horizontal;
        img->raycast_target = false;

        GameObject& skip = element(scene, ad_names::skip, root, {1, 0}, {-40, 150}, {200, 64});
        button(skip, root, kSkip, hex(0x90a4ae));
        label(element(scene, "ad_skip_label", skip, {0.5f, 0.5f}, {0, 0}, {200, 64}), "SKIP  >>", 28,
              hex(0x263238));
    }
    // Started once the whole tree is in place. panel_ has to be set before apply_panel, which
    // finds the panel through it and does nothing while it is null.
    scene.start_running(root);
    panel_ = root.ref();
    apply_panel();
}

void AdPlaceholder::apply_panel() {
    GameObject* root = panel_.get();
    if (!root) return;
    if (GameObject* c = root->find_child(ad_names::close)) c->set_active(can_close_);
    if (GameObject* s = root->find_child(ad_names::skip)) s->set_active(can_skip_);
    if (Text* t = text_of(root, ad_names::count)) {
        // Rounds up, so 2.3 s reads 3. The small subtraction absorbs float error: 2.00005 would
        // otherwise read 3 instead of 2, and exactly 0 still gives 0.
        int left = static_cast<int>(std::ceil(seconds_left_ - 1e-4f));
        if (can_close_)
            t->set_text("");
        else if (format_ == AdFormat::Rewarded)
            t->set_text("Reward in " + std::to_string(left) + " s");
        else
            t->set_text("Close in " + std::to_string(left));
    }
    // The fill is a child of the frame, so it is looked up by path from the root.
    if (GameObject* p = root->find_child(std::string("ad_progress_frame/") + ad_names::progress)) {
        if (auto* img = p->get_component<Image>()) img->fill_amount = progress_;
    }
}

void AdPlaceholder::show_banner(const std::string& key, const std::string& label_text, BannerPlace place) {
    // Creates the entry for a new key, which is also what banner_shown looks at.
    Banner& b = banners_[key];
    // A live root is part of the test: after a scene load the same label and place still lead to a
    // rebuild.
    bool same = b.root && b.label == label_text && b.place.x == place.x && b.place.y == place.y;
    if (same) return;
    if (GameObject* old = b.root.get()) engine_.destroy(*old, 0);
    // The slot on the screen reads as an ad; which one it is goes to the log.
    engine_.debug("ads: banner slot shows " + label_text);
    b.label = label_text;
    b.place = place;
    build_banner(key, b);
}

void AdPlaceholder::hide_banner(const std::string& key) {
    auto it = banners_.find(key);
    if (it == banners_.end()) return;
    if (GameObject* o = it->second.root.get()) engine_.destroy(*o, 0);
    // Erasing the entry is what keeps restore from bringing the banner back.
    banners_.erase(it);
}

// Shared by show_banner and restore; it relies on b.place being set and replaces b.root without
// destroying an older object, so callers make sure that none is left.
void AdPlaceholder::build_banner(const std::string& key, Banner& b) {
    Scene& scene = engine_.scene();
    GameObject& root = scene.create_object(ad_names::banner_prefix + key);
    root.add_component<Canvas>()->sort_order = kBannerSortOrder;
    // The place serves as anchor and pivot, which keeps the strip inside the screen: {0.5, 0}
    // rests its bottom edge on the bottom of the canvas, centred.
    Vec2 anchor{b.place.x, b.place.y};
    GameObject& bar = element(scene, "ad_banner_strip", root, anchor, {0, 0}, {kBannerWidth, kBannerHeight});
    auto* img = bar.add_component<Image>();
    img->color = hex(0xfafafa);
    // A strip the menus' own buttons may lie under: it never swallows their presses.
    img->raycast_target = false;
    GameObject& text = element(scene, "ad_banner_label", bar, {0.5f, 0.5f}, {0, 0}, {kBannerWidth - 20, 60});
    label(text, "Advertisement", 20, hex(0x37474f));
    scene.start_running(root);
    b.root = root.ref();
}

// Called at every frame start by AdServices. An empty reference beside a set open_ or a remaining
// entry means that the scene dropped the objects; when nothing was lost, this does nothing.
void AdPlaceholder::restore() {
    if (open_ && !panel_) build_panel();
    for (auto& [key, b] : banners_) {
        if (!b.root) build_banner(key, b);
    }
}

// The press is just reported. AdServices ends the ad from a scheduled task, so the panel is not
// destroyed while its own button is still calling this.
void AdPlaceholderPanel::close_clicked() {
    engine().ads().panel_pressed(AdServices::PanelButton::Close);
}

void AdPlaceholderPanel::skip_clicked() {
    engine().ads().panel_pressed(AdServices::PanelButton::Skip);
}

void AdPlaceholderPanel::ad_clicked() {
    engine().ads().panel_pressed(AdServices::PanelButton::Ad);
}

}  // namespace starhop::platform

using starhop::platform::AdPlaceholderPanel;

// Renaming a method here means changing the matching name constant at the top too.
STARHOP_BEHAVIOUR(AdPlaceholderPanel, methods(close_clicked, skip_clicked, ad_clicked));
