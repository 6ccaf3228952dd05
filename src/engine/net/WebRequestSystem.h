#pragma once
/// WebRequestSystem: drives every running WebRequest from the frame's input stage.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

typedef void CURLM;

namespace bv {

class WebRequest;

/// Owns the curl multi handle. Added to the engine on the first request; transfers advance without
/// blocking in OnFrameBegin and finished ones complete there, on the main thread.
class WebRequestSystem : public EngineSystem {
public:
    WebRequestSystem();
    ~WebRequestSystem() override;
    WebRequestSystem(const WebRequestSystem&) = delete;
    WebRequestSystem& operator=(const WebRequestSystem&) = delete;

    /// The engine's system, created on first use.
    static WebRequestSystem& Get(Engine& engine);

    void OnFrameBegin() override;
    /// Number of transfers still running.
    int activeCount() const { return static_cast<int>(active_.size()); }

private:
    friend class WebRequest;
    void Start(const std::shared_ptr<WebRequest>& request);
    void Remove(WebRequest& request);

    CURLM* multi_ = nullptr;
    std::vector<std::shared_ptr<WebRequest>> active_;
};

}  // namespace bv
