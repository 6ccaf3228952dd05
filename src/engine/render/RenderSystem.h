#pragma once
/// RenderSystem: the forward renderer. Draws the main camera's view in the Render stage whenever a GL
/// context is current (a window exists). A headless engine never touches SDL or GL: nothing is drawn
/// and nothing fails.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/UiBatch.h"

namespace bv {

/// What an overlay pass (the UI) gets: the drawable size in pixels and the quad batch to draw with
/// (flushed after the pass). Depth test is off and alpha blending on when it is called; the pass may
/// change GL state, the renderer resets it next frame.
struct OverlayContext {
    int width = 0;
    int height = 0;
    UiBatch* batch = nullptr;
};

/// Counts of the last drawn frame (all zero while nothing renders).
struct RenderStats {
    int meshes = 0;     ///< drawn
    int meshDraws = 0;  ///< draw calls the meshes took (parts of one look share a call)
    int culled = 0;     ///< outside the camera's view
    int shadows = 0;    ///< blob shadows drawn (those that may show in the view)
    int billboards = 0;
    int overlays = 0;  ///< overlay passes called
    int uiQuads = 0;   ///< quads the overlay passes drew
    int uiDraws = 0;   ///< draw calls those quads took
};

class RenderSystem : public EngineSystem {
public:
    using OverlayPass = std::function<void(const OverlayContext&)>;

    RenderSystem();
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// The running engine's renderer, or null.
    static RenderSystem* Current();
    /// The running engine's renderer, added when missing (call between frames or from behaviours).
    static RenderSystem& Ensure();

    void OnRender() override;

    /// Queues a camera-facing soft disc for this frame (particles, sparks, dust). Dropped when no
    /// renderer draws (headless), so callers never need to check.
    static void DrawBillboard(const Vector3& position, float size, const Color& color);

    /// Adds a pass drawn after the 3D scene, in ascending order (then in the order added). Returns an
    /// id for RemoveOverlayPass.
    int AddOverlayPass(OverlayPass pass, int order = 0);
    void RemoveOverlayPass(int id);

    /// Drawable size in pixels; 0 means "ask the current window each frame".
    void SetViewportSize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    /// Share of the drawable size the 3D scene is drawn at (0.25 to 1), then stretched to fit; the
    /// overlays stay at full size. Eases a weak GPU's fill work.
    void SetRenderScale(float scale);
    float renderScale() const { return renderScale_; }

    /// Whether GL resources exist (a context was current at some Render stage).
    bool graphicsReady() const;
    /// Frees GL resources now, while the context is still current (before the window closes).
    void ReleaseGraphics();
    const RenderStats& stats() const { return stats_; }
    /// The overlay quad batch and its textures (textures may be made at any time, headless too).
    UiBatch& ui() { return ui_; }

private:
    struct Gpu;
    struct Billboard {
        Vector3 position;
        float size;
        Color color;
    };
    struct Overlay {
        int id;
        int order;
        OverlayPass pass;
    };

    bool EnsureGraphics();
    void DrawScene(int width, int height);
    void RunOverlays();

    std::unique_ptr<Gpu> gpu_;
    bool graphicsFailed_ = false;
    int width_ = 0;
    int height_ = 0;
    bool fixedSize_ = false;
    float renderScale_ = 1.0f;
    std::vector<Billboard> billboards_;
    std::vector<Overlay> overlays_;
    int nextOverlayId_ = 1;
    RenderStats stats_;
    UiBatch ui_;
};

}  // namespace bv
