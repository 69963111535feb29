// A fight frame with the finger held and a full set of weapons firing into a field
// of enemies: the cannon's growing column scan (worst when the column is empty, so
// it walks the whole height), the beam's two beams, missiles and bolts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "combat/families.hpp"
#include "game/campaign_bridge.hpp"
#include "core/game.hpp"
#include "core/gamestate.hpp"
#include "game/sys_game.hpp"
#include "headless_game.hpp"
#include "platform/audio_device.hpp"
#include "platform/recording_renderer.hpp"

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

// range(0): 0 cannon + bolter + shield, 1 beam + missiles + shield; range(1): enemies;
// range(2): 1 keeps the cannon's column empty.
void BM_ArmedFrame(benchmark::State& state) {
    bench::HeadlessGame h("zorvane-bench-weapons");
    Game& game = h.game;
    RecordingRenderer& renderer = h.renderer;
    for (int i = 0; i < 4; ++i) game.run_frame(InputFrame{});
    Globals& g = game.g();
    World& w = game.world();
    scr_Play(game, Arrived);
    game.run_frame(InputFrame{});
    g.Gamestate = Combat;
    g.invincible = true;
    g.Equip = state.range(0) == 0 ? std::array<int, 3>{0, 2, 0} : std::array<int, 3>{1, 0, 0};
    scr_Equip_activate(game);
    const bool empty_column = state.range(2) == 1;
    for (std::int64_t i = 0; i < state.range(1); ++i) {
        double ex = w.random().real(0, g.ScreenW);
        const double ey = w.random().real(0, g.ScreenH / 3);
        if (empty_column && ex > g.ScreenW / 2 - 150 && ex < g.ScreenW / 2 + 150) ex += 300;
        w.create<BenchTarget>(ex, ey);
    }
    InputFrame finger;
    finger.x = static_cast<float>(g.ScreenW / 2);
    finger.y = static_cast<float>(g.HeroY + 350);
    finger.pressed = finger.held = true;
    game.run_frame(finger);
    finger.pressed = false;

    std::vector<double> ms;
    for (auto _ : state) {
        renderer.begin_frame();
        const auto t0 = std::chrono::steady_clock::now();
        game.run_frame(finger);
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["max_ms"] = ms.back();
        state.counters["instances"] = static_cast<double>(w.instance_count());
    }
}
BENCHMARK(BM_ArmedFrame)
    ->Args({0, 100, 0})
    ->Args({0, 100, 1})
    ->Args({0, 300, 1})
    ->Args({1, 300, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

}  // namespace
