#pragma once
// The page around the game: its animation frames drive the frame loop, and its script
// reads the game's state and learns when a run is over.
#include <functional>
#include <string>

#include "platform/device.hpp"

namespace zv::web {

// Never returns (see Host::run).
[[noreturn]] void run_loop(std::function<double()> frame, std::function<void()> finished, bool headless);
void publish_state(std::function<std::string()> state);
void report_done();
// The page's safe area (clear of notches and rounded corners) in CSS pixels, and in the
// device's own pixels (the game's display).
DisplaySize page_css_size();
DisplaySize page_device_size();
// on_resize(css size) runs whenever the page changes size (a rotation, a resized window).
void watch_page_size(std::function<void(DisplaySize)> on_resize);
// The phone's keyboard, for a name field: the page focuses (or lets go of) its text field.
void show_keyboard(bool on);
// Where on the page (CSS pixels of the canvas) a touch opens a text field; w = 0 for nowhere.
void offer_text_field(float x, float y, float w, float h);
// Writes the save folder through to the browser's storage.
void flush_saves();

}  // namespace zv::web
