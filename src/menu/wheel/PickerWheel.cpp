/*
 * Builds the wheel from wheelPieces, draws a piece by weight and turns the circle until that piece
 * is at the pointer. Start works out the sector angles, then draws the pieces, then sums the
 * weights; drawing sets the chance of pieces won before to 0, so the sum has to come last. Spin
 * fixes the result before anything moves, and the tween merely plays it out through Turn. Whoever
 * changes a Chance later must call CalculateWeightsAndIndices, since the draw reads the stored
 * sums. Angles grow clockwise along the pieces but counter-clockwise in the circle's z.
 */
#include "menu/wheel/PickerWheel.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/RandomStream.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTurn.h"
#include "game/GlobalAudioPlayer.h"
#include "menu/wheel/WheelPrizes.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(PickerWheel);

namespace {

bv::SceneObject* Child(bv::SceneObject* o, int i) {
    if (!o || i >= o->transform()->childCount()) return nullptr;
    return o->transform()->GetChild(i)->gameObject();
}

/// Turns a UI object clockwise about a screen point: its pivot moves round the point and it turns with it.
void TurnAbout(bv::SceneObject* o, bv::Vector2 centre, float clockwiseDegrees) {
    // Without a RectTransform or a parent the object is turned in place and not moved.
    auto* rt = o->GetComponent<bv::RectTransform>();
    const bv::Transform* parent = o->transform()->parent();
    if (rt && parent) {
        const bv::RectPlacement at = rt->placement();
        // The sign flips because the turn counts counter-clockwise as positive.
        const bv::Vector2 moved = bv::UiTurn::About(centre, -clockwiseDegrees).Apply(at.pivotPoint);
        const bv::Vector2 scale = bv::RectTransform::PlacementOf(parent->gameObject()).scale;
        // The move is measured on the screen, while anchoredPosition is in the parent's units:
        // under a scale of 2, a move of 100 adds 50. A zero scale skips the move, as it cannot be
        // divided by.
        if (scale.x != 0.0f && scale.y != 0.0f) rt->anchoredPosition += (moved - at.pivotPoint) / scale;
    }
    bv::Vector3 e = o->transform()->localEulerAngles();
    o->transform()->SetLocalEulerAngles({e.x, e.y, e.z - clockwiseDegrees});
}

/// Degrees an object is turned on the screen, its parents' turns included (counter-clockwise positive).
float ScreenTurn(const bv::SceneObject* o) {
    const bv::UiTurn t = bv::UiTurn::Of(o);
    // t.a and t.c say where the object's x axis points: a = 0 and c = 1 give 90 degrees.
    return std::atan2(t.c, t.a) * 180.0f / 3.14159265358979f;
}

}  // namespace

void PickerWheel::Fields(bv::FieldVisitor& f) {
    f("linePrefab", linePrefab)("linesParent", linesParent)("PickerWheelTransform", PickerWheelTransform);
    f("wheelCircle", wheelCircle)("wheelPiecePrefab", wheelPiecePrefab)("wheelPiecesParent",
                                                                        wheelPiecesParent);
    f("spinDuration", spinDuration)("wheelSize", wheelSize)("colorDisable", colorDisable);
    f("wheelPieces", wheelPieces)("pieceMinSize", pieceMinSize)("pieceMaxSize", pieceMaxSize);
    f("piecesMin", piecesMin)("piecesMax", piecesMax);
}

void PickerWheel::Start() {
    const int n = static_cast<int>(wheelPieces.size());
    if (n == 0) {
        bv::Log::Error("PickerWheel: the wheel has no pieces");
        return;
    }
    // Whole degrees per piece, as the layout and the landing angles count them.
    pieceAngle = static_cast<float>(360 / n);  // NOLINT(bugprone-integer-division)
    halfPieceAngle = pieceAngle / 2.0f;
    // Landing angles use the middle three quarters of a sector. With 8 pieces a sector is 45
    // degrees and its half 22.5, so a stop lies at most 16.875 from the middle and 5.625 or more
    // from the dividing line.
    halfPieceAngleWithPaddings = 0.75f * halfPieceAngle;
    Generate();
    CalculateWeightsAndIndices();
}

void PickerWheel::Generate() {
    bv::SceneObject* parent = wheelPiecesParent.get();
    if (!wheelPiecePrefab || !parent) {
        bv::Log::Error("PickerWheel: no piece template or no parent for the pieces");
        return;
    }
    // A working copy takes the template's size for this many pieces; the template itself stays as loaded.
    bv::SceneObject* work = bv::Instantiate(wheelPiecePrefab, parent->transform());
    if (bv::SceneObject* body = Child(work, 0))
        if (auto* rt = body->GetComponent<bv::RectTransform>()) {
            // Fewer pieces get larger bodies. With the default limits 2 and 12, 7 pieces give f =
            // 0.5 and a size of 112.5 by 179.5; 2 pieces give the full 144 by 213.
            const float f =
                bv::Mathf::InverseLerp(static_cast<float>(piecesMin), static_cast<float>(piecesMax),
                                       static_cast<float>(wheelPieces.size()));
            rt->SetSizeWithCurrentAnchors({bv::Mathf::Lerp(pieceMinSize.x, pieceMaxSize.x, 1.0f - f),
                                           bv::Mathf::Lerp(pieceMinSize.y, pieceMaxSize.y, 1.0f - f)});
        }
    // The working copy is only a source and must not show. Copies made from it start inactive too,
    // which is why DrawPiece switches each one on.
    work->SetActive(false);
    bodies_.clear();
    for (int i = 0; i < static_cast<int>(wheelPieces.size()); ++i) DrawPiece(i, work);
    bv::Destroy(work);
    drawn_ = true;
    // The bodies were turned into their places while drawing, so their children need setting
    // upright once before the first spin.
    KeepUpright();
}

void PickerWheel::DrawPiece(int index, bv::SceneObject* source) {
    // Taken by reference, so the icon, colour and chance set below stay in wheelPieces for later
    // spins.
    WheelPiece& piece = wheelPieces[index];
    bv::SceneObject* parent = wheelPiecesParent.get();
    bv::SceneObject* made = bv::Instantiate(source, parent->transform());
    made->SetActive(true);
    bv::SceneObject* body = Child(made, 0);
    if (auto* icon = Child(body, 0) ? Child(body, 0)->GetComponent<bv::Image>() : nullptr) {
        icon->sprite = piece.Icon;
        piece.img = icon;
    }
    if (auto* amount = Child(body, 1) ? Child(body, 1)->GetComponent<bv::Text>() : nullptr)
        amount->text = PieceCaption(piece);
    piece.colorD = colorDisable;
    if (piece.WonBefore()) piece.Chance = 0.0f;
    if (piece.isPickComplete())
        if (bv::Image* icon = piece.img.get()) icon->color = colorDisable;

    // The parent's pivot on the screen is the hub for both the lines and the bodies.
    const bv::Vector2 centre = bv::RectTransform::PlacementOf(parent).pivotPoint;
    if (bv::SceneObject* lines = linesParent.get(); lines && linePrefab) {
        bv::SceneObject* line = bv::Instantiate(linePrefab, lines->transform());
        // The extra half sector puts the line on the border to the next piece: with 8 pieces,
        // piece 2 sits at 90 degrees and its line at 112.5.
        TurnAbout(line, centre, pieceAngle * static_cast<float>(index) + halfPieceAngle);
    }
    if (body) {
        TurnAbout(body, centre, pieceAngle * static_cast<float>(index));
        bodies_.emplace_back(body);
    }
}

// Takes each child's present screen turn off its local z, which leaves a screen turn of 0: a child
// read at 30 degrees is turned back by 30. It must run after the circle has moved, because the
// reading includes the parents.
void PickerWheel::KeepUpright() {
    for (const bv::Ref<bv::SceneObject>& ref : bodies_) {
        const bv::SceneObject* body = ref.get();
        if (!body) continue;
        // Each child turns about its own pivot, so it stays where the piece puts it.
        for (bv::Transform* child : body->transform()->children()) {
            const bv::Vector3 e = child->localEulerAngles();
            child->SetLocalEulerAngles({e.x, e.y, e.z - ScreenTurn(child->gameObject())});
        }
    }
}

// Stores running sums, so that a piece owns the stretch between the sum before it and its own.
// Chances 10, 0 and 30 give weights 10, 10 and 40, a total of 40 and the non-zero indices 0 and 2.
// Both results are reset first, so it can be called again after a win.
void PickerWheel::CalculateWeightsAndIndices() {
    accumulatedWeight = 0.0;
    nonZeroChancesIndices.clear();
    for (int i = 0; i < static_cast<int>(wheelPieces.size()); ++i) {
        WheelPiece& piece = wheelPieces[i];
        // A negative weight would pull the running sum below earlier pieces and hand their share to others.
        if (piece.Chance < 0.0f) {
            bv::Log::Warning("PickerWheel: piece \"{}\" has a negative chance {}; set to 0", piece.Label,
                             piece.Chance);
            piece.Chance = 0.0f;
        }
        accumulatedWeight += piece.Chance;
        piece._weight = accumulatedWeight;
        // The index travels with the copy that Spin hands to the end callback, which uses it to
        // find the piece in the list.
        piece.Index = i;
        if (piece.Chance > 0.0f) nonZeroChancesIndices.push_back(i);
    }
    if (nonZeroChancesIndices.empty() && !wheelPieces.empty())
        bv::Log::Error("You can't set all pieces chance to zero");
}

// Takes the first piece whose running sum reaches the draw. With weights 10, 10 and 40, a draw of
// 25 gives piece 2. A draw of exactly 0 can stop at a leading piece without a chance, which Spin
// then replaces.
int PickerWheel::GetRandomPieceIndex() const {
    const double r = bv::RandomDraw::Unit(bv::Random::Engine()) * accumulatedWeight;
    for (int i = 0; i < static_cast<int>(wheelPieces.size()); ++i)
        if (wheelPieces[i]._weight >= r) return i;
    return 0;
}

std::vector<float> PickerWheel::ChancePercents() const {
    std::vector<float> out(wheelPieces.size(), 0.0f);
    if (out.empty()) return out;
    if (accumulatedWeight <= 0.0) {
        out[0] = 100.0f;  // the pick's fallback
        return out;
    }
    // Chances 10, 0 and 30 come out as 25, 0 and 75 percent.
    for (std::size_t i = 0; i < out.size(); ++i)
        if (wheelPieces[i].Chance > 0.0f)
            out[i] = static_cast<float>(100.0 * wheelPieces[i].Chance / accumulatedWeight);
    return out;
}

void PickerWheel::PickItemIt(int index) {
    if (index < 0 || index >= static_cast<int>(wheelPieces.size())) return;
    WheelPiece& piece = wheelPieces[index];
    // The sums are not touched here; they take in the change at the next
    // CalculateWeightsAndIndices.
    piece.Chance = 0.0f;
    if (bv::Image* icon = piece.img.get()) icon->color = colorDisable;
}

float PickerWheel::CircleAngle() const {
    const bv::SceneObject* circle = wheelCircle.get();
    return circle ? circle->transform()->localEulerAngles().z : 0.0f;
}

void PickerWheel::Turn(float z) {
    if (bv::SceneObject* circle = wheelCircle.get())
        circle->transform()->SetLocalEulerAngles({0.0f, 0.0f, z});
    KeepUpright();
}

int PickerWheel::PieceUnderPointer() const {
    if (wheelPieces.empty() || pieceAngle <= 0.0f) return -1;
    // Piece i sits pieceAngle * i clockwise on the circle; the circle's z turns it back counter-clockwise.
    float a = std::fmod(CircleAngle() + halfPieceAngle, 360.0f);
    // fmod keeps the sign. With 8 pieces and the circle at -90, a is -67.5 and becomes 292.5,
    // which is piece 6.
    if (a < 0.0f) a += 360.0f;
    // The half sector added above centres piece 0 on the pointer: with 8 pieces, a circle at 350
    // gives 12.5 and still piece 0.
    const int i = static_cast<int>(a / pieceAngle);
    // Whole degrees can leave a gap: 7 pieces of 51 degrees cover 357, and the last 3 belong to no
    // piece, so the answer is -1.
    return i < static_cast<int>(wheelPieces.size()) ? i : -1;
}

void PickerWheel::Spin() {
    // More than 360 pieces would make the whole-degree sector 0, which is refused here along with
    // an empty wheel.
    if (_isSpinning || wheelPieces.empty() || pieceAngle <= 0.0f) return;
    // Set before the start callback runs, so a call to Spin from inside it returns at once.
    _isSpinning = true;
    GlobalAudioPlayer::PlaySFX("CharSelect");
    if (onSpinStartEvent) onSpinStartEvent();

    int index = GetRandomPieceIndex();
    // A drawn piece without a chance is replaced by an even pick among those that have one. If
    // none has, the drawn index stands.
    if (wheelPieces[index].Chance == 0.0f && !nonZeroChancesIndices.empty())
        index = nonZeroChancesIndices[bv::Random::Range(0, static_cast<int>(nonZeroChancesIndices.size()))];
    // A copy, so the end callback gets the piece as it was when the spin began.
    wheelPiece = wheelPieces[index];

    const float at = pieceAngle * static_cast<float>(index);
    // For piece 2 of 8, at is 90 and a falls between -73.125 and -106.875.
    const float a = bv::Random::Range(std::fmod(halfPieceAngleWithPaddings - at, 360.0f),
                                      std::fmod(-at - halfPieceAngleWithPaddings, 360.0f));
    // The circle turns the whole way (720 degrees a second of spin) and stops where the fast mode's shortest
    // turn would leave it: at -a, inside the piece's sector.
    const float from = CircleAngle();
    // Two turns per second of whole seconds add only full circles, so they do not shift the stop.
    // With a = -90 and 8 seconds, to is -5670, which is the same place as 90 and puts piece 2 at
    // the pointer.
    const float to = -(a + 720.0f * static_cast<float>(spinDuration));
    prevAngle_ = currentAngle_ = from;
    isIndicatorOnTheLine_ = false;
    ticks_ = 0;
    bv::Ref<PickerWheel> self(this);
    spin_ = bv::Tween::Value(
                from, to, static_cast<float>(spinDuration),
                [self](float z) {
                    // The tween refers to the wheel through a Ref, and a step that finds it gone
                    // does nothing.
                    PickerWheel* w = self.get();
                    if (!w) return;
                    w->Turn(z);
                    // currentAngle_ still holds the previous step's angle here. Each half sector
                    // travelled flips the flag and every second flip ticks, so a slow wheel of 8
                    // pieces ticks about once per 45 degrees. A step that jumps several halves
                    // counts as one.
                    if (std::abs(w->prevAngle_ - w->currentAngle_) >= w->halfPieceAngle) {
                        if (w->isIndicatorOnTheLine_) {
                            GlobalAudioPlayer::PlaySFX("Tick2");
                            ++w->ticks_;
                        }
                        w->isIndicatorOnTheLine_ = !w->isIndicatorOnTheLine_;
                        w->prevAngle_ = w->currentAngle_;
                    }
                    w->currentAngle_ = z;
                },
                bv::Ease::InOutQuart)
                .SetLink(this)
                .OnComplete([self] {
                    PickerWheel* w = self.get();
                    if (!w) return;
                    // Cleared before the end callback, which therefore sees a wheel at rest.
                    w->_isSpinning = false;
                    if (w->onSpinEndEvent) w->onSpinEndEvent(w->wheelPiece);
                    // The start callback serves a single spin, while the end callback stays until
                    // it is replaced.
                    w->onSpinStartEvent = nullptr;
                });
}

}  // namespace Brawlvane
