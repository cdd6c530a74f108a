/*
 * Drives the simulated ad networks from the engine's frame hook: a clock of unscaled time, a list
 * of delayed tasks and at most one full-screen ad. Networks call schedule for later answers and
 * begin_show for an ad; the ad ends through end_show, from a timer in headless runs or from a
 * button press in the window. Each frame advances the clock, runs due tasks, repairs and refreshes
 * the placeholder, and last delivers the events, so an event posted by a task reaches the game in
 * the same frame.
 */
#include "platform/ads/ad_services.h"

#include <algorithm>

#include "platform/ads/ad_placeholder.h"
#include "platform/ads/network_a.h"
#include "platform/ads/network_b.h"

namespace starhop::platform {

namespace {
constexpr double kTimeSlack = 1e-6;  // so that 15 frames of 1/60 s reach 0.25 s
}

// Leaves out untouched for unknown text; outcome() relies on this to fall back to Complete.
bool parse_ad_outcome(const std::string& text, AdOutcome& out) {
    if (text == "complete")
        out = AdOutcome::Complete;
    else if (text == "skip")
        out = AdOutcome::Skip;
    else if (text == "fail")
        out = AdOutcome::Fail;
    else if (text == "noload")
        out = AdOutcome::NoLoad;
    else if (text == "showfail")
        out = AdOutcome::ShowFail;
    else
        return false;
    return true;
}

const char* ad_outcome_name(AdOutcome o) {
    switch (o) {
        case AdOutcome::Complete:
            return "complete";
        case AdOutcome::Skip:
            return "skip";
        case AdOutcome::Fail:
            return "fail";
        case AdOutcome::NoLoad:
            return "noload";
        case AdOutcome::ShowFail:
            return "showfail";
    }
    return "complete";
}

AdServices::AdServices(Engine& engine)
    : engine_(engine),
      network_a_(std::make_unique<network_a::AdNetworkA>(*this)),
      network_b_(std::make_unique<network_b::AdNetworkB>(*this)),
      placeholder_(std::make_unique<AdPlaceholder>(engine)) {
    // Hooked in last, when the members that on_frame_start uses exist; the destructor unhooks
    // before they go.
    engine_.add_hook(this);
}

AdServices::~AdServices() {
    engine_.remove_hook(this);
}

AdOutcome AdServices::outcome() const {
    AdOutcome o = AdOutcome::Complete;
    parse_ad_outcome(engine_.app().ad_outcome(), o);
    return o;
}

bool AdServices::online() const {
    return engine_.app().network_reachable();
}

void AdServices::schedule(float delay, std::function<void()> work) {
    // A negative delay counts as 0. The sequence number keeps tasks with equal due times in the
    // order they were scheduled.
    tasks_.push_back({clock_ + std::max(0.0f, delay), next_seq_++, std::move(work)});
}

bool AdServices::begin_show(AdShow show) {
    if (show_) return false;
    show_ = std::make_unique<Showing>();
    show_->show = std::move(show);
    show_->serial = next_show_++;
    placeholder_->open(show_->show.network, show_->show.format, show_->show.unit);
    log("ads: " + show_->show.network + " shows " +
        (show_->show.format == AdFormat::Rewarded ? "rewarded " : "interstitial ") + show_->show.unit);
    if (!interactive_) {
        // Headless: the ad ends by itself as --ads says.
        uint64_t serial = show_->serial;
        // Skip alone ends early and unwatched, after 0.5 s by default; other outcomes run the full
        // length.
        bool watched = outcome() != AdOutcome::Skip;
        float length = watched ? show_length(*show_) : timings_.skip;
        schedule(length, [this, serial, watched] { end_show(serial, watched); });
    }
    update_panel();
    return true;
}

float AdServices::show_length(const Showing& s) const {
    if (interactive_) return s.show.format == AdFormat::Rewarded ? timings_.video : timings_.close_count;
    return s.show.format == AdFormat::Rewarded ? timings_.rewarded : timings_.interstitial;
}

void AdServices::panel_pressed(PanelButton button) {
    if (!show_) return;
    uint64_t serial = show_->serial;
    bool done = show_->elapsed + kTimeSlack >= show_length(*show_);
    switch (button) {
        case PanelButton::Close:
            // The close button is there only once the count or the video is over.
            if (done) schedule(0, [this, serial] { end_show(serial, true); });
            break;
        case PanelButton::Skip:
            if (!done) schedule(0, [this, serial] { end_show(serial, false); });
            break;
        case PanelButton::Ad:
            if (show_->show.clicked) schedule(0, show_->show.clicked);
            break;
    }
}

void AdServices::end_show(uint64_t serial, bool watched) {
    // Two presses before the next frame schedule two ends; the second finds no ad, or one with
    // another serial, and is dropped.
    if (!show_ || show_->serial != serial) return;
    // show_ is emptied before finished runs, so that callback already sees showing() as false and
    // may begin another ad.
    std::unique_ptr<Showing> ended = std::move(show_);
    placeholder_->close();
    log("ads: " + ended->show.network + " " + ended->show.unit + (watched ? " watched" : " skipped"));
    if (ended->show.finished) ended->show.finished(watched);
}

void AdServices::update_panel() {
    if (!show_) return;
    float length = show_length(*show_);
    float elapsed = static_cast<float>(show_->elapsed);
    bool done = elapsed + kTimeSlack >= length;
    // A length of zero counts as finished at once and avoids dividing by zero.
    float progress = length > 0 ? std::min(1.0f, elapsed / length) : 1.0f;
    bool rewarded = show_->show.format == AdFormat::Rewarded;
    // Headless ads end by themselves; their panel only counts down.
    bool can_close = interactive_ && done;
    bool can_skip = interactive_ && rewarded && !done;
    placeholder_->update(std::max(0.0f, length - elapsed), progress, can_close, can_skip);
}

void AdServices::on_frame_start() {
    clock_ += engine_.time().unscaled_dt;
    if (show_) show_->elapsed += engine_.time().unscaled_dt;

    // The networks' own work that is due, in due order; what it schedules waits for a later frame.
    std::vector<Task> due;
    // Tasks still waiting move to the front and keep their order; split marks the first due one.
    auto split = std::stable_partition(tasks_.begin(), tasks_.end(),
                                       [this](const Task& t) { return t.due > clock_ + kTimeSlack; });
    std::move(split, tasks_.end(), std::back_inserter(due));
    // The due tasks leave tasks_ before they run, since their work may call schedule and grow that
    // vector.
    tasks_.erase(split, tasks_.end());
    std::stable_sort(due.begin(), due.end(), [](const Task& a, const Task& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (Task& t : due)
        t.work();

    // After the tasks, so a lost panel is rebuilt only if its ad is still on, and before
    // update_panel, which then fills in this frame's numbers.
    placeholder_->restore();
    update_panel();
    // Then the game hears about it, on the main thread.
    events_.deliver();
}

}  // namespace starhop::platform
