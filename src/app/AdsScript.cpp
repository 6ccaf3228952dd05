/*
 * Reads a small line-based scenario, sets up the sandbox networks from it and plays its shows
 * against the kit. Load and Parse turn the text into network lines and time-sorted show lines,
 * stopping at the first bad line. StartAdsScript applies the network lines at once, hooks a
 * printer to the end of requests and hands the engine a runner. On frame begin the runner asks for
 * the shows that are due, counts those still open and can quit the run after the last one. The two
 * tables below drive both the parsing and the printed names.
 */
#include "app/AdsScript.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "ads/BaseMobileAdsSDKManager.h"
#include "ads/KitText.h"
#include "engine/base/Application.h"
#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/scene/Fields.h"

namespace Brawlvane {
namespace {

using Ads::SupportedAdTypes;
namespace Sb = Sandbox;

// The networks by the names the kit logs them with.
struct NetworkName {
    // Scripts must match this exactly, case included; the ADS lines print the same word.
    const char* name;
    Ads::AdvertiserType type;
    Sb::Network network;
};
// Joins the kit's network type to the sandbox's own. A type without a row prints as "none" and
// never counts as personalised.
constexpr NetworkName kNetworks[] = {{"Admob", Ads::AdvertiserType::Admob, Sb::Network::MobileAds},
                                     {"Facebook", Ads::AdvertiserType::Facebook, Sb::Network::Audience},
                                     {"Ironsource", Ads::AdvertiserType::Ironsource, Sb::Network::Ironsource},
                                     {"Unity", Ads::AdvertiserType::Unity, Sb::Network::UnityAds},
                                     {"Vungle", Ads::AdvertiserType::Vungle, Sb::Network::Vungle}};

// What each behaviour does to a network's script; "fill" starts it over as a network that behaves.
struct Behaviour {
    const char* name;
    // Decides the length of a network line: five words with a number, four without.
    bool takesSeconds;
    void (*apply)(Sb::Script&, float seconds);
};
// Apart from "fill", a row touches only its own fields, so lines for the same network and format
// add up: "nofill" followed by "load-delay 2" leaves both in force.
constexpr Behaviour kBehaviours[] = {
    {"fill", false, [](Sb::Script& s, float) { s = Sb::Script{}; }},
    {"nofill", false, [](Sb::Script& s, float) { s.fill = false; }},
    {"reward-after-close", false,
     [](Sb::Script& s, float) {
         s.rewardAfterClose = true;
         s.lateReward = {1, 1.0f};
     }},
    {"no-close", false, [](Sb::Script& s, float) { s.noClose = true; }},
    {"show-fails", false, [](Sb::Script& s, float) { s.failShow = true; }},
    {"load-delay", true, [](Sb::Script& s, float seconds) { s.loadDelay.seconds = seconds; }},
};

// The pointer refers to the constant table, so it stays valid for the whole run; null means the
// name is unknown.
const Behaviour* FindBehaviour(const std::string& name) {
    for (const auto& b : kBehaviours)
        if (name == b.name) return &b;
    return nullptr;
}

bool ParseFormat(const std::string& word, SupportedAdTypes& format) {
    if (word == "interstitial")
        format = SupportedAdTypes::Interstitial;
    else if (word == "rewarded")
        format = SupportedAdTypes::Rewarded;
    else
        return false;
    return true;
}

bool ParseSeconds(const std::string& word, float& seconds) {
    std::istringstream in(word);
    in >> seconds;
    // Reaching the end of the word is required, so "1.5" passes but "1.5s" does not. The value
    // must be at least 0 and below 1000000. The output may be overwritten even on failure, so
    // callers drop the line then.
    return in && in.eof() && seconds >= 0.0f && seconds < 1e6f;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Why a line does not parse, or "" when it does.
std::string ParseLine(const std::vector<std::string>& w, AdsScript& out) {
    // The caller must pass at least one word, as w[0] is read unchecked. A line is added to the
    // output only after all its words have passed.
    SupportedAdTypes format{};
    if (w[0] == "network") {
        if (w.size() < 4) return "expected: network <Name|all> <interstitial|rewarded> <behaviour>";
        AdsScript::NetworkLine line;
        if (w[1] == "all") {
            // "all" becomes one line holding the five networks, not five lines.
            for (const auto& n : kNetworks) line.networks.push_back(n.network);
        } else {
            auto it = std::find_if(std::begin(kNetworks), std::end(kNetworks),
                                   [&](const NetworkName& n) { return w[1] == n.name; });
            if (it == std::end(kNetworks))
                return "unknown network \"" + w[1] + "\" (Admob, Facebook, Ironsource, Unity, Vungle or all)";
            line.networks.push_back(it->network);
        }
        if (!ParseFormat(w[2], format)) return "unknown format \"" + w[2] + "\" (interstitial or rewarded)";
        line.format = format == SupportedAdTypes::Rewarded ? Sb::Format::Rewarded : Sb::Format::Interstitial;
        const Behaviour* b = FindBehaviour(w[3]);
        if (!b)
            return "unknown behaviour \"" + w[3] +
                   "\" (fill, nofill, reward-after-close, no-close, show-fails, load-delay <seconds>)";
        // "network Unity rewarded load-delay 2.5" has five words and passes; "network Unity
        // rewarded nofill 3" also has five, but nofill takes no number, so it is refused.
        if (w.size() != (b->takesSeconds ? 5u : 4u))
            return b->takesSeconds ? "load-delay takes one number of seconds" : "too many words";
        if (b->takesSeconds && !ParseSeconds(w[4], line.seconds)) return "bad seconds \"" + w[4] + "\"";
        line.behaviour = b->name;
        out.networks.push_back(std::move(line));
        return "";
    }
    // Takes lines such as "3.5 show rewarded", with the time in front.
    if (w.size() == 3 && w[1] == "show") {
        AdsScript::ShowLine line;
        if (!ParseSeconds(w[0], line.at)) return "bad seconds \"" + w[0] + "\"";
        if (!ParseFormat(w[2], line.format))
            return "unknown format \"" + w[2] + "\" (interstitial or rewarded)";
        out.shows.push_back(line);
        return "";
    }
    return "expected \"network ...\" or \"<seconds> show <interstitial|rewarded>\"";
}

const char* FormatName(SupportedAdTypes f) {
    return f == SupportedAdTypes::Rewarded ? "rewarded" : "interstitial";
}

const char* NetworkOf(Ads::AdvertiserType type) {
    for (const auto& n : kNetworks)
        if (n.type == type) return n.name;
    return "none";
}

// What the network served: decided by its sandbox when the ad filled.
bool Personalised(const Ads::AdRequestEnd& end) {
    // The sandbox remembers only the last show, so for a request that showed nothing the value
    // would describe an earlier one.
    if (end.outcome != Ads::ShowOutcome::Shown && end.outcome != Ads::ShowOutcome::TimedOut) return false;
    for (const auto& n : kNetworks)
        if (n.type == end.network)
            return Sb::SandboxAds::Get()
                .stats(n.network, end.format == SupportedAdTypes::Rewarded ? Sb::Format::Rewarded
                                                                           : Sb::Format::Interstitial)
                .lastShowPersonalised;
    return false;
}

// Plays the show list against the engine's unscaled clock, so slowing or pausing game time does
// not move the shows.
class AdsScriptRunner : public bv::EngineSystem {
public:
    AdsScriptRunner(AdsScript script, bool quitWhenDone) : script_(std::move(script)), quit_(quitWhenDone) {}

    void OnFrameBegin() override {
        // The list is sorted, so only its front needs testing, and several shows due in one frame
        // go out in order. The small margin absorbs rounding: a show at 0.5 is already due at
        // 0.49995.
        while (next_ < script_.shows.size() && script_.shows[next_].at <= bv::Time::unscaledTime + 1e-4f)
            Ask(script_.shows[next_++].format);
        if (quit_ && next_ == script_.shows.size() && open_ == 0) {
            // A moment more, so anything a network still sends after the last end is seen to change nothing.
            if (doneAt_ < 0.0f) doneAt_ = bv::Time::unscaledTime;
            if (bv::Time::unscaledTime - doneAt_ >= 1.0f) bv::Application::Quit();
        }
    }

private:
    void Ask(SupportedAdTypes format) {
        // Counted before the kit is asked, because a refused show may call back before the call
        // returns. The callbacks hold this object, so it must outlive the open requests.
        ++open_;
        auto* kit = Ads::BaseMobileAdsSDKManager::Instance();
        if (format == SupportedAdTypes::Rewarded)
            kit->ActionReward([this](bool, bool) { --open_; });
        else
            kit->ActionInter([this](bool) { --open_; });
    }

    AdsScript script_;
    bool quit_;
    std::size_t next_ = 0;
    int open_ = 0;
    // Negative means that the end has not been reached yet.
    float doneAt_ = -1.0f;
};

}  // namespace

bool AdsScript::Parse(const std::string& text, const std::string& path, AdsScript& out, std::string& error) {
    // Starts from empty, so an earlier result does not mix in; after a failure the lines read
    // before the bad one remain.
    out = {};
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        const std::size_t hash = line.find('#');
        // Everything from the hash on is a comment. Without a hash, find gives npos and substr
        // keeps the whole line.
        const std::vector<std::string> words = Words(line.substr(0, hash));
        if (words.empty()) continue;
        const std::string why = ParseLine(words, out);
        if (!why.empty()) {
            // Builds a message such as: ads.txt:3: bad seconds "x".
            error = path;
            error += ":" + std::to_string(lineNo) + ": ";
            error += why;
            return false;
        }
    }
    // The runner relies on time order; the stable sort keeps shows with equal times in the order
    // of the file.
    std::stable_sort(out.shows.begin(), out.shows.end(),
                     [](const ShowLine& a, const ShowLine& b) { return a.at < b.at; });
    return true;
}

bool AdsScript::Load(const std::string& path, AdsScript& out, std::string& error) {
    // Binary mode leaves line ends as they are; a carriage return counts as white space and
    // vanishes when the words are split.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, out, error);
}

void StartAdsScript(bv::Engine& engine, const AdsScript& script, bool quitWhenDone) {
    Sb::SandboxAds& sandbox = Sb::SandboxAds::Get();
    // Applied in file order, which lets a later line override an earlier one. The lookup is not
    // tested for null, so a script built by hand must use behaviour names from the table.
    for (const auto& line : script.networks)
        for (Sb::Network n : line.networks)
            FindBehaviour(line.behaviour)->apply(sandbox.script(n, line.format), line.seconds);
    Ads::BaseMobileAdsSDKManager::Instance()->OnRequestEnd([](const Ads::AdRequestEnd& e) {
        std::printf("ADS request=%d format=%s network=%s outcome=%s reward=%d closes=%d personalised=%d\n",
                    e.request, FormatName(e.format), NetworkOf(e.network), bv::EnumName(e.outcome),
                    e.reward ? 1 : 0, e.closes, Personalised(e) ? 1 : 0);
        // Output to a pipe or file is buffered in blocks; flushing lets a reader see the line as
        // soon as the request ends.
        std::fflush(stdout);
    });
    engine.AddSystem(std::make_unique<AdsScriptRunner>(script, quitWhenDone));
}

}  // namespace Brawlvane
