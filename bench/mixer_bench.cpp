// What the mix costs per second of sound, in the busiest fight's shape: the battle
// track streamed, ninety explosions and a dozen shots on top (most of them past the
// newest plays of their sound, which still run but are not summed aloud).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/assets.hpp"
#include "platform/mixer.hpp"
#include "platform/sdl/sound_bank.hpp"

namespace {

using namespace zv;

void BM_MixOneSecond(benchmark::State& state) {
    constexpr int kRate = 32000, kBuffer = 1024;
    const AssetCatalog assets = load_asset_catalog(ZV_BENCH_ASSET_DIR);
    sdl::SoundBank bank(assets, kRate);
    Mixer mixer(kRate);
    std::vector<VoiceState> voices;
    const auto add = [&](const char* name, int n) {
        for (int i = 0; i < n; ++i) {
            VoiceState v;
            v.voice = static_cast<int>(voices.size()) + 1;
            v.sound = assets.sound(name);
            v.loop = true;  // kept playing for the whole run
            v.position = 0.01 * i;
            voices.push_back(v);
        }
    };
    add("snd_battle", 1);
    add("snd_explosion_04", static_cast<int>(state.range(0)));
    add("snd_shot_06", 4);
    add("snd_enemy_shoot", 4);
    add("snd_missile_hit", 4);
    std::vector<Mixer::Opened> opened;
    for (std::size_t i : mixer.fresh(voices)) opened.push_back({voices[i].voice, bank.open(voices[i].sound)});
    mixer.update(voices, MixLevels{}, std::move(opened));
    std::vector<float> out(kBuffer * 2);
    for (auto _ : state) {
        for (int done = 0; done < kRate; done += kBuffer) mixer.render(out.data(), kBuffer);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = static_cast<double>(voices.size());
}
// explosions at once
BENCHMARK(BM_MixOneSecond)->Arg(2)->Arg(90)->Unit(benchmark::kMillisecond);

}  // namespace
