// A heavy fight frame against the recording renderer: hundreds of enemies in the
// upper screen, hundreds of hero bullets climbing into them, enemy bullets falling
// and mines parked over the field. Populations are topped up between frames, outside
// the timing, so every measured frame carries the same load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <vector>

#include "barrage.hpp"
#include "combat/enemy_0_carrier.hpp"
#include "combat/enemy_0_fighter.hpp"
#include "combat/enemy_projectiles.hpp"
#include "combat/families.hpp"
#include "combat/hero_projectiles.hpp"
#include "combat/obj_mine.hpp"
#include "combat/pickups.hpp"
#include "combat/shots.hpp"
#include "core/game.hpp"
#include "core/gamestate.hpp"
#include "equipment/weapons/weapons.hpp"
#include "headless_game.hpp"
#include "platform/audio_device.hpp"
#include "platform/recording_renderer.hpp"

namespace {

using namespace zv;

// Sits where it is and soaks up hits; tough enough to live through the run.
class BenchEnemy final : public o_enemyPar {
    ZV_OBJECT(o_enemy_0_0, o_enemyPar)
public:
    void create() override {
        // The parent's create runs first, so nothing it sets can overwrite the hit points and
        // sprite given below.
        o_enemyPar::create();
        Hp_ = 1e12;
        sprite_index = world().sprite("s_enemy_0_0");
    }
    void step() override {
        // A true result ends the step here, before the movement below.
        if (check_killed()) return;
        fly_to_slot(10);
    }
};

// Targets for top_up, which adds up to them and removes nothing, so a population may stand above
// its number. The order of the members matters: BM_HeavyFightFrame fills them by position from the
// benchmark's arguments.
struct Load {
    std::size_t enemies, hero_bullets, enemy_bullets, mines;
};

// Refills the four populations between frames. The loops recount after each creation and stop at
// the target: with 400 hero bullets asked for and 375 left, 25 are made. A target of 0 creates
// nothing. Positions come from the world's own generator, so a refill also advances its sequence.
void top_up(Game& game, const Load& load) {
    World& w = game.world();
    Random& r = w.random();
    const double W = game.g().ScreenW, H = game.g().ScreenH;
    while (w.count<BenchEnemy>() < load.enemies) {
        // Drawn into named values because C++ leaves the order in which call arguments are
        // evaluated open; this fixes x before y, and with it the placement a given sequence
        // yields.
        const double ex = r.real(0, W);
        const double ey = r.real(0, H / 3);
        w.create<BenchEnemy>(ex, ey);
    }
    const SpriteIndex pellet = w.sprite("s_bullet_1_1"), shot = w.sprite("s_ebullet0");
    while (w.count<o_bullet>() < load.hero_bullets) {
        const double bx = r.real(0, W);
        // Hero bullets start in the lower two thirds, below the band where new enemies appear, and
        // head up (90); the enemy bullets further down start at any height and head down (270).
        const double by = r.real(H / 3, H);
        scr_make_bullet(game, kHeroSide, bx, by, pellet, 40, 90, 10);
    }
    while (w.count<o_ebullet>() < load.enemy_bullets) {
        const double bx = r.real(0, W);
        const double by = r.real(0, H);
        scr_make_bullet(game, kEnemySide, bx, by, shot, 20, 270, 10);
    }
    while (w.count<obj_mine>() < load.mines) {
        const double mx = r.real(0, W);
        const double my = r.real(0, H);
        w.create<obj_mine>(mx, my);
    }
}

void BM_HeavyFightFrame(benchmark::State& state) {
    const Load load{static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)),
                    static_cast<std::size_t>(state.range(2)), static_cast<std::size_t>(state.range(3))};
    bench::HeadlessGame h("zorvane-bench-combat");
    Game& game = h.game;
    RecordingRenderer& renderer = h.renderer;
    game.world().registry().add<BenchEnemy>();
    for (int i = 0; i < 4; ++i) game.run_frame(InputFrame{});
    Globals& g = game.g();
    // Set directly, not through scr_Gamestate as enter_bounty does, so the equip arming done on
    // entering Combat is not triggered here; top_up supplies the load.
    g.Gamestate = Combat;
    g.Hero = game.world().create_by_name("o_Hero", g.ScreenW / 2, g.ScreenH - 300);
    g.invincible = true;  // the hull never runs out mid-run

    // Frame times are kept one by one because the median and p99 need the single samples, not a
    // total.
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        top_up(game, load);
        renderer.begin_frame();
        state.ResumeTiming();
        // Read after ResumeTiming, so the cost of pausing and topping up stays out of the sample.
        const auto t0 = std::chrono::steady_clock::now();
        game.run_frame(InputFrame{});
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    // With no samples, size() - 1 would wrap around and the indexing would run outside the vector.
    if (!ms.empty()) {
        // With 200 sorted samples the median is index 100 and the p99 index 198, the second
        // slowest frame.
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        state.counters["instances"] = static_cast<double>(game.world().instance_count());
    }
}
// enemies, hero bullets, enemy bullets, mines
BENCHMARK(BM_HeavyFightFrame)
    ->Args({100, 150, 100, 10})
    ->Args({300, 400, 300, 40})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

}  // namespace

namespace {

using namespace zv::bench;

void BM_Faction0BossBarrage(benchmark::State& state) {
    const BarrageLoad load{static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)),
                           static_cast<std::size_t>(state.range(2)), loadout(state.range(3)),
                           state.range(3) == kEveryWeapon};
    bench::HeadlessGame h("zorvane-bench-barrage");
    Game& game = h.game;
    RecordingRenderer& renderer = h.renderer;
    for (int i = 0; i < 4; ++i) game.run_frame(InputFrame{});
    Globals& g = game.g();
    InputFrame finger;
    const InstanceId boss = enter_barrage(game, load, finger);
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        keep_the_barrage(game, boss, load);
        renderer.begin_frame();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        game.run_frame(finger);
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        World& w = game.world();
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        state.counters["instances"] = static_cast<double>(w.instance_count());
        // What is out at the end: the weapons armed, the hero's own shots, the enemy's.
        state.counters["weapons"] = static_cast<double>(w.count<o_equipPar>());
        state.counters["hero_shots"] = static_cast<double>(w.count<o_bulletPar>());
        state.counters["enemy_shots"] = static_cast<double>(w.count<o_ebulletPar>());
        state.counters["mines"] = static_cast<double>(w.count<obj_mine>());
        state.counters["divers"] = static_cast<double>(w.count<o_enemy_0_0>());
        state.counters["coin_ship"] = static_cast<double>(w.count<oCoinShip>());
        state.counters["shield_on"] = g.invincible ? 1 : 0;
        state.counters["steering"] = g.shipcontrol && g.k_TOUCH0_HOLD ? 1 : 0;
        state.counters["shells"] = static_cast<double>(w.count<obj_Ebullet_04>());
        state.counters["barrage"] = game.world().exists(boss) ? 1 : 0;
        std::size_t particles = 0;
        for (int ps : {g.ps_floor, g.ps_mid, g.ps_ceil})
            if (const ParticleSystem* p = game.world().particle_system(ps)) particles += p->count();
        state.counters["particles"] = static_cast<double>(particles);
    }
}
// mines, divers, extra hero bullets, loadout; the heaviest with every weapon at once
BENCHMARK(BM_Faction0BossBarrage)
    ->Args({18, 8, 0, 0})
    ->Args({18, 8, 0, 1})
    ->Args({18, 8, 0, 2})
    ->Args({18, 8, 100, 0})
    ->Args({36, 16, 300, 1})
    ->Args({36, 16, 300, kEveryWeapon})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(480);

}  // namespace
