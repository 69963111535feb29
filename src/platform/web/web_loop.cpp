#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <utility>

#include "platform/web/web.hpp"

// zorvane_lib.js
extern "C" void zv_text_field(float x, float y, float w, float h);

namespace zv::web {
namespace {

// One page holds one game: the browser calls back into these.
struct Loop {
    std::function<double()> frame;
    std::function<void()> finished;
    bool headless = false;
    bool unpaced = false;  // one game frame per animation frame, for measuring frame times
    double fps = 60;
    double last = -1;  // seconds, the previous animation frame
    double owed = 0;   // game time the display is ahead by, in seconds
};
Loop g_loop;
std::function<std::string()> g_state;
std::function<void(DisplaySize)> g_on_resize;
std::string g_state_text;

bool step() {
    g_loop.fps = g_loop.frame();
    if (g_loop.fps > 0) return true;
    emscripten_cancel_main_loop();
    g_loop.finished();
    return false;
}

void tick() {
    if (g_loop.headless) {
        // As fast as it can, handing the page back now and then so it stays responsive.
        const double until = emscripten_get_now() + 30;
        while (step())
            if (emscripten_get_now() >= until) return;
        return;
    }
    if (g_loop.unpaced) {
        step();
        return;
    }
    // The game clock stays at its own rate whatever the display's: a 120 Hz display plays a frame
    // every second call, and a tab that stalled catches up a few frames, not hundreds.
    const double now = emscripten_get_now() / 1000;
    const double dt = 1.0 / g_loop.fps;
    if (g_loop.last < 0) g_loop.last = now - dt;
    g_loop.owed = std::min(g_loop.owed + (now - g_loop.last), 4 * dt);
    g_loop.last = now;
    // A quarter frame of slack absorbs the jitter of the display's own clock.
    for (int n = 0; n < 4 && g_loop.owed >= 0.75 * dt; ++n) {
        g_loop.owed -= dt;
        if (!step()) return;
    }
}

}  // namespace

void run_loop(std::function<double()> frame, std::function<void()> finished, bool headless) {
    g_loop.frame = std::move(frame);
    g_loop.finished = std::move(finished);
    g_loop.headless = headless;
    // The block is JavaScript: clang-format would split its ===.
    // clang-format off
    g_loop.unpaced = EM_ASM_INT({ return Module.zvPace === 'none' ? 1 : 0; }) != 0;
    // clang-format on
    emscripten_set_main_loop(tick, 0, 0);
    if (headless) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    // Leaves main for good. Its way out is a JavaScript exception, which wasm exceptions unwind
    // like any other: what the loop refers to must not live on main's stack.
    emscripten_exit_with_live_runtime();
    __builtin_unreachable();
}

DisplaySize page_css_size() {
    // The page's safe area (index.html's #safe), where the page has one.
    return {EM_ASM_INT({
                const safe = document.getElementById('safe');
                return safe ? safe.clientWidth : window.innerWidth;
            }),
            EM_ASM_INT({
                const safe = document.getElementById('safe');
                return safe ? safe.clientHeight : window.innerHeight;
            })};
}

DisplaySize page_device_size() {
    const DisplaySize css = page_css_size();
    const double ratio = emscripten_get_device_pixel_ratio();
    return {static_cast<int>(css.w * ratio + 0.5), static_cast<int>(css.h * ratio + 0.5)};
}

void watch_page_size(std::function<void(DisplaySize)> on_resize) {
    g_on_resize = std::move(on_resize);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false,
                                   [](int, const EmscriptenUiEvent*, void*) -> EM_BOOL {
                                       if (g_on_resize) g_on_resize(page_css_size());
                                       return false;
                                   });
}

void publish_state(std::function<std::string()> state) {
    g_state = std::move(state);
}

void report_done() {
    EM_ASM({
        window.zorvane = window.zorvane || {};
        window.zorvane.done = true;
    });
}

void show_keyboard(bool on) {
    if (on)
        EM_ASM({
            if (Module.zvKeyboard) Module.zvKeyboard(true);
        });
    else
        EM_ASM({
            if (Module.zvKeyboard) Module.zvKeyboard(false);
        });
}

void offer_text_field(float x, float y, float w, float h) {
    zv_text_field(x, y, w, h);
}

void flush_saves() {
    EM_ASM({
        if (Module.zvFlushSaves) Module.zvFlushSaves();
    });
}

}  // namespace zv::web

// window.zorvane.state() reads this.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zv_web_state() {
    zv::web::g_state_text = zv::web::g_state ? zv::web::g_state() : std::string("{}");
    return zv::web::g_state_text.c_str();
}
