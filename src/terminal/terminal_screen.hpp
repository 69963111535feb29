#pragma once
// The drawing sequence every terminal screen shares, and the build order of a
// hologram panel (background, content, border), for projected and direct panels.
#include <functional>

#include "core/game.hpp"

namespace zv {

// Dark backdrop behind the terminal display, the screen's own content, then the
// s_Terminal frame over it. For a screen's end-of-GUI-draw handler.
void scr_draw_terminal_screen(Game& game, const std::function<void()>& content);

// One panel at (x, y): the background at scale 2, the content, the s_holoback border.
// `background` is s_holoback by default; the reward panel passes s_holoback1.
void scr_draw_holo_panel(Game& game, double x, double y, const std::function<void()>& content,
                         SpriteIndex background = kNoAsset);

// A direct panel: drawn each frame straight onto the screen at the panel's place above
// the terminal; touches are tested in screen coordinates.
void scr_draw_direct_panel(Game& game, const std::function<void(double x, double y)>& content,
                           SpriteIndex background = kNoAsset);

}  // namespace zv
