// Collision cost per frame with a boss barrage's worth of enemies and hero bullets:
// bullets fly up and listen for enemies (a hit destroys the bullet, which comes back
// at the bottom), enemies drift sideways and ask each frame whether they touch the
// hero (instance_place) and where the nearest hero is. Nothing is drawn.
#include <benchmark/benchmark.h>

#include "platform/recording_renderer.hpp"
#include "runtime/world.hpp"

namespace {

class BenchEnemyPar : public zv::Instance {
    ZV_OBJECT(BenchEnemyPar, zv::Instance)
};

class BenchHero final : public zv::Instance {
    ZV_OBJECT(BenchHero, zv::Instance)
public:
    void draw() override {}
};

class BenchEnemy final : public BenchEnemyPar {
    ZV_OBJECT(BenchEnemy, BenchEnemyPar)
public:
    void step() override {
        x += dx;
        if (x < 0 || x > 1440) dx = -dx;
        image_angle += 1;  // spinning without a precise mask: the rotated box decides
        touching = static_cast<bool>(world().instance_place(*this, x, y, BenchHero::static_type()));
        target = world().nearest(BenchHero::static_type(), x, y);
    }
    void draw() override {}
    double dx = 1;
    bool touching = false;
    zv::InstanceId target;
};

class BenchBullet final : public zv::Instance {
    ZV_OBJECT(BenchBullet, zv::Instance)
public:
    void step() override {
        if (y < -50) y += 2000;
    }
    void collision(zv::Instance&) override {
        ++hits;
        y += 2000;  // back to the bottom instead of a destroy and a create: the count stays fixed
    }
    void draw() override {}
    int hits = 0;
};

zv::AssetCatalog bench_catalog() {
    zv::AssetCatalog c;
    zv::SpriteInfo enemy;
    enemy.name = "s_enemy";
    enemy.frames = 1;
    enemy.width = enemy.height = 64;
    enemy.xorig = enemy.yorig = 32;
    enemy.bbox = {4, 4, 60, 60};
    c.sprites.push_back(enemy);
    zv::SpriteInfo bullet = enemy;
    bullet.name = "s_bullet";
    bullet.width = 8;
    bullet.height = 24;
    bullet.xorig = 4;
    bullet.yorig = 12;
    bullet.bbox = {1, 0, 7, 24};
    c.sprites.push_back(bullet);
    c.rebuild_index();
    return c;
}

void BM_EnemiesAndBullets(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    zv::AssetCatalog assets = bench_catalog();
    zv::RecordingRenderer renderer(assets);
    renderer.record = false;
    zv::World world({&renderer, &assets, nullptr}, 1);
    const zv::SpriteIndex s_enemy = assets.sprite("s_enemy"), s_bullet = assets.sprite("s_bullet");
    world.create<BenchHero>(720, 1700, [&](BenchHero& h) { h.sprite_index = s_enemy; });
    // Enemies over the whole play field (the upper half crowded, as in a wave), bullets below them.
    for (int k = 0; k < n; ++k) {
        const double ex = (k * 97) % 1440, ey = 100 + (k * 53) % 1800;
        world.create<BenchEnemy>(ex, ey, [&](BenchEnemy& e) {
            e.sprite_index = s_enemy;
            e.image_speed = 0;
            e.dx = (k % 2) ? 1.5 : -1.5;
        });
        const double bx = (k * 131) % 1440, by = (k * 71) % 1950;
        world.create<BenchBullet>(bx, by, [&](BenchBullet& b) {
            b.sprite_index = s_bullet;
            b.image_speed = 0;
            b.speed = 12;
            b.direction = 90;
            b.listen_collisions(BenchEnemyPar::static_type());
        });
    }
    const zv::InputFrame input;
    for (int k = 0; k < 5; ++k) world.run_frame(input);  // settle
    for (auto _ : state) world.run_frame(input);
    long hits = 0;
    world.each<BenchBullet>([&](BenchBullet& b) { hits += b.hits; });
    state.counters["instances"] = static_cast<double>(world.instance_count());
    state.counters["hits/frame"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EnemiesAndBullets)->Arg(100)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond);

}  // namespace
