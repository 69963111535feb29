// Feeds arbitrary bytes to the game as its save file and, when the loader takes them,
// plays a few hundred frames of random input from there: a value that loads but breaks
// play (a count that overflows, an index past a table) shows as a crash or a sanitizer
// report. Play continues the save from the title hologram; then the developer tools
// start a test fight, so its cleared waves, their pickups and the reward come round
// within the run (the main menu is not touched again, nor T pressed: starting play with
// the tools on overwrites the loaded money).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/game.hpp"
#include "core/gamestate.hpp"
#include "persistence/save_settings.hpp"
#include "persistence/savegame.hpp"
#include "platform/audio_device.hpp"
#include "platform/device.hpp"
#include "platform/log.hpp"
#include "platform/recording_renderer.hpp"

namespace {

constexpr int kFrames = 400;
constexpr int kFight = 250;  // frames of the test fight before any key may lead elsewhere

zv::AssetCatalog& assets() {
    static zv::AssetCatalog catalog = zv::load_asset_catalog(ZV_FUZZ_ASSET_DIR);
    return catalog;
}

const std::filesystem::path& save_dir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("zorvane-play-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

std::uint64_t hash_of(std::string_view bytes) {
    std::uint64_t h = 1469598103934665603ULL;
    for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return h;
}

void check_counts(const zv::Globals& g) {
    for (int v : {g.Coin, g.Scrap, g.Gem, g.Milestone})
        if (v < 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zv::log::set_level(zv::log::Level::Error);
    assets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        // Only what loads is played: the rest is the loader fuzzer's.
        zv::CampaignGlobals probe;
        zv::Random rng(1);
        if (zv::savegame_load_bytes(probe, bytes, rng).result != zv::SaveLoad::Loaded) return 0;
    }
    std::filesystem::remove_all(save_dir());
    zv::Storage storage(save_dir());
    if (!storage.write(std::string(zv::save_settings::kSaveFile), bytes)) return 0;

    zv::RecordingRenderer renderer(assets());
    zv::NullAudioDevice audio;
    zv::NullDevice device;
    zv::GameServices s;
    s.renderer = &renderer;
    s.assets = &assets();
    s.audio_device = &audio;
    s.storage = &storage;
    s.device = &device;
    s.display_w = 1080;
    s.display_h = 1920;
    const std::uint64_t seed = hash_of(bytes);
    auto game = std::make_unique<zv::Game>(s, zv::GameOptions{seed, true});
    game->boot();

    // The input's own numbers, apart from the game's engine.
    zv::Random input_rng(seed ^ 0x5bd1e995);
    const auto below = [&](int n) { return static_cast<int>(input_rng.irange(0, n - 1)); };
    constexpr int kKeys = static_cast<int>(zv::Key::Tab) + 1;
    bool down = false;
    for (int f = 0; f < kFrames; ++f) {
        zv::InputFrame in;
        in.x = static_cast<float>(below(1280) - 100);
        in.y = static_cast<float>(below(2120) - 100);
        const bool menu = game->g().Gamestate == zv::MainMenu;
        if (f == 4 || f == 5) {
            // "Continue" on the title hologram: play starts from the loaded save.
            in.x = 540, in.y = 1200;
            in.pressed = f == 4;
            in.released = f == 5;
            in.held = f == 4;
            down = false;
        } else if (below(4) == 0 && !menu) {
            in.pressed = !down;
            in.released = down;
            down = !down;
        }
        if (f > 5) in.held = down;
        if (f == 10) in.keys.push_back(zv::Key::F12);  // the developer keys that need Debug
        if (f == 12) in.keys.push_back(static_cast<zv::Key>(static_cast<int>(zv::Key::D0) + below(5)));
        // Any key but T, whose start of play overwrites the loaded money.
        if (const auto k = static_cast<zv::Key>(below(kKeys)); f > kFight && below(40) == 0 && k != zv::Key::T)
            in.keys.push_back(k);
        if (f % 10 == 0) in.keys.push_back(zv::Key::D);  // cleared waves drop crates
        if (f > kFight && below(200) == 0) in.back = true;
        game->run_frame(in);
        check_counts(game->g());
        zv::World& w = game->world();
        if (w.end_requested()) break;
        if (w.restart_requested()) {
            game.reset();
            game = std::make_unique<zv::Game>(s, zv::GameOptions{seed, true});
            game->boot();
        }
    }
    return 0;
}
