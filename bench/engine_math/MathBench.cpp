// Per-call cost of the maths the frame leans on: transforms, culling and curve sampling.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/GeometryUtility.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

namespace {

using namespace bv;

// Times single maths operations in tight loops, plus a frustum test over many boxes and curve
// sampling at two key counts. Results go through DoNotOptimize so the compiler cannot drop the
// work. Several loops feed a result back in or nudge the input, so successive calls do not repeat
// one computation.
void BM_QuaternionRotateVector(benchmark::State& state) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Vector3 v(1, 2, 3);
    for (auto _ : state) {
        // Each rotation waits for the previous one, so this shows latency rather than throughput.
        // A rotation keeps the length, so v stays near 3.74 apart from rounding.
        v = q * v;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_QuaternionRotateVector);

void BM_LookRotation(benchmark::State& state) {
    Vector3 f(0.3f, 0.1f, 0.9f);
    for (auto _ : state) {
        Quaternion q = Quaternion::LookRotation(f);
        benchmark::DoNotOptimize(q);
        // Near 0.3 this step spans about 30 neighbouring float values, so the input really changes
        // while the direction hardly moves.
        f.x += 1e-6f;
    }
}
BENCHMARK(BM_LookRotation);

void BM_EulerRoundTrip(benchmark::State& state) {
    Vector3 e(10, 20, 30);
    for (auto _ : state) {
        e = Quaternion::Euler(e).eulerAngles();
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_EulerRoundTrip);

void BM_TrsAndMultiply(benchmark::State& state) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Matrix4x4 parent = Matrix4x4::TRS(Vector3(1, 2, 3), q, Vector3::one());
    for (auto _ : state) {
        // The child matrix is built inside the loop, so the figure covers one TRS and one
        // multiplication; the parent is prepared outside.
        Matrix4x4 m = parent * Matrix4x4::TRS(Vector3(4, 5, 6), q, Vector3(2, 2, 2));
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_TrsAndMultiply);

// Culling a scene's worth of boxes against one camera; items/s is boxes tested per second.
void BM_FrustumCull(benchmark::State& state) {
    // A fixed seed gives the same boxes on each run, which keeps the share of visible ones, and so
    // the timings, comparable.
    Random::InitState(5);
    std::vector<Bounds> boxes;
    for (int i = 0; i < state.range(0); ++i) {
        boxes.emplace_back(
            Vector3(Random::Range(-50.0f, 50.0f), Random::Range(-5.0f, 5.0f), Random::Range(-50.0f, 50.0f)),
            Vector3::one());
    }
    auto planes = GeometryUtility::CalculateFrustumPlanes(Vector3(0, 2, -10), Quaternion::identity(), 60,
                                                          16.0f / 9.0f, 0.3f, 100);
    for (auto _ : state) {
        int visible = 0;
        for (const Bounds& b : boxes) visible += GeometryUtility::TestPlanesAABB(planes, b) ? 1 : 0;
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrustumCull)->Arg(1000);

void BM_CurveEvaluate(benchmark::State& state) {
    AnimationCurve c;
    for (int i = 0; i < state.range(0); ++i) c.AddKey(static_cast<float>(i), static_cast<float>(i % 3));
    float t = 0.0f;
    // The end lies one unit past the last key, so sampling beyond the curve is included. With 4
    // keys at 0 to 3, t goes 0, 0.37 and on to 3.7 before 4.07 wraps to 0, and two of those 11
    // samples (3.33 and 3.7) lie past the last key.
    float end = static_cast<float>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.Evaluate(t));
        t += 0.37f;
        if (t > end) t = 0.0f;
    }
}
BENCHMARK(BM_CurveEvaluate)->Arg(4)->Arg(64);

}  // namespace
