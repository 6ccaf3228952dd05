/*
 * Writes the settings of a run into a recording's header and takes them back out for a replay.
 * StampRecording and ApplyRecordingHeader must agree on the header names and number formats, since
 * one reads what the other wrote. ContentVersion serves both: its hash is stored when recording
 * and computed again when replaying, to tell whether the content has changed.
 */
#include "app/Replay.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/input/InputScript.h"
#include "engine/io/AssetFiles.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace Brawlvane {

namespace {

void Hash(std::uint32_t& h, const std::string& path) {
    std::string bytes, error;
    bv::AssetFiles::Read(path, bytes, error);               // a missing file hashes as empty
    for (unsigned char c : bytes) h = (h ^ c) * 16777619u;  // FNV-1a
}

// Accepts a string only if the whole of it is a number in range: "12" passes, while "12x", " 12"
// and the empty string fail.
template <typename T>
bool ParseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::string ContentVersion(const std::string& scene) {
    // One running hash goes through both files, starting from FNV-1a's offset basis. Changing the
    // start value, the files or their order gives other versions, and existing recordings would
    // then warn about their content.
    std::uint32_t h = 2166136261u;
    Hash(h, bv::Resources::AssetRoot() + "/project.json");
    Hash(h, bv::SceneManager::ScenePath(scene));
    return fmt::format("{:08x}", h);
}

void StampRecording(bv::InputScript& script, const AppOptions& o, std::optional<int> frames) {
    script.SetHeader("scene", o.scene);
    script.SetHeader("seed", std::to_string(o.seed));
    script.SetHeader("content", ContentVersion(o.scene));
    if (frames) script.SetHeader("frames", std::to_string(*frames));
    // Written for bot runs only. The replay takes the mere presence of "autoplay" as the sign of a
    // bot, so a level count of 0 still counts.
    if (o.autoplay) {
        script.SetHeader("autoplay", std::to_string(o.levels));
        script.SetHeader("reaction", std::to_string(o.botReaction));
        script.SetHeader("style", o.botStyle);
    }
}

// Options are overwritten one by one as the checks pass, so after a false return some may already
// hold the recording's values. A flag that repeats the recorded value is accepted.
bool ApplyRecordingHeader(const bv::InputScript& script, AppOptions& o, std::string& error) {
    auto contradicts = [&](const char* flag, const std::string& given, const std::string& recorded) {
        error = fmt::format("--{} {} contradicts the recording, which was made with {} {}; drop the flag",
                            flag, given, flag, recorded);
        return false;
    };
    if (const std::string* scene = script.Header("scene")) {
        if (o.sceneGiven && o.scene != *scene) return contradicts("scene", o.scene, *scene);
        o.scene = *scene;
    }
    if (const std::string* seed = script.Header("seed")) {
        unsigned value = 0;
        if (!ParseNumber(*seed, value)) {
            error = fmt::format("the recording's seed \"{}\" is not a number", *seed);
            return false;
        }
        if (o.seedGiven && o.seed != value) return contradicts("seed", std::to_string(o.seed), *seed);
        o.seed = value;
    }
    if (const std::string* frames = script.Header("frames")) {
        int value = 0;
        // The sign needs its own check, because "-5" parses as a valid int.
        if (!ParseNumber(*frames, value) || value < 0) {
            error = fmt::format("the recording's length \"{}\" is not a frame count", *frames);
            return false;
        }
        if (o.framesGiven && o.frames != value)
            return contradicts("frames", std::to_string(o.frames), *frames);
        o.frames = value;
    } else if (script.Header("scene") && !o.framesGiven && !script.empty()) {
        int last = 0;
        for (const bv::InputScriptEvent& e : script.events()) last = std::max(last, e.frame);
        // Frames count from 0, so a last input on frame 99 needs a run of 100 frames.
        o.frames = last + 1;
        bv::Log::Warning(
            "the recording has no length (its run was cut short); it plays to its last input, "
            "frame {}",
            o.frames);
    }
    o.replayOfBot = script.Header("autoplay") != nullptr;
    // The bot does not play a replay, its recorded presses do; a flag that names another bot than the
    // one recorded would be describing some other run.
    if (const std::string* reaction = script.Header("reaction")) {
        int value = 0;
        if (!ParseNumber(*reaction, value) || value < 0) {
            error =
                fmt::format("the recording's bot reaction \"{}\" is not a number of milliseconds", *reaction);
            return false;
        }
        if (o.botReactionGiven && o.botReaction != value)
            return contradicts("bot-reaction", std::to_string(o.botReaction), *reaction);
        o.botReaction = value;
    }
    if (const std::string* style = script.Header("style")) {
        if (o.botStyleGiven && o.botStyle != *style) return contradicts("bot-style", o.botStyle, *style);
        o.botStyle = *style;
    }
    // Comes after the scene was taken over, as the hash must cover the recorded scene and not the
    // default one. A mismatch only warns and the replay goes ahead.
    if (const std::string* content = script.Header("content")) {
        const std::string here = ContentVersion(o.scene);
        if (*content != here)
            bv::Log::Warning("the recording was made on content {}, this build has {}: the run may differ",
                             *content, here);
    }
    return true;
}

}  // namespace Brawlvane
