#pragma once
// A booted 540 x 960 game under seed 1 on the recording renderer and null devices,
// with a save folder of its own, emptied on the way in and on the way out.
#include <filesystem>

#include "core/game.hpp"
#include "platform/audio_device.hpp"
#include "platform/recording_renderer.hpp"

namespace zv::bench {

struct HeadlessGame {
    explicit HeadlessGame(const char* folder)
        : save(emptied(std::filesystem::temp_directory_path() / folder)),
          assets(load_asset_catalog(ZV_BENCH_ASSET_DIR)),
          renderer(assets),
          storage(save),
          game(GameServices{&renderer, &assets, &audio, &storage, &device, 540, 960}, GameOptions{1, false}) {
        game.boot();
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;
    ~HeadlessGame() {
        game.world().clear();
        std::filesystem::remove_all(save);
    }

    std::filesystem::path save;
    AssetCatalog assets;
    RecordingRenderer renderer;
    NullAudioDevice audio;
    NullDevice device;
    Storage storage;
    Game game;

private:
    static std::filesystem::path emptied(std::filesystem::path p) {
        std::filesystem::remove_all(p);
        return p;
    }
};

}  // namespace zv::bench
