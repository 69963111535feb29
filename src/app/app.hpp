#pragma once
// The frame loop of a run: input from the host and the touch script, one game frame,
// screenshots, restarts, and the state dump at exit.
#include <functional>
#include <string>
#include <vector>

#include "app/cli.hpp"
#include "app/touch_script.hpp"
#include "core/game.hpp"
#include "platform/host.hpp"
#include "platform/storage.hpp"

namespace zv {

using PngWriter = std::function<bool(const RgbaImage&, const std::string& file, std::string* error)>;

struct AppRun {
    const CommandLine* cli = nullptr;
    Host* host = nullptr;
    AssetCatalog* assets = nullptr;
    Storage* storage = nullptr;
    std::string script;  // a touch script already checked, played as its frames come
    PngWriter write_png;
};

// Returns the process exit status.
int run_app(AppRun run);

// A headless run (a replay, a soak, a test script) must never open a browser: it
// logs the address it was asked to open and reports it opened. It is also offline,
// whatever the machine's network: the reward screen's video button would otherwise
// make a replay play out differently on a machine with a network and one without.
class HeadlessDevice final : public Device {
public:
    explicit HeadlessDevice(Device& real);
    bool network_connected() override { return false; }
    bool open_url(const std::string& url) override;
    std::optional<DisplaySize> fullscreen_display() const override { return real_->fullscreen_display(); }

private:
    Device* real_;
};

// A booted game for the run, as run_app makes it (also at a restart).
std::unique_ptr<Game> new_game(const AppRun& run, Device& device);

}  // namespace zv
