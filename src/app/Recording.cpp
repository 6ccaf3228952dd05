/*
 * Streams a run's input to the file as it happens, then swaps in a complete version at the end.
 * Start writes a header without a length, turns on the input system's recording and hands the
 * writer to the engine; OnCleanup then appends the events that are new since the last call. Finish
 * closes the stream and replaces it with a script that carries the frame count. An input system
 * must exist before Start is called.
 */
#include "app/Recording.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/Replay.h"
#include "engine/base/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

namespace Brawlvane {

RecordingWriter* RecordingWriter::Start(bv::Engine& engine, const AppOptions& options, std::string& error) {
    std::unique_ptr<RecordingWriter> writer(new RecordingWriter(options));
    writer->file_ = std::fopen(options.record.c_str(), "wb");
    if (!writer->file_) {
        error = "cannot write " + options.record + ": " + std::strerror(errno);
        return nullptr;
    }
    // Without its length yet: a recording cut short replays to its last input.
    bv::InputScript header;
    StampRecording(header, options, std::nullopt);
    const std::string text = header.ToText();
    std::fwrite(text.data(), 1, text.size(), writer->file_);
    std::fflush(writer->file_);
    bv::InputSystem::Current()->StartRecording();
    // The engine takes ownership here; the caller gets a plain pointer it must not delete.
    return engine.AddSystem(std::move(writer));
}

RecordingWriter::~RecordingWriter() {
    if (file_) std::fclose(file_);
}

// written_ counts the events already handed to the file: with 5 written and 8 recorded, events 5
// to 7 go out. After Finish file_ is null, so later calls do nothing.
void RecordingWriter::WriteNew() {
    const bv::InputSystem* input = bv::InputSystem::Current();
    if (!file_ || !input) return;
    const auto& events = input->recorded().events();
    if (written_ >= events.size()) return;
    // The recording is in time order, so the new tail is only the events not written yet.
    bv::InputScript tail;
    for (; written_ < events.size(); ++written_) tail.Add(events[written_]);
    const std::string text = tail.ToText();
    if ((std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) &&
        !failed_) {
        // Logs a failing disk once, not on every frame with input.
        failed_ = true;
        bv::Log::Error("--record: writing {} failed: {}", options_.record, std::strerror(errno));
    }
}

bool RecordingWriter::Finish(int frames, std::string& error) {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    bv::InputSystem* input = bv::InputSystem::Current();
    if (!input) return true;
    bv::InputScript script = input->StopRecording();
    StampRecording(script, options_, frames);
    // Saved beside the target first, so a failed save leaves the streamed recording as it was.
    const std::string tmp = options_.record + ".tmp";
    if (!script.Save(tmp, error)) return false;
    if (std::rename(tmp.c_str(), options_.record.c_str()) != 0) {
        error = "cannot replace " + options_.record + ": " + std::strerror(errno);
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace Brawlvane
