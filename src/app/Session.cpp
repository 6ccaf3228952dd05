#include "app/Session.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace Brawlvane {

int RunSession(const AppOptions& o) {
    using namespace bv;
    if (o.quiet) Log::SetConsoleQuiet(true);
    if (!o.assets.empty()) Resources::SetAssetRoot(o.assets);

    std::string error;
    if (!ProjectSettings::Load(Resources::AssetRoot(), error)) {
        Log::Error("project settings: {}", error);
        return 2;
    }
    const std::string prefsPath = o.prefs.empty() ? Prefs::DefaultPath() : o.prefs;
    if (!Prefs::Open(prefsPath)) Log::Warning("running with default preferences (the store at {} did not open)", prefsPath);

    bool headless = o.headless;
    if (!headless) {
        // The window and renderer are not part of this build yet: run the same game headless.
        Log::Warning("no window support in this build; running headless");
        headless = true;
    }

    int status = 0;
    {
        Engine::Options eo;
        eo.headless = headless;
        eo.seed = o.seed;
        Engine engine(eo);
        Time::fixedDeltaTime = ProjectSettings::fixedTimestep;

        if (!SceneManager::LoadSceneNow(o.scene, error)) {
            Log::Error("{}", error);
            status = 2;
        } else {
            const int frames = o.frames > 0 ? o.frames : 600;
            engine.Run(frames);
            std::printf("RUN scene=%s frames=%d time=%.2f objects=%zu\n", SceneManager::GetActiveSceneName().c_str(),
                        Time::frameCount, static_cast<double>(Time::time), engine.activeScene().objects().size());
        }
    }
    Prefs::Close();
    return status;
}

}  // namespace Brawlvane
