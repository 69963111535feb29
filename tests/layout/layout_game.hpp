#pragma once
// A headless game measured by the real fonts, on one of the screen shapes a phone has,
// and the ways a player reaches each screen: touches aimed at what the last frame drew.
#include <functional>
#include <string>

#include "harness/test_game.hpp"
#include "layout_check.hpp"

namespace zv::test {

struct Shape {
    int w, h;
};
inline constexpr Shape kShapes[] = {{1080, 1920}, {1080, 2400}, {1536, 2048}};

// Text metrics of the real fonts (a headless SDL renderer that draws nothing).
Renderer& font_metrics();

struct LayoutGame : TestGame {
    // With pixels, the game draws there (a real renderer) instead of recording.
    explicit LayoutGame(Shape s, std::uint64_t seed = 1, Renderer* pixels = nullptr);
    Frame frame() { return read_frame(renderer(), assets()); }
    std::vector<std::string> faults() { return layout_faults(frame(), renderer()); }
    void tap(double x, double y);
    // A tap on the middle of the text drawn on the screen; false when none shows.
    bool tap_text(const std::string& s);
    // The finger held on that text for n frames.
    bool hold_text(const std::string& s, int frames);
    // Developer tools on and play started equipped, parked in Idle.
    void start_play();
};

// On the open star map, the panel of one record (see navigation screens), drawn into the last frame.
void show_record(LayoutGame& t, int threat, bool here, int mine, const std::string& objective);

struct ScreenCase {
    const char* name;
    std::function<void(LayoutGame&)> reach;
};
const std::vector<ScreenCase>& every_screen();

}  // namespace zv::test
