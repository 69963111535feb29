// Runtime overhead per frame: 2000 instances, each with a step handler, one frame
// timer re-armed when it fires, and built-in motion; nothing drawn.
#include <benchmark/benchmark.h>

#include "platform/recording_renderer.hpp"
#include "runtime/world.hpp"

namespace {

class Mover final : public zv::Instance {
    ZV_OBJECT(Mover, zv::Instance)
public:
    void create() override {
        speed = 2;
        direction = 45;
        set_timer(0, 30);
    }
    void step() override { counter += 1; }
    void alarm(int) override {
        direction += 90;
        set_timer(0, 30);
    }
    void draw() override {}
    double counter = 0;
};

void BM_Runtime2000Instances(benchmark::State& state) {
    zv::AssetCatalog assets;
    zv::RecordingRenderer renderer(assets);
    renderer.record = false;
    zv::World world({&renderer, &assets, nullptr}, 1);
    for (int i = 0; i < 2000; ++i) world.create<Mover>(i % 1000, i / 1000.0);
    const zv::InputFrame input;
    for (auto _ : state) world.run_frame(input);
    state.counters["instances"] = static_cast<double>(world.instance_count());
}
BENCHMARK(BM_Runtime2000Instances)->Unit(benchmark::kMicrosecond);

}  // namespace
