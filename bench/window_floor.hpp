#pragma once
// A game frame drawn by SDL in a real window, against the renderer floor: a clear
// plus one full-screen copy of the room's backdrop, drawn on the same renderer in the
// same loop, so the ratio holds however busy the machine is.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "platform/host.hpp"
#include "platform/renderer.hpp"

namespace zv::bench {

// The window, or nullptr with the benchmark skipped (no display, or SDL refused).
inline std::unique_ptr<Host> open_window(benchmark::State& state, AssetCatalog& assets, const char* title) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return nullptr;
    }
    ::setenv("SDL_RENDER_VSYNC", "0", 1);  // drawing, not waiting for the display
    HostConfig c;
    c.title = title;
    try {
        return make_sdl_host(c, assets);
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("no window: ") + e.what()).c_str());
        return nullptr;
    }
}

// What a game drawn in the window runs on.
inline GameServices window_services(Host& host, AssetCatalog& assets, Storage& storage) {
    return GameServices{&host.renderer(), &assets,          &host.audio(),   &storage,
                        &host.device(),   host.display_w(), host.display_h()};
}

class WindowFloor {
public:
    WindowFloor(Renderer& r, const AssetCatalog& assets, SpriteIndex backdrop)
        : r_(r), backdrop_(backdrop), info_(assets.sprite_info(backdrop)) {
        floor_frame();  // the backdrop's texture is made before the first timing
    }

    void floor_frame() {
        r_.begin_frame();
        r_.clear(c_black, 1);
        if (info_) {
            SpriteDraw d;
            d.sprite = backdrop_;
            d.xscale = static_cast<float>(r_.screen_w()) / static_cast<float>(info_->width);
            d.yscale = static_cast<float>(r_.screen_h()) / static_cast<float>(info_->height);
            d.x = info_->xorig * d.xscale;
            d.y = info_->yorig * d.yscale;
            r_.sprite(d);
        }
        r_.end_frame();
    }

    // One game frame then one floor frame; the game frame's seconds.
    template <class F>
    double measure(F&& game_frame) {
        using clock = std::chrono::steady_clock;
        const auto t0 = clock::now();
        game_frame();
        const auto t1 = clock::now();
        floor_frame();
        const auto t2 = clock::now();
        const double gs = std::chrono::duration<double>(t1 - t0).count();
        game_s_ += gs;
        floor_s_ += std::chrono::duration<double>(t2 - t1).count();
        ms.push_back(gs * 1000);
        return gs;
    }

    // Means over the measured frames and the ratio of the two.
    void report(benchmark::State& state) const {
        if (ms.empty() || floor_s_ <= 0) return;
        const auto n = static_cast<double>(ms.size());
        state.counters["ms_per_frame"] = game_s_ / n * 1000;
        state.counters["floor_ms"] = floor_s_ / n * 1000;
        state.counters["x_floor"] = game_s_ / floor_s_;
    }

    std::vector<double> ms;  // each game frame, milliseconds

private:
    Renderer& r_;
    SpriteIndex backdrop_;
    const SpriteInfo* info_;
    double game_s_ = 0, floor_s_ = 0;
};

}  // namespace zv::bench
