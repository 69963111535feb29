#pragma once
// The touch widgets every screen uses, drawn and hit-tested in the same GUI call,
// and two shared drawing shortcuts.
#include <optional>
#include <string>

#include "platform/types.hpp"

namespace zv {

class Game;
class World;

// True when a touch-down happens this frame within radius of (x, y); draws the button.
bool scr_click_button(Game& game, double x, double y, SpriteIndex sprite, double frame, Color colour, double alpha,
                      double radius);
// scr_click_button at (x + dist * hdir, y + dist * vdir).
bool scr_click_button_edge(Game& game, double x, double y, int hdir, int vdir, double dist, SpriteIndex sprite,
                           double frame, Color colour, double alpha, double radius);
// Draws text at (x, y); true when the probe point lies in the w x h rectangle centred there (edges included).
bool scr_draw_text_button(Game& game, double px, double py, double x, double y, double w, double h,
                          const std::string& text, double scale);

// True when (px, py) lies on the inked box of sprite drawn at 1:1 with its origin at (cx, cy):
// a button answers wherever its picture shows, and nowhere else.
bool on_picture(const World& w, SpriteIndex sprite, double px, double py, double cx, double cy);

// A status bar's label: a sprite, a text, or nothing.
struct StatusLabel {
    SpriteIndex sprite = kNoAsset;
    std::string text;
};
// One vertical bar, 20 x 600, filled to value / max.
void scr_draw_status_bar(Game& game, double value, double max, int variant, int column, Color colour,
                         const StatusLabel& label);

// Each argument left as -1 / nullopt keeps its setting.
void scr_draw_set_text(Game& game, int valign, int halign, FontIndex font, std::optional<Color> colour, double alpha);

}  // namespace zv
