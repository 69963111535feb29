#pragma once
// The machine the game runs on: a window with a hardware (or software) renderer,
// or a headless off-screen surface with no audio device. Made by make_sdl_host.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/assets.hpp"
#include "platform/audio_device.hpp"
#include "platform/device.hpp"
#include "platform/input.hpp"
#include "platform/renderer.hpp"

namespace zv {

struct HostConfig {
    bool headless = false;
    int window_w = 540, window_h = 960;  // the display size the logical screen is computed from
    // The window at that size scaled down to fit the screen it opens on (9:16, at most 90 % of
    // the usable height); off when the size was asked for.
    bool fit_window = true;
    std::optional<WindowPlace> place;  // where the player left the window last time
    std::string title = "Zorvane";     // window caption
    // Headless only: false rasterises nothing (no screenshot will read the screen), so a replay
    // or a soak costs the game's own work. The game's queries of the renderer answer the same.
    bool draw = true;
    // A touch script drives the run: it plays on the screen it was recorded on, the desktop
    // window's, even where a phone's display would set another (in a browser).
    bool scripted = false;
};

class Host {
public:
    virtual ~Host() = default;
    virtual Renderer& renderer() = 0;
    virtual AudioDevice& audio() = 0;
    virtual Device& device() = 0;
    // The display size the game computes its logical screen from (the window size
    // asked for on a desktop; the screen on a phone).
    virtual int display_w() const = 0;
    virtual int display_h() const = 0;
    // Events since the last call, as one frame of input. The touch point is mapped
    // from the window into the logical screen (letterboxed).
    virtual InputFrame poll() = 0;
    // Seconds since start, for the real-time frame pacing of a window.
    virtual double seconds() const = 0;
    virtual void sleep(double seconds) = 0;
    virtual bool headless() const = 0;
    // The per-user data folder (created if missing).
    virtual std::filesystem::path data_dir() const = 0;

    // Drives the frame loop: frame() plays one game frame and returns the frame rate to pace
    // the next one at, or 0 when the run is over; then finished() runs once. A window is paced
    // in real time, a headless run goes as fast as it can. It returns after finished(); in a
    // browser it never returns: the page's animation frames call both, and the caller's stack
    // stays as it is.
    virtual void run(std::function<double()> frame, std::function<void()> finished);
    // The game's state as JSON, for a page's script to read (a browser's host only).
    virtual void publish_state(std::function<std::string()> /*state*/) {}
    // The run is over in the page (a browser's host only).
    virtual void report_done() {}
    // Carries the save folder to storage that outlives the page (a browser's host only).
    virtual void keep_saves() {}
};

// SDL's per-user data folder for the game, created if missing. Without HOME (where SDL
// finds none) the same folder under the home directory of the user's account entry;
// empty when there is none either: never the working folder.
std::filesystem::path user_data_dir();

// Throws std::runtime_error with a clear message when SDL cannot start. The catalogue
// must outlive the host; the renderer loads every sprite's pixels from it.
std::unique_ptr<Host> make_sdl_host(const HostConfig& config, AssetCatalog& assets);

}  // namespace zv
