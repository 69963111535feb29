#include "core/widgets.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "core/utilities.hpp"
#include "maths/maths.hpp"

namespace zv {

bool scr_click_button(Game& game, double x, double y, SpriteIndex sprite, double frame, Color colour, double alpha,
                      double radius) {
    const Globals& G = game.g();
    Draw& d = game.world().draw();
    const bool hit = G.k_TOUCH0 && maths::hypot(G.Mx - x, G.My - y) <= radius;
    d.sprite_ext(sprite, frame, x, y, 1, 1, 0, colour, alpha);
    if (G.Debug) d.circle(x, y, radius, true);
    return hit;
}

bool scr_click_button_edge(Game& game, double x, double y, int hdir, int vdir, double dist, SpriteIndex sprite,
                           double frame, Color colour, double alpha, double radius) {
    return scr_click_button(game, x + dist * hdir, y + dist * vdir, sprite, frame, colour, alpha, radius);
}

bool scr_draw_text_button(Game& game, double px, double py, double x, double y, double w, double h,
                          const std::string& text, double scale) {
    game.world().draw().text_transformed(x, y, text, scale, scale, 0);
    // Tests the point alone, not the touch state, so a caller that wants a press must also check
    // k_TOUCH0.
    return px >= x - w / 2 && px <= x + w / 2 && py >= y - h / 2 && py <= y + h / 2;
}

void scr_draw_status_bar(Game& game, double value, double max, int variant, int column, Color colour,
                         const StatusLabel& label) {
    constexpr double kW = 20, kH = 600;
    Draw& d = game.world().draw();
    d.set_alpha(0.5);
    d.set_color(c_white);
    // Variant 0 starts 150 px from the top and fills downward; the others end 100 px above the
    // screen's bottom and fill upward.
    const double top = variant == 0 ? 150 : game.g().ScreenH - 700;
    const double left = 20 + column * 40;
    // A value of 50 with max 200 fills 0.25 * 600 = 150 px.
    const double fill = std::clamp(scr_percent_decimal(value, max), 0.0, 1.0) * kH;

    auto bar = [&](Color c, double a) {
        d.rectangle_color(left, top, left + kW, top + kH, c_black, a, false);
        d.rectangle_color(left, top, left + kW, top + kH, c_black, a, true);
        if (fill <= 0) return;
        if (variant == 0)
            d.rectangle_color(left, top, left + kW, top + fill, c, a, false);
        else
            d.rectangle_color(left, top + kH - fill, left + kW, top + kH, c, a, false);
    };
    bar(colour, 0.5);
    if (value >= max) {
        // A white sheen on a full bar.
        d.rectangle_color(left, top, left + kW, top + kH, c_white, 0.25, false);
    }

    const double cx = left + 10, cy = top - 35;
    // The sprite wins when a label carries both.
    if (label.sprite != kNoAsset) {
        d.sprite_ext(label.sprite, 0, cx, cy, 1, 1, 0, c_silver, d.alpha);
    } else if (!label.text.empty()) {
        d.set_font(game.world().font("fnt_Aero_small"));
        d.set_halign(1);
        d.set_valign(1);
        d.text_color(cx, cy, label.text, 1, 1, 0, c_silver, 0.5);
    }
    d.set_color(c_white);
}

void scr_draw_set_text(Game& game, int valign, int halign, FontIndex font, std::optional<Color> colour, double alpha) {
    Draw& d = game.world().draw();
    // Out-of-range values are ignored as well, not only -1.
    if (valign >= 0 && valign <= 2) d.set_valign(valign);
    if (halign >= 0 && halign <= 2) d.set_halign(halign);
    if (font != kNoAsset) d.set_font(font);
    if (colour) d.set_color(*colour);
    if (alpha != -1) d.set_alpha(static_cast<float>(alpha));
}

bool on_picture(const World& w, SpriteIndex sprite, double px, double py, double cx, double cy) {
    const SpriteInfo* b = w.assets().sprite_info(sprite);
    if (!b) return false;
    const double left = cx - b->xorig;
    const double top = cy - b->yorig;
    return px >= left + b->bbox.left && px <= left + b->bbox.right && py >= top + b->bbox.top &&
           py <= top + b->bbox.bottom;
}

}  // namespace zv
