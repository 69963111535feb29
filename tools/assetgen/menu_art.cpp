// Main-menu and reward-screen art: the title emblem the title hologram projects, the
// developer's portrait on the note, and the video icon of the reward panel.
#include <cmath>

#include "generators.hpp"
#include "sprite_kit.hpp"

namespace assetgen {
namespace {

const RGBA kHolo = rgb(170, 255, 200);  // the projector tints nothing: the emblem carries its own green-white

// Squared letters on a 60 x 90 cell, as polylines: the wordmark needs no font.
std::vector<std::vector<Pt>> letter(char ch, double x, double y) {
    auto p = [&](double u, double v) { return Pt{x + u, y + v}; };
    switch (ch) {
        case 'Z':
            return {{p(0, 0), p(60, 0), p(0, 90), p(60, 90)}};
        case 'O':
            return {{p(14, 0), p(46, 0), p(60, 14), p(60, 76), p(46, 90), p(14, 90), p(0, 76), p(0, 14), p(14, 0)}};
        case 'R':
            return {{p(0, 90), p(0, 0), p(46, 0), p(60, 14), p(60, 34), p(46, 48), p(0, 48)}, {p(30, 48), p(60, 90)}};
        case 'V':
            return {{p(0, 0), p(30, 90), p(60, 0)}};
        case 'A':
            return {{p(0, 90), p(24, 0), p(36, 0), p(60, 90)}, {p(10, 58), p(50, 58)}};
        case 'N':
            return {{p(0, 90), p(0, 0), p(60, 90), p(60, 0)}};
        case 'E':
            return {{p(60, 0), p(0, 0), p(0, 90), p(60, 90)}, {p(0, 45), p(42, 45)}};
        default:
            return {};
    }
}

// The title emblem: the wordmark on top, the button plate in the middle (the label is
// drawn at the image centre), the projector's rays at the base.
constexpr int kBeginW = 640, kBeginH = 560;
Canvas title_emblem() {
    Canvas c(kBeginW, kBeginH);
    cairo_t* cr = c.cr();
    constexpr double cx = kBeginW / 2.0, cy = kBeginH / 2.0;

    // Plate: dark glass with a bright chamfered rim and corner ticks.
    chamfer_path(cr, cx - 290, cy - 95, cx + 290, cy + 95, 34);
    auto glass =
        linear_gradient(0, cy - 95, 0, cy + 95,
                        {{0, rgb(40, 120, 80, 0.55f)}, {0.5f, rgb(10, 50, 30, 0.35f)}, {1, rgb(40, 120, 80, 0.55f)}});
    cairo_set_source(cr, glass.get());
    cairo_fill(cr);

    Canvas lines(kBeginW, kBeginH);
    cairo_t* lc = lines.cr();
    chamfer_path(lc, cx - 290, cy - 95, cx + 290, cy + 95, 34);
    set_color(lc, kHolo);
    cairo_set_line_width(lc, 5);
    cairo_stroke(lc);
    chamfer_path(lc, cx - 272, cy - 78, cx + 272, cy + 78, 26);
    set_color(lc, rgb(170, 255, 200, 0.45f));
    cairo_set_line_width(lc, 2);
    cairo_stroke(lc);
    for (double s : {-1.0, 1.0}) {
        line(lc, {{cx + s * 310, cy - 40}, {cx + s * 310, cy + 40}}, 6, kHolo);
        line(lc, {{cx + s * 300, cy - 60}, {cx + s * 318, cy - 60}}, 3, kHolo);
        line(lc, {{cx + s * 300, cy + 60}, {cx + s * 318, cy + 60}}, 3, kHolo);
    }

    // Wordmark: ZORVANE, 7 letters of 60 with 22 between.
    constexpr const char* kWord = "ZORVANE";
    constexpr double kPitch = 82, kWordW = 7 * 60 + 6 * 22;
    std::vector<std::vector<Pt>> strokes;
    for (int i = 0; i < 7; ++i)
        for (auto& s : letter(kWord[i], cx - kWordW / 2 + i * kPitch, 30)) strokes.push_back(s);
    for (const auto& s : strokes) {
        cairo_new_path(lc);
        cairo_move_to(lc, s[0].x, s[0].y);
        for (std::size_t k = 1; k < s.size(); ++k) cairo_line_to(lc, s[k].x, s[k].y);
        set_color(lc, rgb(235, 255, 240));
        cairo_set_line_width(lc, 11);
        cairo_set_line_join(lc, CAIRO_LINE_JOIN_MITER);
        cairo_set_line_cap(lc, CAIRO_LINE_CAP_SQUARE);
        cairo_stroke(lc);
    }
    line(lc, {{cx - kWordW / 2, 142}, {cx + kWordW / 2, 142}}, 3, rgb(170, 255, 200, 0.6f));

    // Projector rays down to the base, and the emitter bar.
    for (int k = -4; k <= 4; ++k) {
        const double top = cx + k * 60, bottom = cx + k * 18;
        line(lc, {{top, cy + 110}, {bottom, kBeginH - 28}}, 2, rgb(170, 255, 200, 0.35f));
    }
    chamfer_path(lc, cx - 110, kBeginH - 28, cx + 110, kBeginH - 8, 8);
    set_color(lc, kHolo);
    cairo_fill(lc);

    Canvas glow = glow_of(lines, rgb(120, 255, 170), 8, 1.4f);
    draw_add(c, glow, 0.9);
    draw_over(c, lines);
    return c;
}

// The developer's portrait: a friendly head-and-shoulders in a round frame, warm
// light from the upper left, a headset for the late-night builds.
constexpr int kMeS = 300;
Canvas developer_portrait() {
    Canvas c(kMeS, kMeS);
    cairo_t* cr = c.cr();
    constexpr double M = kMeS / 2.0;

    cairo_arc(cr, M, M, 140, 0, 2 * kPi);
    auto back = radial_gradient(M - 40, M - 50, 10, 170, {{0, rgb(70, 90, 150)}, {1, rgb(14, 18, 40)}});
    cairo_set_source(cr, back.get());
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);

    // Shoulders and jacket.
    const Tones jacket{rgb(90, 200, 170), rgb(40, 130, 120), rgb(20, 70, 70), rgb(150, 240, 210), rgb(10, 40, 40)};
    plate(cr, sym_smooth({{0, 206}, {44, 212}, {92, 236}, {124, 290}, {140, 330}, {0, 330}}, M), jacket, 3, 3);
    const Tones skin{rgb(250, 210, 175), rgb(226, 170, 132), rgb(170, 115, 88), rgb(255, 232, 205), rgb(120, 80, 60)};
    plate(cr, sym_poly({{0, 180}, {20, 180}, {22, 214}, {0, 222}}, M), skin, 2, 2);  // neck
    plate(cr, ellipse(M, 122, 58, 70), skin, 3, 3);                                  // face
    // Hair: a swept fringe over the top of the head.
    const Tones hair{rgb(110, 70, 45), rgb(70, 42, 28), rgb(40, 24, 16), rgb(150, 100, 70), rgb(20, 12, 8)};
    plate(cr,
          poly({{M - 62, 120},
                {M - 66, 80},
                {M - 40, 52},
                {M + 4, 44},
                {M + 48, 54},
                {M + 66, 86},
                {M + 62, 118},
                {M + 44, 88},
                {M + 10, 80},
                {M - 30, 92}}),
          hair, 2, 2.5);
    // Eyes, brows, smile.
    for (double s : {-1.0, 1.0}) {
        ellipse(M + s * 22, 124, 7, 8)(cr);
        set_color(cr, rgb(35, 30, 40));
        cairo_fill(cr);
        ellipse(M + s * 22 - 2, 121, 2.2, 2.2)(cr);
        set_color(cr, rgb(255, 255, 255));
        cairo_fill(cr);
        line(cr, {{M + s * 12, 106}, {M + s * 32, 103}}, 4, rgb(70, 42, 28));
    }
    cairo_new_path(cr);
    cairo_arc(cr, M, 142, 22, 0.2 * kPi, 0.8 * kPi);
    set_color(cr, rgb(130, 60, 50));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Headset band and ear cups, with a small mic.
    cairo_new_path(cr);
    cairo_arc(cr, M, 122, 70, 1.05 * kPi, 1.95 * kPi);
    set_color(cr, rgb(40, 44, 56));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    const Tones gear{rgb(120, 126, 140), rgb(70, 74, 88), rgb(35, 38, 48), rgb(170, 176, 190), rgb(20, 22, 30)};
    for (double s : {-1.0, 1.0}) plate(cr, ellipse(M + s * 64, 126, 14, 22), gear, 2, 2.5);
    line(cr, {{M + 64, 140}, {M + 44, 170}, {M + 22, 172}}, 4, rgb(50, 54, 66));
    add_light(c, M + 20, 172, 7, rgb(120, 255, 170), rgb(120, 255, 170, 0));
    cairo_restore(cr);

    // Frame ring.
    circle_path(cr, M, M, 141);
    set_color(cr, rgb(150, 250, 150));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    halo(c, rgb(120, 255, 170), 6, 0.8f);
    return c;
}

// The reward panel's video mark: a play triangle in a film frame, white.
constexpr int kVideoW = 72, kVideoH = 56;
Canvas video_icon() {
    Canvas c(kVideoW, kVideoH);
    cairo_t* cr = c.cr();
    chamfer_path(cr, 4, 4, kVideoW - 4, kVideoH - 4, 8);
    set_color(cr, rgb(255, 255, 255));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {
        cairo_rectangle(cr, 12 + k * 14, 8, 6, 4);
        cairo_rectangle(cr, 12 + k * 14, kVideoH - 12, 6, 4);
    }
    cairo_fill(cr);
    polygon(cr, {{28, 17}, {50, 28}, {28, 39}});
    cairo_fill(cr);
    halo(c, rgb(255, 255, 255), 2, 0.5f);
    return c;
}

}  // namespace

Manifest make_menu_art(const AssetWriter& out) {
    Manifest m;
    m.sprites.push_back(out.sprite({"s_gui_begin", kBeginW / 2.0, kBeginH, false}, one(title_emblem())));
    m.sprites.push_back(out.sprite({"s_me", 0, 0, false}, one(developer_portrait())));
    m.sprites.push_back(out.sprite({"s_gui_videoplay", kVideoW / 2.0, kVideoH / 2.0, false}, one(video_icon())));
    return m;
}

}  // namespace assetgen
