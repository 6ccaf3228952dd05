#pragma once
/// `--record FILE` as the run goes: the header is written at once and each frame's input as it happens,
/// flushed, so a run that is killed or crashes still leaves a recording that replays to where it stopped.
#include <cstdio>
#include <string>

#include "app/Options.h"
#include "engine/core/Engine.h"

namespace Brawlvane {

class RecordingWriter : public bv::EngineSystem {
public:
    /// Starts recording into options.record: null, with the reason in error, when the file cannot be made.
    static RecordingWriter* Start(bv::Engine& engine, const AppOptions& options, std::string& error);
    ~RecordingWriter() override;

    void OnCleanup() override { WriteNew(); }
    /// The finished run: the whole recording with its length replaces the streamed file in one rename.
    bool Finish(int frames, std::string& error);

private:
    explicit RecordingWriter(const AppOptions& options) : options_(options) {}
    void WriteNew();

    AppOptions options_;
    std::FILE* file_ = nullptr;
    size_t written_ = 0;
    bool failed_ = false;
};

}  // namespace Brawlvane
