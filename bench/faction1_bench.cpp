// The heaviest faction-1 moment: the carrier's screen-high laser burning down at the
// hero while a force-field generator lives (its field drawn over every other enemy),
// two snipers and two snarers in their cycles, falling missiles, and the hero under a
// held finger with all three slots armed and firing (the primary by itself, the
// secondary asked every frame, the shield kept on). Reached through a real fight (the
// director runs too); the carrier is kept in its laser and everyone alive between
// frames, outside the timing.
//
// Recording: update plus draw handlers against the recording renderer, median and p99.
// Window: the same frame drawn by SDL in a window, against the floor (clear plus one
// full-screen copy of the backdrop) drawn on the same renderer in the same loop.
//
//   ./faction1_bench --benchmark_filter=Recording
//   xvfb-run -a ./faction1_bench --benchmark_filter=Window   (skipped without a display)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "barrage.hpp"
#include "combat/enemy_1_carrier.hpp"
#include "combat/enemy_1_generator.hpp"
#include "combat/enemy_1_snarer.hpp"
#include "combat/enemy_1_sniper.hpp"
#include "combat/enemy_projectiles.hpp"
#include "combat/families.hpp"
#include "core/game.hpp"
#include "core/gamestate.hpp"
#include "equipment/weapons/weapons.hpp"
#include "headless_game.hpp"
#include "platform/audio_device.hpp"
#include "platform/host.hpp"
#include "platform/recording_renderer.hpp"
#include "window_floor.hpp"

namespace {

using namespace zv;
using bench::loadout;

struct Moment {
    InstanceId carrier, generator;
    InputFrame finger;
};

// Everyone alive, the carrier held in its laser, every weapon asked to fire.
void keep_the_moment(Game& game, const Moment& m) {
    World& w = game.world();
    Globals& g = game.g();
    g.HULL = g.HULLMAX;
    if (auto* c = w.find<o_enemy_1_3>(m.carrier)) {
        c->Hp_ = 1e12;
        if (c->phase_ == o_enemy_1_3::Phase::Laser) c->set_timer(o_enemy_1_3::kPhaseTimer, 100);
    }
    if (auto* gen = w.find<o_enemy_1_2>(m.generator)) gen->Hp_ = 1e12;
    w.each<o_enemy_1_1>([](o_enemy_1_1& e) { e.Hp_ = 1e12; });
    w.each<o_enemy_1_0>([](o_enemy_1_0& e) { e.Hp_ = 1e12; });
    bench::keep_firing(game);
}

// A faction-1 fight entered through the state machine, then the carrier, the
// generator and two snipers and snarers placed, and the carrier run into its laser.
Moment build_moment(Game& game, const std::array<int, 3>& equip) {
    for (int i = 0; i < 4; ++i) game.run_frame(InputFrame{});
    Globals& g = game.g();
    World& w = game.world();
    Moment m;
    bench::enter_bounty(game, 1, 0, 0, equip, m.finger);
    game.run_frame(m.finger);
    m.finger.pressed = false;
    m.carrier = w.create<o_enemy_1_3>(g.ScreenW / 2, 100);
    m.generator = w.create<o_enemy_1_2>(g.ScreenW / 4, 120);
    for (const double sx : {g.ScreenW * 0.2, g.ScreenW * 0.8}) {
        w.create<o_enemy_1_1>(sx, 360);
        w.create<o_enemy_1_0>(sx + 100, 380);
    }
    // Idle, rockets and charge: 840 frames to the laser.
    for (int i = 0; i < 900; ++i) {
        keep_the_moment(game, m);
        game.run_frame(m.finger);
    }
    return m;
}

void report(benchmark::State& state, Game& game, const Moment& m, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    World& w = game.world();
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["instances"] = static_cast<double>(w.instance_count());
    const auto* c = w.find<o_enemy_1_3>(m.carrier);
    state.counters["laser"] = c && c->phase_ == o_enemy_1_3::Phase::Laser ? 1 : 0;
    state.counters["generator"] = w.exists(m.generator) ? 1 : 0;
    state.counters["enemies"] = static_cast<double>(w.count<o_enemyPar>());
    state.counters["weapons"] = static_cast<double>(w.count<o_equipPar>());
    state.counters["hero_shots"] = static_cast<double>(w.count<o_bulletPar>());
    state.counters["enemy_shots"] = static_cast<double>(w.count<o_ebulletPar>());
    state.counters["shield_on"] = game.g().invincible ? 1 : 0;
}

void BM_Faction1CarrierLaserRecording(benchmark::State& state) {
    bench::HeadlessGame h("zorvane-bench-faction1");
    Game& game = h.game;
    RecordingRenderer& renderer = h.renderer;
    const Moment m = build_moment(game, loadout(state.range(0)));
    std::vector<double> ms;
    double shots = 0, beams = 0, fields = 0;
    const SpriteIndex field = game.world().sprite("s_forcefield_1");
    for (auto _ : state) {
        state.PauseTiming();
        keep_the_moment(game, m);
        renderer.begin_frame();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        game.run_frame(m.finger);
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        state.PauseTiming();
        shots += static_cast<double>(game.world().count<o_bulletPar>());
        for (const DrawCall& c : renderer.calls)
            if (c.kind == DrawCall::Kind::Line)
                beams += 1;
            else if (c.kind == DrawCall::Kind::Sprite && c.sprite == field)
                fields += 1;
        state.ResumeTiming();
    }
    report(state, game, m, ms);
    // Averages over the frames: hero shots in flight, lines drawn (beams, laser, aiming).
    const auto n = static_cast<double>(std::max<std::size_t>(ms.size(), 1));
    state.counters["hero_shots_mean"] = shots / n;
    state.counters["lines_mean"] = beams / n;
    state.counters["fields_mean"] = fields / n;
}
BENCHMARK(BM_Faction1CarrierLaserRecording)
    ->ArgName("loadout")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

void BM_Faction1CarrierLaserWindow(benchmark::State& state) {
    AssetCatalog assets = load_asset_catalog(ZV_BENCH_ASSET_DIR);
    std::unique_ptr<Host> host = bench::open_window(state, assets, "faction1_bench");
    if (!host) return;
    const auto save = std::filesystem::temp_directory_path() / "zorvane-bench-faction1-window";
    std::filesystem::remove_all(save);
    Storage storage(save);
    {
        Game game(bench::window_services(*host, assets, storage), GameOptions{1, false});
        game.boot();
        const Moment m = build_moment(game, loadout(state.range(0)));
        bench::WindowFloor floor(host->renderer(), assets, game.world().background.sprite);
        for (auto _ : state) {
            keep_the_moment(game, m);
            state.SetIterationTime(floor.measure([&] { game.run_frame(m.finger); }));
        }
        floor.report(state);
        report(state, game, m, floor.ms);
        game.world().clear();
    }
    host.reset();
    std::filesystem::remove_all(save);
}
BENCHMARK(BM_Faction1CarrierLaserWindow)
    ->ArgName("loadout")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(300);

}  // namespace
