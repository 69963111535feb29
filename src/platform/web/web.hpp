#pragma once
// The page around the game: its animation frames drive the frame loop, and its script
// reads the game's state and learns when a run is over.
#include <functional>
#include <string>

namespace zv::web {

// Never returns (see Host::run).
[[noreturn]] void run_loop(std::function<double()> frame, std::function<void()> finished, bool headless);
void publish_state(std::function<std::string()> state);
void report_done();
// Writes the save folder through to the browser's storage.
void flush_saves();

}  // namespace zv::web
