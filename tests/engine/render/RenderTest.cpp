// The renderer headless (draws nothing, touches no graphics) and in a real window on a private virtual
// display: lit meshes, culling, blob shadows, billboards and overlay quads checked pixel by pixel; the
// game's own --screenshot of the test level on a machine without a display.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "EngineTest.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/net/ImageDecode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Screenshot.h"
#include "engine/render/VirtualDisplay.h"
#include "engine/scene/Resources.h"

namespace {

using bv::Color;
using bv::PrimitiveType;
using bv::Vector2;
using bv::Vector3;

struct Rgb {
    int r, g, b;
};

Rgb Pixel(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

int Difference(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

bv::SceneObject* Object(const char* name, Vector3 position, const char* tag = nullptr) {
    bv::SceneObject* o = bv::SceneObject::Create(name);
    o->transform()->SetPosition(position);
    if (tag) o->SetTag(tag);
    return o;
}

bv::MeshRenderer* Mesh(const char* name, PrimitiveType mesh, Vector3 position, Vector3 scale, Color color) {
    bv::SceneObject* o = Object(name, position);
    o->transform()->SetLocalScale(scale);
    auto* r = o->AddComponent<bv::MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
    return r;
}

TEST(Camera, MainCameraIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    struct Case {
        const char* what;
        bool tagged, active, enabled;
        bool found;
    };
    const Case cases[] = {
        {"tagged, active, enabled", true, true, true, true},
        {"untagged", false, true, true, false},
        {"tagged but inactive", true, false, true, false},
        {"tagged but disabled", true, true, false, false},
    };
    for (const Case& c : cases) {
        bv::Engine engine;
        bv::SceneObject* o = Object("Cam", {}, c.tagged ? "MainCamera" : nullptr);
        auto* cam = o->AddComponent<bv::Camera>();
        cam->SetEnabled(c.enabled);
        o->SetActive(c.active);
        EXPECT_EQ(bv::Camera::main(), c.found ? cam : nullptr) << c.what;
        // A later qualifying camera stands in for one that does not qualify, never for one that does.
        auto* second = Object("Second", {}, "MainCamera")->AddComponent<bv::Camera>();
        EXPECT_EQ(bv::Camera::main(), c.found ? cam : second) << c.what;
    }
}

class RenderHeadlessTest : public bvtest::EngineTest {};

TEST_F(RenderHeadlessTest, DrawsNothingCallsNoOverlayAndStartsNoVideo) {
    const bool videoBefore = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    auto* render = engine->AddSystem(std::make_unique<bv::RenderSystem>());
    Object("Main Camera", {0, 1, -5}, "MainCamera")->AddComponent<bv::Camera>();
    Mesh("Box", PrimitiveType::Cube, {}, Vector3::one(), Color::red())->castShadow = true;
    int overlayCalls = 0;
    render->AddOverlayPass([&](const bv::OverlayContext& ctx) {
        ++overlayCalls;
        ctx.batch->DrawQuad({0, 0}, {10, 10}, Color::white());
    });
    // Textures for the overlay can be made before any window exists (fonts load headless too).
    const std::uint8_t px[4] = {1, 2, 3, 4};
    const int texture = render->ui().CreateTexture(1, 1, px);
    EXPECT_GT(texture, 0);
    EXPECT_EQ(render->ui().TextureSize(texture), Vector2(1, 1));
    // Pictures from the asset folder load once per path; a missing one is 0.
    const std::string root = ::testing::TempDir() + "bv_ui_assets_" + std::to_string(getpid());
    std::filesystem::create_directories(root + "/sprites");
    bv::FrameImage png{3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 200)};
    std::string error;
    ASSERT_TRUE(bv::WritePng(root + "/sprites/Coin.png", png, error)) << error;
    bv::Resources::SetAssetRoot(root);
    const int coin = render->ui().LoadTexture("sprites/Coin.png");
    EXPECT_EQ(render->ui().TextureSize(coin), Vector2(3, 2));
    EXPECT_EQ(render->ui().LoadTexture("sprites/Coin.png"), coin);
    EXPECT_EQ(render->ui().LoadTexture("sprites/Missing.png"), 0);
    std::filesystem::remove_all(root);

    for (int i = 0; i < 3; ++i) {
        bv::RenderSystem::DrawBillboard({0, 1, 0}, 0.5f, Color::yellow());
        Frames(1);
    }
    EXPECT_FALSE(render->graphicsReady());
    EXPECT_EQ(overlayCalls, 0);
    const bv::RenderStats& s = render->stats();
    EXPECT_EQ(s.meshes + s.culled + s.shadows + s.billboards + s.overlays + s.uiQuads, 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO) != 0, videoBefore);
    EXPECT_FALSE(bv::SaveScreenshot(::testing::TempDir() + "headless.png", error));
    EXPECT_FALSE(error.empty());
}

/// A real window on a private display (Xvfb when the machine has none) and a windowed engine.
class RenderWindowTest : public bvtest::EngineTest {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    void SetUp() override {
        EngineTest::SetUp();
        // Other tests of this process may have pinned SDL to its invisible driver.
        if (const char* d = std::getenv("SDL_VIDEODRIVER")) savedDriver = d;
        unsetenv("SDL_VIDEODRIVER");
        std::string error;
        display = bv::VirtualDisplay::Ensure(error, kWidth, kHeight);
        ASSERT_TRUE(display) << error;
        bv::WindowSettings ws;
        ws.width = kWidth;
        ws.height = kHeight;
        ws.vsync = false;
        ws.resizable = false;
        window = bv::RenderWindow::Open(ws, error);
        ASSERT_TRUE(window) << error;
        engine.reset();
        bv::Engine::Options eo;
        eo.headless = false;
        engine = std::make_unique<bv::Engine>(eo);
        render = engine->AddSystem(std::make_unique<bv::RenderSystem>());
    }
    void TearDown() override {
        EngineTest::TearDown();  // the renderer frees its GL objects while the context is current
        window.reset();
        display.reset();
        if (!savedDriver.empty()) setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
    }
    bv::FrameImage Capture() {
        bv::FrameImage image;
        std::string error;
        EXPECT_TRUE(bv::CaptureFrame(render->width(), render->height(), image, error)) << error;
        return image;
    }
    Rgb At(const bv::FrameImage& image, int x, int y) { return Pixel(image.rgba, image.width, x, y); }

    std::string savedDriver;
    std::unique_ptr<bv::VirtualDisplay> display;
    std::unique_ptr<bv::RenderWindow> window;
    bv::RenderSystem* render = nullptr;
};

/// Queues a billboard every frame, as a particle system does.
struct Sparkle : bv::Behaviour {
    void Update() override { bv::RenderSystem::DrawBillboard(transform()->position(), 0.8f, Color(1, 1, 0)); }
};

TEST_F(RenderWindowTest, DrawsLitMeshesShadowsBillboardsAndOverlayQuadsWhereTheyBelong) {
    // The camera looks along +Z from 6 units away; +X is on the screen's right.
    auto* cam = Object("Main Camera", {0, 1, -6}, "MainCamera")->AddComponent<bv::Camera>();
    cam->backgroundColor = Color(0.1f, 0.2f, 0.9f);
    bv::SceneObject* sun = Object("Sun", {});
    sun->transform()->SetRotation(bv::Quaternion::Euler(30, 0, 0));  // along +Z, tilted down
    sun->AddComponent<bv::Light>()->color = Color::white();
    auto* floor = Mesh("Floor", PrimitiveType::Cube, {0, -0.5f, 0}, {10, 1, 10}, Color(0.1f, 0.8f, 0.1f));
    floor->gameObject()->AddComponent<bv::BoxCollider>();
    Mesh("Box", PrimitiveType::Cube, {0, 1, 0}, Vector3::one(), Color::red())->castShadow = true;
    Mesh("Behind", PrimitiveType::Sphere, {0, 1, -20}, Vector3::one(), Color::white());
    Mesh("FarRight", PrimitiveType::Capsule, {100, 1, 0}, Vector3::one(), Color::white());
    Object("Spark", {1.5f, 1, 0})->AddComponent<Sparkle>();

    // A 2x2 picture: red, green on the top row; blue, white below.
    const std::uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const int picture = render->ui().CreateTexture(2, 2, pixels, false);
    bv::OverlayContext seen;
    render->AddOverlayPass([&](const bv::OverlayContext& ctx) {
        seen = ctx;
        ctx.batch->DrawQuad({0, 0}, {40, 30}, Color::white(), picture);
        // Clipped to the top-right corner: only that part shows.
        ctx.batch->SetClip({300, 160}, {320, 180});
        ctx.batch->DrawQuad({280, 140}, {320, 180}, Color::magenta());
        ctx.batch->ClearClip();
    });

    engine->Frame();
    engine->Frame();
    ASSERT_TRUE(render->graphicsReady());
    const bv::FrameImage image = Capture();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    EXPECT_EQ(seen.width, kWidth);
    EXPECT_EQ(seen.height, kHeight);

    const bv::RenderStats& s = render->stats();
    EXPECT_EQ(s.meshes, 2);
    EXPECT_EQ(s.culled, 2);
    EXPECT_EQ(s.shadows, 1);
    EXPECT_EQ(s.billboards, 1);
    EXPECT_EQ(s.overlays, 1);
    EXPECT_EQ(s.uiQuads, 2);

    struct Expect {
        const char* what;
        int x, y;  // image pixels, rows from the top
        Rgb want;
        int tolerance;
    };
    const Expect expects[] = {
        {"sky is the clear colour", 160, 4, {26, 51, 230}, 6},
        {"box faces the light: red", 160, 90, {255, 0, 0}, 90},
        {"floor below the box: green", 160, 170, {25, 204, 25}, 140},
        {"billboard right of the box: yellow", 199, 90, {255, 255, 0}, 90},
        {"picture's top-left texel", 10, 157, {255, 0, 0}, 6},
        {"picture's top-right texel", 30, 157, {0, 255, 0}, 6},
        {"picture's bottom-left texel", 10, 172, {0, 0, 255}, 6},
        {"picture's bottom-right texel", 30, 172, {255, 255, 255}, 6},
        {"inside the clip", 310, 10, {255, 0, 255}, 6},
    };
    for (const Expect& e : expects) {
        const Rgb got = At(image, e.x, e.y);
        EXPECT_LE(Difference(got, e.want), e.tolerance)
            << e.what << ": got " << got.r << "," << got.g << "," << got.b;
    }
    EXPECT_GT(Difference(At(image, 290, 30), {255, 0, 255}), 100) << "outside the clip";
    // Lit, not flat: the box's front (facing the light) is brighter than what ambient alone gives.
    EXPECT_GT(At(image, 160, 90).r, 200);
}

TEST_F(RenderWindowTest, TexturedAndPlainMeshesAndEveryBlobShadowShowInTheirPlaces) {
    auto* cam = Object("Main Camera", {0, 1, -6}, "MainCamera")->AddComponent<bv::Camera>();
    cam->backgroundColor = Color::black();
    bv::SceneObject* sun = Object("Sun", {});
    sun->transform()->SetRotation(bv::Quaternion::Euler(30, 0, 0));
    sun->AddComponent<bv::Light>()->color = Color::white();
    auto* floor = Mesh("Floor", PrimitiveType::Cube, {0, -0.5f, 0}, {10, 1, 10}, Color(0.1f, 0.8f, 0.1f));
    floor->gameObject()->AddComponent<bv::BoxCollider>();
    // A blue picture on a white box; the red box and the floor share the untextured path.
    const std::string root = ::testing::TempDir() + "bv_mesh_assets_" + std::to_string(getpid());
    std::filesystem::create_directories(root + "/sprites");
    bv::FrameImage blue{2, 2, {}};
    for (int i = 0; i < 4; ++i) blue.rgba.insert(blue.rgba.end(), {0, 0, 255, 255});
    std::string error;
    ASSERT_TRUE(bv::WritePng(root + "/sprites/Blue.png", blue, error)) << error;
    bv::Resources::SetAssetRoot(root);
    bv::Material picture;
    picture.texture = "sprites/Blue.png";
    auto* textured = Mesh("Textured", PrimitiveType::Cube, {-1.8f, 1, 0}, Vector3::one(), Color::white());
    textured->material = &picture;
    textured->castShadow = true;
    Mesh("Plain", PrimitiveType::Cube, {1.8f, 1, 0}, Vector3::one(), Color::red())->castShadow = true;
    Object("Blob", {0, 0.5f, -1})->AddComponent<bv::BlobShadow>()->radius = 0.4f;
    // Above the view, its blob on the floor in it; far off to the side, nothing of it shows.
    Mesh("High", PrimitiveType::Cube, {0, 6.0f, 0.5f}, Vector3::one(), Color::white())->castShadow = true;
    Mesh("Far", PrimitiveType::Cube, {100, 1, 0}, Vector3::one(), Color::white())->castShadow = true;
    // Drawn after the blobs, from the same frame's instance upload.
    Mesh("Glass", PrimitiveType::Cube, {0, 2.2f, 0}, Vector3::one(), Color(1, 1, 1, 0.5f));

    engine->Frame();
    engine->Frame();
    ASSERT_TRUE(render->graphicsReady());
    const bv::FrameImage image = Capture();
    std::filesystem::remove_all(root);
    const bv::RenderStats& s = render->stats();
    EXPECT_EQ(s.meshes, 4);
    EXPECT_EQ(s.meshDraws, 3) << "the two plain opaque cubes share a call";
    EXPECT_EQ(s.culled, 2);
    EXPECT_EQ(s.shadows, 4) << "the three below the boxes and the blob, and the one from above the view";

    const auto at = [&](Vector3 world) {
        const Vector3 p = cam->WorldToScreenPoint(world, kWidth, kHeight);
        return At(image, static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y));
    };
    const Rgb texturedFace = at({-1.8f, 1, -0.5f});
    EXPECT_GT(texturedFace.b, 150);
    EXPECT_LT(texturedFace.r + texturedFace.g, 60);
    const Rgb plainFace = at({1.8f, 1, -0.5f});
    EXPECT_GT(plainFace.r, 150);
    EXPECT_LT(plainFace.g + plainFace.b, 60);
    const Rgb glass = at({0, 2.2f, -0.5f});
    EXPECT_TRUE(glass.r > 60 && glass.r < 220 && std::abs(glass.r - glass.b) < 30)
        << "half-clear white over black: " << glass.r << "," << glass.g << "," << glass.b;
    // Each blob darkens the floor right below its caster; the floor between them keeps its colour.
    const Rgb open = at({-0.9f, 0, -0.5f});
    for (const float x : {-1.8f, 0.0f, 1.8f}) {
        const Rgb shade = at({x, 0, x == 0.0f ? -1.0f : -0.25f});
        EXPECT_GT(open.g - shade.g, 20)
            << "no shadow under x = " << x << ": " << shade.g << " against " << open.g;
    }
}

TEST_F(RenderWindowTest, OverlayPicturesShareADrawWithoutBleedingIntoEachOther) {
    Object("Main Camera", {0, 1, -6}, "MainCamera")->AddComponent<bv::Camera>()->backgroundColor =
        Color::black();
    const auto solid = [](int w, int h, std::array<std::uint8_t, 4> rgba) {
        std::vector<std::uint8_t> px;
        for (int i = 0; i < w * h; ++i) px.insert(px.end(), rgba.begin(), rgba.end());
        return px;
    };
    // Made one after the other, so they lie side by side in the atlas.
    const int red = render->ui().CreateTexture(8, 8, solid(8, 8, {255, 0, 0, 255}).data());
    const int green = render->ui().CreateTexture(8, 8, solid(8, 8, {0, 255, 0, 255}).data());
    render->AddOverlayPass([&](const bv::OverlayContext& ctx) {
        ctx.batch->DrawQuad({0, 0}, {80, 60}, Color::white(), red);
        ctx.batch->DrawQuad({100, 0}, {140, 40}, Color::blue());
        ctx.batch->DrawQuad({160, 0}, {240, 60}, Color::white(), green);
        // Past the picture's right edge: clamps to the edge as on a texture of its own.
        ctx.batch->DrawQuad({260, 0}, {300, 40}, Color::white(), red, {0, 0}, {3, 1});
    });
    const auto expectColours = [&](const char* step, Rgb first) {
        const bv::FrameImage image = Capture();
        const auto near = [&](int x, int y, Rgb want) {
            const Rgb got = At(image, x, kHeight - 1 - y);
            EXPECT_LE(Difference(got, want), 6)
                << step << " at " << x << "," << y << ": " << got.r << "," << got.g << "," << got.b;
        };
        for (const int x : {0, 40, 79}) near(x, 30, first);
        near(120, 20, {0, 0, 255});
        for (const int x : {160, 200, 239}) near(x, 30, {0, 255, 0});
        for (const int x : {261, 299}) near(x, 20, first);
    };
    engine->Frame();
    expectColours("first frame", {255, 0, 0});
    EXPECT_EQ(render->stats().uiQuads, 4);
    EXPECT_EQ(render->stats().uiDraws, 2) << "three quads from the atlas, the clamped one on its own";

    // New pixels of the same size replace the old in place; a new size moves the picture.
    ASSERT_TRUE(render->ui().UpdateTexture(red, 8, 8, solid(8, 8, {255, 255, 0, 255}).data()));
    engine->Frame();
    expectColours("same size", {255, 255, 0});
    ASSERT_TRUE(render->ui().UpdateTexture(red, 16, 4, solid(16, 4, {255, 0, 255, 255}).data()));
    engine->Frame();
    expectColours("new size", {255, 0, 255});
}

TEST(Screenshot, TheGameWritesAPictureOfTheTestLevelOnAMachineWithoutADisplay) {
    const std::string png = ::testing::TempDir() + "bv_testlevel_" + std::to_string(getpid()) + ".png";
    std::filesystem::remove(png);
    // Two seconds in: the level's fade from black is over.
    const std::string command =
        std::string("env -u DISPLAY -u SDL_VIDEODRIVER ") + BV_BRAWLVANE_EXE +
        " --quiet --prefs :memory: --scene TestLevel --frames 120 --width 640 --height 360"
        " --screenshot " +
        png + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    std::array<char, 4096> buf{};
    while (std::size_t n = fread(buf.data(), 1, buf.size(), pipe)) output.append(buf.data(), n);
    const int raw = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << output;

    std::ifstream in(png, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bv::WebImage image;
    std::string error;
    ASSERT_TRUE(bv::DecodeImage(bytes, bv::ImageLimits{}, image, error)) << error << "\n" << output;
    std::filesystem::remove(png);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 360);
    auto at = [&](float fx, float fy) {
        return Pixel(image.rgba, image.width, static_cast<int>(fx * (image.width - 1)),
                     static_cast<int>(fy * (image.height - 1)));
    };

    std::set<int> colours;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4)
        colours.insert((image.rgba[i] >> 4) << 8 | (image.rgba[i + 1] >> 4) << 4 | (image.rgba[i + 2] >> 4));
    EXPECT_GE(colours.size(), 8u) << "a picture of a level has more than a few colours";

    const Rgb sky = at(0.5f, 0.0f);
    EXPECT_GT(Difference(at(0.5f, 0.95f), sky), 60) << "the floor covers the bottom of the view";
    // The hero stands in the middle: some pixel of the centre column stands out from the backdrop
    // at the same height to the side.
    int standsOut = 0;
    for (float fy = 0.3f; fy <= 0.7f; fy += 0.01f)
        if (Difference(at(0.5f, fy), at(0.15f, fy)) > 60 && Difference(at(0.5f, fy), sky) > 60) ++standsOut;
    EXPECT_GE(standsOut, 5) << "no hero in the middle of the view";
}

}  // namespace
