#pragma once
// The flight HUD the game controller draws last in every frame: vignette, hull
// wedges, steering circle, bottom menu, currency bar and, in combat, the hull bar.
#include "core/state.hpp"

namespace zv {

class SYS_Game;

inline constexpr int kHullWedges = 8;
inline constexpr int kMenuIcons = 4;
inline constexpr int kPauseIcon = 3;
// Each icon is centred this far above the screen's bottom edge, touched within the radius.
inline constexpr double kMenuIconRise = 100, kMenuIconRadius = 100;

// Wedges lit per side: every whole i below 8 * hull / max, so a started wedge counts.
int hud_wedge_count(double hull, double hull_max);
// One frame of a counter's roll toward its true amount.
double hud_ease(double shadow, double target);
// The number a rolling counter shows: rounded toward the true amount.
double hud_shown(double shadow, double target);
// Whether bottom-menu icon i is offered in a state, and the state it requests.
bool hud_icon_shown(int icon, GameState state, int milestone);
GameState hud_icon_request(int icon);

// The HUD's fades and rolling counters, one frame; the draw only shows them.
void hud_step(SYS_Game& controller);
void scr_draw_hud(SYS_Game& controller);

}  // namespace zv
