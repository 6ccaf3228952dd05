#pragma once
// The prize wheel: lays its pieces out around the centre with a line between each two, picks a piece by
// weight from the engine's seeded generator (a seeded run or a replay spins the same) and turns the circle so
// the pointer stops inside it. Each piece's picture and caption turn back as the circle turns, so they read
// upright wherever it stops.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "menu/wheel/WheelPiece.h"

namespace bv {
class SceneObject;
}

namespace Brawlvane {

class PickerWheel : public bv::Behaviour {
public:
    bv::Template linePrefab;
    bv::Ref<bv::SceneObject> linesParent;
    bv::Ref<bv::SceneObject> PickerWheelTransform;
    /// The part that turns.
    bv::Ref<bv::SceneObject> wheelCircle;
    bv::Template wheelPiecePrefab;
    /// Parent of the pieces; its pivot is the centre they turn about.
    bv::Ref<bv::SceneObject> wheelPiecesParent;
    int spinDuration = 8;
    float wheelSize = 1.0f;
    /// The piece of the last spin.
    WheelPiece wheelPiece;
    bv::Color colorDisable = bv::Color::black();
    /// Clockwise from the pointer.
    std::vector<WheelPiece> wheelPieces;
    std::function<void()> onSpinStartEvent;
    std::function<void(const WheelPiece&)> onSpinEndEvent;
    bv::Vector2 pieceMinSize{81.0f, 146.0f};
    bv::Vector2 pieceMaxSize{144.0f, 213.0f};
    int piecesMin = 2;
    int piecesMax = 12;
    float pieceAngle = 0.0f;
    float halfPieceAngle = 0.0f;
    float halfPieceAngleWithPaddings = 0.0f;
    double accumulatedWeight = 0.0;
    std::vector<int> nonZeroChancesIndices;

    void Fields(bv::FieldVisitor& f) override;
    void Start() override;

    /// Starts a spin unless one is running.
    void Spin();
    void OnSpinStart(std::function<void()> callback) { onSpinStartEvent = std::move(callback); }
    void OnSpinEnd(std::function<void(const WheelPiece&)> callback) { onSpinEndEvent = std::move(callback); }
    /// Marks the piece at index as won (greyed, never picked again).
    void PickItemIt(int index);
    void CalculateWeightsAndIndices();
    bool IsSpinning() const { return _isSpinning; }
    /// The piece the pointer shows now: the circle's turn read against the pieces' sectors.
    int PieceUnderPointer() const;
    /// Each piece's chance in percent, from the weights the pick uses (won pieces 0).
    std::vector<float> ChancePercents() const;
    /// Turns the circle to z degrees; the pieces' pictures and captions stay upright.
    void Turn(float z);
    /// Ticks played by the running or last spin.
    int ticks() const { return ticks_; }

private:
    void Generate();
    void DrawPiece(int index, bv::SceneObject* source);
    int GetRandomPieceIndex() const;
    void KeepUpright();
    float CircleAngle() const;

    bool _isSpinning = false;
    bool drawn_ = false;
    bv::TweenHandle spin_;
    /// The drawn pieces' bodies, whose children are kept upright.
    std::vector<bv::Ref<bv::SceneObject>> bodies_;
    // The tick's state over one spin.
    float prevAngle_ = 0.0f;
    float currentAngle_ = 0.0f;
    bool isIndicatorOnTheLine_ = false;
    int ticks_ = 0;
};

}  // namespace Brawlvane
