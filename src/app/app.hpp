#pragma once
// The frame loop of a run: input from the host and the touch script, one game frame,
// screenshots, restarts, and the state dump at exit.
#include <functional>
#include <string>
#include <vector>

#include "app/cli.hpp"
#include "app/touch_script.hpp"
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

}  // namespace zv
