#include "app/Session.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ads/AdsTest.h"
#include "ads/CheckUpdate.h"
#include "ads/ConsentPanel.h"
#include "app/AdsScript.h"
#include "app/Autoplay.h"
#include "app/ContentErrorScreen.h"
#include "app/ExitStatus.h"
#include "app/LevelWatch.h"
#include "app/Recording.h"
#include "app/Replay.h"
#include "app/RunReport.h"
#include "app/Window.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/io/AssetFiles.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/CacheUtils.h"
#include "menu/SavedProgress.h"
#include "platform/AppInfo.h"
#include "platform/Certificates.h"
#include "platform/SafeArea.h"
#include "ui/StoreNotices.h"

namespace Brawlvane {
namespace {

/// Frames of a run that names no --frames.
constexpr int kDefaultRunFrames = 600;
/// Where the error screen leads back to.
constexpr const char* kMenuScene = "SelectCharachter";

void AddSystems(bv::Engine& engine, const AppOptions& o, const bv::InputScript* replay, bool headless) {
    bv::InputSystem::Ensure();
    bv::AudioSystem::Options ao;
    // Headless runs are for tests, bots and benchmarks, capture runs for pictures: neither opens a sound
    // device.
    ao.output =
        headless || !o.screenshot.empty() ? bv::AudioSystem::Output::Null : bv::AudioSystem::Output::Device;
    ao.mute = o.mute;
    engine.AddSystem(std::make_unique<bv::AudioSystem>(ao));
    if (replay) bv::InputSystem::Current()->PlayScript(*replay);
}

void FinishRecording(RecordingWriter* recorder) {
    std::string error;
    if (recorder && !recorder->Finish(bv::Time::frameCount, error)) bv::Log::Error("--record: {}", error);
}

/// Reads the replay and lets its header set the run's scene, seed and length.
bool LoadReplay(AppOptions& o, bv::InputScript& script) {
    std::string error;
    if (!bv::InputScript::Load(o.replay, script, error) || !ApplyRecordingHeader(script, o, error)) {
        bv::Log::Error("--replay: {}", error);
        return false;
    }
    return true;
}

/// The phone trusts the bundle's certificate authorities (it has no store curl reads); the desktop does
/// when asked. False when the desktop asked and the assets hold none.
bool TrustCertificates(const AppOptions& o) {
    const bool phone = AppInfo::BuildPlatformCode() == AppInfo::kAndroid;
    if (!o.bundledCerts && !phone) return true;
    std::string error;
    if (Certificates::TrustBundled(error)) return true;
    bv::Log::Error("{}{}", phone ? "https will fail: " : "--bundled-certs: ", error);
    return phone;
}

/// --safe-area: fixed insets that leave some of the window.
bool FixSafeArea(const AppOptions& o) {
    if (o.safeArea.empty()) return true;
    bv::Insets in;
    std::string error;
    if (!SafeArea::Parse(o.safeArea, in, error)) {
        bv::Log::Error("--safe-area: {}", error);
        return false;
    }
    if (in.left + in.right >= static_cast<float>(o.width) ||
        in.top + in.bottom >= static_cast<float>(o.height)) {
        bv::Log::Error("--safe-area: {} leaves nothing of a {}x{} screen", o.safeArea, o.width, o.height);
        return false;
    }
    SafeArea::SetFixed(in);
    return true;
}

/// Everything the launch reads before the store and the engine: the console, the assets, the project, the
/// platform, a replay's header, the ads script. False (and the reason logged) ends the run as bad input.
bool PrepareRun(AppOptions& o, bv::InputScript& replay, AdsScript& adsScript) {
    using namespace bv;
    if (o.verbose) Log::SetConsoleVerbose(true);
    if (o.quiet) Log::SetConsoleQuiet(true);
    std::string error;
    if (!o.assets.empty()) {
        // A folder, or the packed bundle as the phone carries it.
        if (!AssetFiles::Mount(o.assets, error)) {
            Log::Error("--assets: {}", error);
            return false;
        }
        Resources::SetAssetRoot(o.assets);
    }
    if (!ProjectSettings::Load(Resources::AssetRoot(), error)) {
        Log::Error("project settings: {}", error);
        return false;
    }
    if (!TrustCertificates(o) || !FixSafeArea(o)) return false;
    if (!o.platform.empty() && !AppInfo::SetPlatform(o.platform)) {
        Log::Error("--platform: unknown platform \"{}\"", o.platform);
        return false;
    }
    if (!o.replay.empty() && !LoadReplay(o, replay)) return false;
    if (!o.configUrl.empty()) Ads::CheckUpdate::SetConfigUrlOverride(o.configUrl);
    if (!o.adsScript.empty() && !AdsScript::Load(o.adsScript, adsScript, error)) {
        Log::Error("--ads-script: {}", error);
        return false;
    }
    return true;
}

/// The window the run asks for; a run that cannot have one goes on headless, unless it is for a picture.
/// False ends the run as bad input.
bool OpenWindowIfAsked(const AppOptions& o, std::unique_ptr<GameWindow>& window, bool& headless) {
    headless = o.headless;
    if (o.headless && !o.screenshot.empty()) {
        bv::Log::Error("--screenshot needs a rendered frame; headless runs draw nothing (drop --headless)");
        return false;
    }
    if (headless) return true;
    std::string error;
    window = OpenGameWindow(o, error);
    if (window) return true;
    if (!o.screenshot.empty()) {
        bv::Log::Error("--screenshot: {}", error);
        return false;
    }
    bv::Log::Warning("{}; running headless", error);
    headless = true;
    return true;
}

/// A template or settings file that breaks mid-run ends it the way a broken scene ends a launch. So does
/// an archive entry that fails its checksum, whatever read it (a font, a sound, a picture).
const std::string& ContentFault() {
    return !bv::Resources::ContentError().empty() ? bv::Resources::ContentError()
                                                  : bv::AssetFiles::DamagedEntry();
}

/// Frames until the run ends: in the window (a player's window shows broken content and the way back,
/// automated windows end on it), for the bot, or for the run's length. Returns the status; metContentError
/// tells whether the window showed broken content.
int RunFrames(bv::Engine& engine, GameWindow* window, const AppOptions& o, AutoplayBot* bot,
              bool& metContentError) {
    const auto broken = [] { return !ContentFault().empty(); };
    const auto stop = [&broken] { return bv::Application::quitRequested() || broken(); };
    int status = Code(ExitStatus::Done);
    if (window) {
        // Nobody can see or close a window on a private display: such a run has a length.
        AppOptions wo = o;
        if (wo.frames <= 0 && window->display && window->display->ownsServer()) wo.frames = kDefaultRunFrames;
        const bool interactive = !bot && o.screenshot.empty() && wo.frames <= 0;
        std::string shown;
        status = RunWindowed(engine, *window, wo, [&] {
            if (!interactive || !broken()) {
                shown.clear();
                return stop() || (bot && bot->finished());
            }
            if (shown != ContentFault()) {
                shown = ContentFault();
                metContentError = true;
                bv::Log::Error("content error: {}", shown);
                if (!ContentErrorScreen::Show(shown, kMenuScene, !bv::Resources::ContentError().empty()))
                    return true;
            }
            return bv::Application::quitRequested();
        });
        if (bot && !bot->finished()) bot->GiveUp();
    } else if (bot) {
        RunAutoplay(engine, *bot, o.frames > 0 ? o.frames : kAutoplayFrameCap, stop);
    } else {
        // An ads script without --frames runs until its last show has ended.
        const int frames =
            o.frames > 0 ? o.frames : (o.adsScript.empty() ? kDefaultRunFrames : kAutoplayFrameCap);
        for (int i = 0; i < frames && !stop(); ++i) engine.Frame();
    }
    return status;
}

/// The run in its engine: the launch scene, the kit, the bot or the referee of a replay, the frames, and
/// the reports at the end.
int PlayRun(bv::Engine& engine, const AppOptions& o, GameWindow* window, const AdsScript& adsScript) {
    using namespace bv;
    std::string error;
    RecordingWriter* recorder = nullptr;
    SavedProgress::AtLaunch();  // the store's defaults and progress, whatever scene comes first
    if (!o.record.empty() && !(recorder = RecordingWriter::Start(engine, o, error))) {
        Log::Error("--record: {}", error);
        return Code(ExitStatus::BadInput);
    }
    if (!SceneManager::LoadSceneNow(o.scene, error)) {
        Log::Error("{}", error);
        return Code(ExitStatus::BadInput);
    }
    Ads::AdsTest::AtLaunch();  // the ads kit's start-up joins the launch scene
    if (!o.adsScript.empty()) StartAdsScript(engine, adsScript, o.frames <= 0);
    // The consent screen asks a player; a bot, a replay or a capture has nobody to answer it.
    Ads::ConsentPanel::askAtFirstLaunch = window && !o.autoplay && o.replay.empty() && o.screenshot.empty();
    StoreNotices::AtLaunch();
    BotStyle style = BotStyle::Expert;
    ParseBotStyle(o.botStyle, style);  // the command line took only known names
    AutoplayBot* bot = o.autoplay ? AddAutoplayBot(engine, o.seed, o.levels,
                                                   static_cast<float>(o.botReaction) / 1000.0f, style)
                                  : nullptr;
    // A replayed run is refereed as the bot's runs are, so it prints the same SUMMARY lines.
    LevelWatch* watch =
        !bot && !o.replay.empty() ? engine.AddSystem(std::make_unique<LevelWatch>()) : nullptr;
    bool metContentError = false;
    int status = RunFrames(engine, window, o, bot, metContentError);
    if (watch) watch->CloseOpenAttempt();
    const bool broken = !ContentFault().empty();
    if (broken && !metContentError) Log::Error("content error, the run ends: {}", ContentFault());
    if (broken || metContentError) status = Code(ExitStatus::BadInput);
    PrintRunReport(engine);
    Ads::AdsTest::AtRunEnd();
    FinishRecording(recorder);
    if (bot) status = FinishAutoplay(*bot, status);
    if (watch && o.replayOfBot) watch->PrintCampaign(CountStoryLevels());
    return status;
}

}  // namespace

int RunSession(const AppOptions& options) {
    using namespace bv;
    // A reader that closes the pipe early (`| grep -m1 SUMMARY`) ends what it reads, not the run.
    std::signal(SIGPIPE, SIG_IGN);
    AppOptions o = options;
    InputScript replay;
    AdsScript adsScript;
    if (!PrepareRun(o, replay, adsScript)) return Code(ExitStatus::BadInput);
    const std::string prefsPath = o.prefs.empty() ? Prefs::DefaultPath() : o.prefs;
    Prefs::SetLateOpenMerge(&CacheUtils::MergeLateOpen);
    if (!Prefs::Open(prefsPath) && !Prefs::Warning().empty())
        Log::Warning("running without saving for now: {}", Prefs::Warning());

    std::unique_ptr<GameWindow> window;
    bool headless = true;
    if (!OpenWindowIfAsked(o, window, headless)) {
        Prefs::Close();
        return Code(ExitStatus::BadInput);
    }
    int status = Code(ExitStatus::Done);
    Application::ResetQuit();
    {
        Engine::Options eo;
        eo.headless = headless;
        eo.seed = o.seed;
        Engine engine(eo);
        Time::fixedDeltaTime = ProjectSettings::fixedTimestep;
        AddSystems(engine, o, o.replay.empty() ? nullptr : &replay, headless);
        status = PlayRun(engine, o, window.get(), adsScript);
    }
    Prefs::Close();
    return status;
}

}  // namespace Brawlvane
