// A fight frame with the finger held and a full set of weapons firing into a field
// of enemies: the cannon's growing column scan (worst when the column is empty, so
// it walks the whole height), the beam's two beams, missiles and bolts. The fight is
// a real bounty entered through the state machine and held for the whole run; the
// counters say what was alive while it was measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "barrage.hpp"
#include "combat/families.hpp"
#include "core/game.hpp"
#include "core/gamestate.hpp"
#include "headless_game.hpp"

namespace {

using namespace zv;

class BenchTarget final : public o_enemyPar {
    ZV_OBJECT(o_enemy_0_0, o_enemyPar)
public:
    void create() override {
        o_enemyPar::create();
        Hp_ = 1e12;
        sprite_index = world().sprite("s_enemy_0_0");
    }
};

// range(0): a loadout of bench::loadout (3 every weapon at once); range(1): enemies;
// range(2): 1 keeps the cannon's column empty.
void BM_ArmedFrame(benchmark::State& state) {
    bench::HeadlessGame h("zorvane-bench-weapons");
    Game& game = h.game;
    RecordingRenderer& renderer = h.renderer;
    for (int i = 0; i < 4; ++i) game.run_frame(InputFrame{});
    Globals& g = game.g();
    World& w = game.world();
    InputFrame finger;
    bench::enter_bounty(game, 0, 1, 0, bench::loadout(state.range(0)), finger);
    if (state.range(0) == bench::kEveryWeapon) bench::arm_every_weapon(game);
    const bool empty_column = state.range(2) == 1;
    const auto enemies = static_cast<std::size_t>(state.range(1));
    const auto top_up = [&] {
        while (w.count<BenchTarget>() < enemies) {
            double ex = w.random().real(0, g.ScreenW);
            const double ey = w.random().real(0, g.ScreenH / 3);
            if (empty_column && ex > g.ScreenW / 2 - 150 && ex < g.ScreenW / 2 + 150) ex += 300;
            w.create<BenchTarget>(ex, ey);
        }
        g.HULL = g.HULLMAX;
        bench::keep_firing(game);
    };
    top_up();
    game.run_frame(finger);
    finger.pressed = false;

    std::vector<double> ms;
    double shots = 0, least_shots = 1e9, least_enemies = 1e9, combat_frames = 0, steering = 0;
    for (auto _ : state) {
        state.PauseTiming();
        top_up();
        renderer.begin_frame();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        game.run_frame(finger);
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        const auto alive = static_cast<double>(w.count<o_bulletPar>());
        shots += alive;
        least_shots = std::min(least_shots, alive);
        least_enemies = std::min(least_enemies, static_cast<double>(w.count<o_enemyPar>()));
        combat_frames += g.Gamestate == Combat ? 1 : 0;
        steering += g.shipcontrol && g.k_TOUCH0_HOLD ? 1 : 0;
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        const auto n = static_cast<double>(ms.size());
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["max_ms"] = ms.back();
        state.counters["weapons"] = static_cast<double>(w.count<o_equipPar>());
        state.counters["enemies_min"] = least_enemies;  // after each frame, before the top-up
        state.counters["hero_shots_mean"] = shots / n;
        state.counters["hero_shots_min"] = least_shots;
        state.counters["combat"] = combat_frames / n;  // share of frames still in the fight
        state.counters["steering"] = steering / n;
        std::size_t particles = 0;
        for (int ps : {g.ps_floor, g.ps_mid, g.ps_ceil})
            if (const ParticleSystem* p = w.particle_system(ps)) particles += p->count();
        state.counters["particles"] = static_cast<double>(particles);  // alive at the end
    }
}
BENCHMARK(BM_ArmedFrame)
    ->ArgNames({"loadout", "enemies", "empty_column"})
    ->Args({0, 100, 0})
    ->Args({0, 100, 1})
    ->Args({0, 300, 1})
    ->Args({1, 300, 0})
    ->Args({bench::kEveryWeapon, 300, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

}  // namespace
