// Particle system costs: the ambience switch (clear, then 600 steps of pre-run within
// one frame), one step and one draw of a screen full of dust, and one step and one
// draw of a heavy fight's bullet trails (about 30k particles that slow, turn, fall
// and change colour over their life).
#include <benchmark/benchmark.h>

#include <vector>

#include "combat/combat_effects.hpp"
#include "platform/assets.hpp"
#include "platform/recording_renderer.hpp"
#include "runtime/particles.hpp"

namespace {

using namespace zv;

// The falling dust of the ambience: drifts straight down, nothing changes per step.
std::vector<ParticleType> dust_types() {
    ParticleType t;
    t.shape = 0;
    t.set_size(3, 6, 0, 0)
        .set_color1(c_silver)
        .set_alpha1(0.75f)
        .set_life(1000, 1000)
        .set_speed(15, 28, 0, 0)
        .set_direction(270, 270, 0, 0)
        .set_orientation(270, 270, 0, 0, false);
    return {t};
}

AssetCatalog pixel_catalog() {
    AssetCatalog a;
    SpriteInfo s;
    s.name = "pt_pixel";
    s.width = s.height = 2;
    s.xorig = s.yorig = 1;
    a.sprites.push_back(s);
    return a;
}

// A system with the dust stream running and about 1000 particles alive.
EmitterIndex fill(ParticleSystem& ps) {
    const auto e = ps.emitter_create();
    ps.emitter_region(e, -100, 1180, -100, 0, EmitterShape::Rectangle, EmitterDistribution::Linear);
    ps.emitter_stream(e, 0, 1);
    ps.advance(1000);
    return e;
}

void BM_AmbienceSwitch(benchmark::State& state) {
    const auto types = dust_types();
    ParticleSystem ps(&types, 7);
    const auto e = fill(ps);
    for (auto _ : state) {
        state.PauseTiming();
        ps.advance(400);  // back to a full screen of dust (about 1000 alive)
        state.ResumeTiming();
        ps.clear();
        ps.emitter_stream(e, 0, 1);
        ps.advance(600);
        benchmark::DoNotOptimize(ps.count());
    }
}
BENCHMARK(BM_AmbienceSwitch)->Unit(benchmark::kMicrosecond);

void BM_Step1000(benchmark::State& state) {
    const auto types = dust_types();
    ParticleSystem ps(&types, 7);
    fill(ps);
    for (auto _ : state) {
        ps.step();
        benchmark::DoNotOptimize(ps.count());
    }
}
BENCHMARK(BM_Step1000)->Unit(benchmark::kMicrosecond);

void BM_Draw1000(benchmark::State& state) {
    const auto types = dust_types();
    auto assets = pixel_catalog();
    RecordingRenderer r(assets);
    ParticleSystem ps(&types, 7);
    fill(ps);
    for (auto _ : state) {
        r.begin_frame();
        ps.draw(r, assets, 0, 0);
        benchmark::DoNotOptimize(r.calls.data());
    }
    state.counters["particles"] = static_cast<double>(ps.count());
}
BENCHMARK(BM_Draw1000)->Unit(benchmark::kMicrosecond);

// The game's bullet-trail spark; argument 0 is the game's own trail (no gravity), 1 the
// same spark pulled down.
std::vector<ParticleType> trail_types(bool gravity) {
    return {bullet_trail_type(0, gravity ? 0.2f : 0)};
}

// 260 bullets climbing the screen, 3 sparks each per frame: about 30k alive.
struct Trails {
    static constexpr int kBullets = 260;
    float y = 0;
    void frame(ParticleSystem& ps) {
        y = y < 0 ? 960 : y - 40;
        for (int b = 0; b < kBullets; ++b) ps.burst(0, static_cast<float>(b * 2), y + static_cast<float>(b % 7) * 3, 3);
        ps.step();
    }
};

void BM_TrailStep30k(benchmark::State& state) {
    const auto types = trail_types(state.range(0) != 0);
    ParticleSystem ps(&types, 7);
    Trails trails;
    for (int i = 0; i < 60; ++i) trails.frame(ps);
    for (auto _ : state) {
        trails.frame(ps);
        benchmark::DoNotOptimize(ps.count());
    }
    state.counters["particles"] = static_cast<double>(ps.count());
}
BENCHMARK(BM_TrailStep30k)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TrailDraw30k(benchmark::State& state) {
    const auto types = trail_types(state.range(0) != 0);
    auto assets = pixel_catalog();
    RecordingRenderer r(assets);
    ParticleSystem ps(&types, 7);
    Trails trails;
    for (int i = 0; i < 60; ++i) trails.frame(ps);
    for (auto _ : state) {
        r.begin_frame();
        ps.draw(r, assets, 0, 0);
        benchmark::DoNotOptimize(r.calls.data());
    }
    state.counters["particles"] = static_cast<double>(ps.count());
}
BENCHMARK(BM_TrailDraw30k)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
