// A camera with a narrowest shape keeps that shape's width on narrower views and its height on wider ones.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "EngineTest.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace {

struct ViewShape {
    const char* name;
    float width, height;
    float narrowest;  ///< the camera's narrowestAspect
    /// Where the side edge of a 16:9 view lands: '<' inside the screen, '=' on its side, '>' beyond.
    char side;
    /// Where the top edge at fieldOfView lands, the same way.
    char top;
};

void ExpectLands(char where, float fromCentre) {
    if (where == '=') {
        EXPECT_NEAR(fromCentre, 1.0f, 1e-3f);
    } else if (where == '<') {
        EXPECT_LT(fromCentre, 0.99f);
    } else {
        EXPECT_GT(fromCentre, 1.01f);
    }
}

void PrintTo(const ViewShape& s, std::ostream* os) { *os << s.name; }

class CameraShapeTest : public bvtest::EngineTest, public ::testing::WithParamInterface<ViewShape> {};

TEST_P(CameraShapeTest, KeepsTheWidthOnNarrowViewsAndTheHeightOnWideOnes) {
    const ViewShape& s = GetParam();
    auto* cam = bv::SceneObject::Create("Eye")->AddComponent<bv::Camera>();
    cam->fieldOfView = 50.0f;
    cam->narrowestAspect = s.narrowest;
    cam->aspect = s.width / s.height;

    // Points 10 m ahead on the edges of a 16:9 view with a 50 degree vertical field.
    const float halfHeight = 10.0f * std::tan(25.0f * bv::Mathf::Deg2Rad);
    const float halfWidth = halfHeight * 16.0f / 9.0f;
    const bv::Vector3 side = cam->WorldToScreenPoint({halfWidth, 0.0f, 10.0f}, s.width, s.height);
    const bv::Vector3 top = cam->WorldToScreenPoint({0.0f, halfHeight, 10.0f}, s.width, s.height);
    const float sideFromCentre = std::fabs(side.x - s.width * 0.5f) / (s.width * 0.5f);
    const float topFromCentre = (top.y - s.height * 0.5f) / (s.height * 0.5f);

    ExpectLands(s.side, sideFromCentre);
    ExpectLands(s.top, topFromCentre);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CameraShapeTest,
                         ::testing::Values(ViewShape{"Wide16x9", 1280, 720, 16.0f / 9.0f, '=', '='},
                                           ViewShape{"UprightKeepsWidth", 720, 1280, 16.0f / 9.0f, '=', '<'},
                                           ViewShape{"SquareKeepsWidth", 800, 800, 16.0f / 9.0f, '=', '<'},
                                           ViewShape{"WiderKeepsHeight", 2340, 1080, 16.0f / 9.0f, '<', '='},
                                           ViewShape{"UprightWithoutShape", 720, 1280, 0.0f, '>', '='}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
