#pragma once
/// The synthesiser behind every clip: tone and noise voices with envelopes, slides and filters, and
/// step sequences of such voices for music loops.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace bv {

/// Samples made from one parameter set.
struct SynthResult {
    std::vector<float> samples;
    int frequency = 22050;
};

struct SynthRecipe;

/// A parameter set read and checked but not rendered yet: its length is known, its samples are not made.
struct SynthPlan {
    int frequency = 22050;
    size_t samples = 0;
    std::shared_ptr<const SynthRecipe> recipe;
};

/// Reads and checks a parameter set (the same errors as Synthesise) without rendering it.
bool PlanSynthesis(const nlohmann::json& params, const std::string& seedName, SynthPlan& out,
                   std::string& error);
/// Renders a plan; the same samples Synthesise makes from its parameters.
void RenderPlan(const SynthPlan& plan, SynthResult& out);

/// Renders a parameter set (the JSON of one assets/audio file). Unknown keys and bad values fail with
/// the key named in error; seedName seeds the noise when the file gives no seed, so output is repeatable.
bool Synthesise(const nlohmann::json& params, const std::string& seedName, SynthResult& out,
                std::string& error);

/// Frequency in Hz of a note name such as "A4", "C#3" or "Bb2"; 0 when it is not a note.
float NoteFrequency(const std::string& note);

}  // namespace bv
