#pragma once
// The drawing sequence every terminal screen shares, and the build order of a
// hologram panel (background, content, border), for projected and direct panels.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/game.hpp"

namespace zv {

// Dark backdrop behind the terminal display, the screen's own content, then the
// s_Terminal frame over it. For a screen's end-of-GUI-draw handler.
void scr_draw_terminal_screen(Game& game, const std::function<void()>& content);

// The terminal screen with its unchanging layers composed once: under the content lie
// the dark backdrop and the layers of the screen that stay the same while still_key does;
// over it lies the frame. Where the moving content draws, those layers are drawn around it
// in that order; everywhere else one composed image stands for all of them, the same
// picture for a fraction of the blending. Where the renderer cannot compose, every layer
// is drawn in turn. Both callbacks draw in screen coordinates, in a GUI pass (no view
// offset). A plain member of the screen; release() belongs in its clean-up.
class ComposedTerminal {
public:
    void draw(Game& game, std::uint64_t still_key, const std::function<void()>& still,
              const std::function<void()>& moving);
    void release(Game& game);

    static constexpr int kTile = 16;  // the moving content's boxes are rounded out to tiles of this size

private:
    // Makes both images when missing, lost, or out of date; false when it cannot.
    bool compose(Game& game, std::uint64_t still_key, const std::function<void()>& still);

    SurfaceIndex under_ = kNoAsset;         // the dark backdrop and the still layers
    SurfaceIndex whole_ = kNoAsset;         // those with the frame over them
    TerminalDrawData built_{};              // the layout they were composed for
    std::optional<TerminalDrawData> last_;  // the layout of the frame before, once drawn
    std::uint64_t built_key_ = 0;
    int x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;  // the screen box both images cover
    std::vector<std::uint8_t> dirty_;      // per tile: the moving content draws there
};

// One panel at (x, y): the background at scale 2, the content, the s_holoback border.
// `background` is s_holoback by default; the reward panel passes s_holoback1.
void scr_draw_holo_panel(Game& game, double x, double y, const std::function<void()>& content,
                         SpriteIndex background = kNoAsset);

// A direct panel: drawn each frame straight onto the screen at the panel's place above
// the terminal; touches are tested in screen coordinates.
void scr_draw_direct_panel(Game& game, const std::function<void(double x, double y)>& content,
                           SpriteIndex background = kNoAsset);

}  // namespace zv
