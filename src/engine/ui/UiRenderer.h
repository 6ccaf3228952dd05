#pragma once
/// UiRenderer: hands a UiMesh to the renderer's quad batch in the overlay pass. UI textures (sprites,
/// glyph pages) become batch textures on first use, are updated when their version changes, and are
/// freed once the texture they mirror is gone.
#include <memory>
#include <vector>

#include "engine/ui/UiMesh.h"

namespace bv {

class UiBatch;

class UiRenderer {
public:
    void Draw(const UiMesh& mesh, UiBatch& batch);

private:
    int Texture(UiBatch& batch, const UiTexture& t);

    std::vector<std::shared_ptr<UiTextureGpu>> textures_;
};

}  // namespace bv
