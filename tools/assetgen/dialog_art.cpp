// Dialog and tutorial art: the portrait of Viz, the ship's voice, the frames the
// message box and the portrait sit in, and the pulsing marker that points a new
// pilot at a menu icon.
#include <cmath>

#include "generators.hpp"
#include "sprite_kit.hpp"

namespace assetgen {
namespace {

constexpr int kAvatar = 190;  // the portrait box is square, the message panel as high
constexpr int kPanelW = 800;  // message panel width
constexpr int kMarker = 200;  // the menu marker
const RGBA kFrameBlue = rgb(90, 150, 255);
const RGBA kFrameLight = rgb(190, 225, 255);

// Viz: the ship's assistant, a synthetic face behind a visor, in cool blues with
// one warm sensor light, so it reads as "friendly machine" at phone size.
Canvas viz_portrait() {
    Canvas c(kAvatar, kAvatar);
    cairo_t* cr = c.cr();
    const double m = kAvatar / 2.0;
    auto bg = linear_gradient(0, 0, 0, kAvatar, {{0, rgb(18, 34, 70)}, {1, rgb(4, 8, 22)}});
    cairo_rectangle(cr, 0, 0, kAvatar, kAvatar);
    cairo_set_source(cr, bg.get());
    cairo_fill(cr);
    // Faint circuit lines behind the head.
    for (int k = 0; k < 7; ++k) {
        const double y = 20 + k * 24;
        line(cr, {{6, y}, {30.0 + (k % 3) * 10, y}, {40.0 + (k % 3) * 10, y + 10}}, 1.5, rgb(70, 120, 200, 0.35f));
        line(cr, {{kAvatar - 6.0, y + 8}, {kAvatar - 34.0 - (k % 2) * 12, y + 8}}, 1.5, rgb(70, 120, 200, 0.35f));
    }
    const Tones shell{rgb(230, 238, 250), rgb(170, 184, 206), rgb(96, 108, 134), rgb(255, 255, 255), rgb(50, 56, 76)};
    const Tones collar{rgb(120, 150, 210), rgb(60, 84, 140), rgb(30, 44, 84), rgb(170, 200, 255), rgb(16, 22, 44)};
    plate(cr, sym_smooth({{0, 138}, {40, 142}, {70, 160}, {82, 192}, {0, 192}}, m), collar, 2, 2.5);
    plate(cr, poly({{m - 16, 118}, {m + 16, 118}, {m + 20, 146}, {m - 20, 146}}), shell, 1.5, 2);
    plate(cr, sym_smooth({{0, 26}, {36, 34}, {50, 70}, {46, 108}, {28, 130}, {0, 136}}, m), shell, 2.5, 3);
    // The visor: a dark glass band with a sweep of light.
    auto visor = sym_smooth({{0, 62}, {36, 60}, {44, 76}, {38, 92}, {0, 96}}, m);
    visor(cr);
    auto glass = linear_gradient(0, 60, 0, 96, {{0, rgb(30, 60, 110)}, {1, rgb(6, 14, 34)}});
    cairo_set_source(cr, glass.get());
    cairo_fill(cr);
    line(cr, {{m - 30, 70}, {m + 10, 66}}, 3, rgb(200, 230, 255, 0.55f));
    add_light(c, m - 16, 80, 9, rgb(255, 255, 255), rgb(110, 200, 255, 0.0f));
    add_light(c, m + 16, 80, 9, rgb(255, 255, 255), rgb(110, 200, 255, 0.0f));
    // A mouth grille and the warm forehead sensor.
    for (int k = -2; k <= 2; ++k) line(cr, {{m + k * 7, 110}, {m + k * 7, 120}}, 2, rgb(60, 70, 96));
    add_light(c, m, 44, 7, rgb(255, 236, 200), rgb(255, 150, 60, 0.0f));
    return c;
}

// Corner brackets with a glow: laid over a box's plain outline so it looks fitted.
Canvas bracket_frame(int w, int h) {
    Canvas c(w, h);
    const double e = 5, L = std::min(60.0, h / 3.0);
    std::vector<std::vector<Pt>> lines = {
        {{e, e + L}, {e, e}, {e + L, e}},
        {{w - e - L, e}, {w - e, e}, {w - e, e + L}},
        {{w - e, h - e - L}, {w - e, h - e}, {w - e - L, h - e}},
        {{e + L, h - e}, {e, h - e}, {e, h - e - L}},
    };
    neon_lines(c, lines, 4, kFrameBlue, 4);
    // A thin inner rule along the top and bottom, broken in the middle.
    cairo_t* cr = c.cr();
    for (double y : {e + 9, h - e - 9}) {
        line(cr, {{e + L + 12, y}, {w / 2.0 - 30, y}}, 1.5, rgb(150, 200, 255, 0.45f));
        line(cr, {{w / 2.0 + 30, y}, {w - e - L - 12, y}}, 1.5, rgb(150, 200, 255, 0.45f));
    }
    for (double x : {w / 2.0 - 18, w / 2.0, w / 2.0 + 18})
        add_light(c, x, e + 9, 3, kFrameLight, rgb(90, 150, 255, 0.0f));
    return c;
}

// The menu marker, white for the game to tint: sub-image 0 the still core, 1 the
// dashed ring that turns.
Canvas marker_core() {
    Canvas c(kMarker, kMarker);
    cairo_t* cr = c.cr();
    const double m = kMarker / 2.0;
    cairo_arc(cr, m, m, 62, 0, 2 * kPi);
    set_color(cr, rgb(255, 255, 255));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_arc(cr, m, m, 54, 0, 2 * kPi);
    set_color(cr, rgb(255, 255, 255, 0.18f));
    cairo_fill(cr);
    for (int k = 0; k < 4; ++k) line(cr, {polar(m, m, 66, k * 90.0), polar(m, m, 80, k * 90.0)}, 4, rgb(255, 255, 255));
    halo(c, rgb(255, 255, 255), 4, 0.7f);
    return c;
}

Canvas marker_ring() {
    Canvas c(kMarker, kMarker);
    cairo_t* cr = c.cr();
    const double m = kMarker / 2.0;
    for (int k = 0; k < 6; ++k) {
        cairo_new_path(cr);
        cairo_arc(cr, m, m, 88, (k * 60.0 + 8) * kPi / 180.0, (k * 60.0 + 44) * kPi / 180.0);
        set_color(cr, rgb(255, 255, 255));
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    halo(c, rgb(255, 255, 255), 3, 0.6f);
    return c;
}

}  // namespace

Manifest make_dialog_art(const AssetWriter& out) {
    Manifest m;
    m.sprites.push_back(out.sprite({"s_avatar", 0, 0, false}, one(viz_portrait())));
    m.sprites.push_back(out.sprite({"s_dialog_frame", 0, 0, false}, one(bracket_frame(kPanelW, kAvatar))));
    m.sprites.push_back(out.sprite({"s_avatar_frame", 0, 0, false}, one(bracket_frame(kAvatar, kAvatar))));
    std::vector<Canvas> marker;
    marker.push_back(marker_core());
    marker.push_back(marker_ring());
    m.sprites.push_back(out.sprite({"s_GUI_target", kMarker / 2.0, kMarker / 2.0, false}, marker));
    return m;
}

}  // namespace assetgen
