/*
 * Names the curves, declares the one function that evaluates them, and gives the text for each
 * name. The numeric order of Ease ties the parts together, because Evaluate finds a curve by
 * arithmetic on the enum value.
 */
#pragma once
/// Easing curves for tweens: progress 0..1 in, eased progress out; every curve starts at exactly 0 and
/// ends at exactly 1 (back and elastic overshoot on the way).
#include <utility>

#include "engine/scene/Fields.h"

namespace bv {

// After Linear, each family takes three values in the order In, Out, InOut, matching the rows of
// kFamilies. OutBack is 23: less 1 gives 22, 22 / 3 picks row 7 and 22 % 3 = 1 picks the Out form.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// InOutBounce must stay last; the count, 31, is checked at compile time against 1 + 3 * 10
// families.
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// For example, at t = 0.25 InQuad gives 0.0625, OutQuad 0.4375 and InOutQuad 0.125.
struct Easing {
    /// Eased progress at t; t is clamped to 0..1 first.
    static float Evaluate(Ease ease, float t);
};

template <>
struct EnumNames<Ease> {
    // Add a row here with each new Ease value; the family count check does not cover this table.
    static constexpr std::pair<Ease, const char*> values[] = {
        {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
        {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
        {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
        {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
        {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
        {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
        {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
        {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
        {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
        {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
        {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
        {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
        {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
        {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
        {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
        {Ease::InOutBounce, "InOutBounce"},
    };
};

}  // namespace bv
