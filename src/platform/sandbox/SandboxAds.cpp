#include "platform/sandbox/SandboxAds.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "platform/sandbox/SandboxOverlay.h"

namespace Brawlvane::Sandbox {

SandboxAds& SandboxAds::Get() {
    bv::Engine& engine = bv::Engine::Get();
    if (auto* s = engine.GetSystem<SandboxAds>()) return *s;
    SandboxAds* s = engine.AddSystem(std::make_unique<SandboxAds>());
    // With a window the viewer ends each ad on the test-ad overlay; headless runs follow the scripts.
    if (!engine.options().headless) s->SetPresenter(SandboxOverlay::Make());
    return *s;
}

void SandboxAds::Schedule(Delay delay, std::function<void()> fn) {
    // At least one frame: a network never answers inside the call that asked it.
    const int frames = std::max(1, delay.frames);
    queue_.push_back({bv::Time::frameCount + frames, bv::Time::unscaledTime + std::max(0.0f, delay.seconds),
                      order_++, std::move(fn)});
}

void SandboxAds::OnAfterTimers() {
    if (queue_.empty()) return;
    // Events scheduled by the handlers run on a later frame, so pick the due ones first.
    std::vector<Pending> due;
    auto it = std::stable_partition(queue_.begin(), queue_.end(), [](const Pending& p) {
        return !(p.dueFrame <= bv::Time::frameCount && p.dueTime <= bv::Time::unscaledTime + 1e-6f);
    });
    due.assign(std::make_move_iterator(it), std::make_move_iterator(queue_.end()));
    queue_.erase(it, queue_.end());
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.order < b.order; });
    for (auto& p : due) p.fn();
}

void SandboxAds::Present(const Presentation& p, std::function<void(Ending)> done) {
    if (presenter_) {
        presenter_(p, std::move(done));
        return;
    }
    Schedule(p.scriptedDelay, [done = std::move(done), e = p.scriptedEnding] { done(e); });
}

void SandboxAds::Load(Network n, Format f, const std::string& id, std::function<void()> loaded,
                      std::function<void(const std::string&)> failed) {
    Stats& st = stats(n, f);
    const Script& sc = script(n, f);
    const bool fills = sc.fill && st.loads >= sc.failFirstLoads;
    ++st.loads;
    st.loadIds.push_back(id);
    if (fills) {
        st.filledPersonalised = privacy(n).Personalised();
        ++(st.filledPersonalised ? st.personalised : st.nonPersonalised);
        Schedule(sc.loadDelay, std::move(loaded));
    } else
        Schedule(sc.loadDelay, [failed = std::move(failed), msg = sc.loadError] { failed(msg); });
}

void SandboxAds::Show(Network n, Format f, const std::string& id, std::function<void()> opened,
                      std::function<void(const std::string&)> failed, std::function<void(Ending)> finished,
                      std::function<void(const PaidValue&)> paid) {
    Stats& st = stats(n, f);
    ++st.shows;
    const Script& sc = script(n, f);
    if (sc.failShow) {
        Schedule({}, [failed = std::move(failed), msg = sc.showError] { failed(msg); });
        return;
    }
    // The ad on screen is the one that filled: what it was decided to be then, it stays.
    st.lastShowPersonalised = st.filledPersonalised;
    ++(st.filledPersonalised ? st.personalisedShows : st.nonPersonalisedShows);
    Presentation p{n, f, id, sc.ending, sc.showDelay, st.filledPersonalised};
    Schedule({}, [this, p, value = sc.paid, opened = std::move(opened), finished = std::move(finished),
                  paid = std::move(paid)]() mutable {
        opened();
        if (paid) paid(value);  // the impression is counted, and paid, once the ad is on screen
        Present(p, std::move(finished));
    });
}

}  // namespace Brawlvane::Sandbox
