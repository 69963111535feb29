// savegame_save and savegame_load of a full star map, in a folder in memory
// (/dev/shm when there is one) so the numbers are the game's work, not the disk's.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "core/campaign_globals.hpp"
#include "equipment/economy.hpp"
#include "persistence/savegame.hpp"
#include "platform/storage.hpp"
#include "starmap/overworld.hpp"

namespace {

namespace fs = std::filesystem;

// Each benchmark declares one of these first, so the folder outlives the timed loop and is removed
// when the function returns.
class SaveFolder {
public:
    SaveFolder() {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "zv-bench-XXXXXX").string();
        // mkdtemp replaces the six X's inside pattern itself, so after the call pattern holds the
        // name of the new folder.
        if (::mkdtemp(pattern.data())) dir_ = pattern;
        storage_ = std::make_unique<zv::Storage>(dir_);
    }
    ~SaveFolder() {
        // With ec a failed removal is reported, not thrown; an exception leaving a destructor
        // would end the process.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // A copy would delete the folder while the other object still used it.
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;
    zv::Storage& storage() { return *storage_; }

private:
    fs::path dir_;
    std::unique_ptr<zv::Storage> storage_;
};

// A full map (18 regular records and the mining sites), every item owned and upgraded.
zv::CampaignGlobals full_game() {
    zv::CampaignGlobals g;
    g.TerminalDrawData = zv::scr_set_Terminal_draw_data(zv::kTerminalImageW, zv::kTerminalImageH, 1760, 1080);
    g.Milestone = 12;
    // The fixed seed starts the generator in the same state for both benchmarks.
    zv::Random rng(2024);
    zv::gen_Overworld(g, rng);
    for (int slot = 0; slot < zv::kEquipSlots; ++slot)
        for (int item = 0; item < zv::equip_item_count(g.EquipmentData, slot); ++item) {
            zv::scr_Equip(g, slot, item, {});
            // Set after scr_Equip, so 3 and 5 stand whatever that call left here.
            g.ARY_Equip[static_cast<std::size_t>(slot)][static_cast<std::size_t>(item)][1] = 3;
            g.ARY_Equip[static_cast<std::size_t>(slot)][static_cast<std::size_t>(item)][2] = 5;
        }
    g.Coin = 987654;
    g.Scrap = 12345;
    g.CompanyName = "Zorvane Salvage Co";
    return g;
}

void BM_savegame_save(benchmark::State& state) {
    SaveFolder folder;
    const zv::CampaignGlobals g = full_game();
    for (auto _ : state) benchmark::DoNotOptimize(zv::savegame_save(g, folder.storage()));
    // Worked out after the loop, so it costs no measured time; the extra byte is the closing NUL,
    // which the save fuzzer also appends to this text.
    state.SetLabel(std::to_string(zv::savegame_text(g).size() + 1) + " bytes");
}
BENCHMARK(BM_savegame_save)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_savegame_load(benchmark::State& state) {
    SaveFolder folder;
    const zv::CampaignGlobals saved = full_game();
    // One untimed save gives the loop a file to read.
    zv::savegame_save(saved, folder.storage());
    zv::Random rng(1);
    for (auto _ : state) {
        // New globals for each pass, so no load starts from the last one's result; making and
        // destroying them is part of the measured time.
        zv::CampaignGlobals g;
        benchmark::DoNotOptimize(zv::savegame_load(g, folder.storage(), rng));
        benchmark::DoNotOptimize(g.LIST_Overworld.data());
    }
}
BENCHMARK(BM_savegame_load)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
