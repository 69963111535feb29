// The hero ship in its four styles, and its engine flame.
#include <algorithm>
#include <cmath>

#include "draw_helpers.hpp"
#include "generators.hpp"
#include "noise.hpp"

namespace assetgen {
namespace {

// Builds the ship frames and the flame frames as canvases and hands them to the asset writer. Ship
// shapes are data: ship_styles lists right-half outlines in ship units, path_of turns each into a
// replayable mirrored path in canvas pixels, and draw_ship paints them back to front with shared
// gradients. Light effects go on separate canvases that are then blended into the ship. The flame
// uses no outlines; draw_flame computes its colour pixel by pixel. On the ship canvas the axis
// falls at x = 88 and the nose line at y = 13, which leaves 13 px of margin on every side.
constexpr int kShipW = 176, kShipH = 216;  // room for the halo around a 150 x 190 ship
constexpr double kAxis = kShipW / 2.0;
constexpr double kTop = (kShipH - 190) / 2.0;  // ships are 190 px from nose to tail

// Outlines are right halves in ship units: x from the axis, y from the nose line.
struct Part {
    // Points run in order along the right side. A symmetric part is mirrored into one closed
    // outline, so its first and last points are joined straight across the axis to their mirror
    // images.
    std::vector<Pt> half;
    // Has an effect on symmetric parts only; path_of draws a pair with straight edges whatever
    // this says.
    bool smooth = false;
    bool pair = false;  // two separate mirrored shapes rather than one symmetric one
};

// Position is in ship units like the outlines. The width must stay above 3, because draw_engines
// insets the glowing slot by 1.5 on each side.
struct Engine {
    double x, y, w;  // nozzle centre (right side; mirrored unless x == 0) and width
};

// Everything draw_ship needs for one frame. The lists may be empty, but both cockpit radii must be
// set: draw_cockpit scales by them, and a zero scale puts the cairo context into an error state
// that stops later drawing on it.
struct ShipStyle {
    Part hull;
    std::vector<Part> wings;      // drawn under the hull
    std::vector<Part> panels;     // darker plates on the wings
    std::vector<Part> top_parts;  // drawn over the hull (pods, fins on top)
    double cockpit_y = 0, cockpit_rx = 0, cockpit_ry = 0;
    std::vector<Engine> engines;
    std::vector<std::vector<Pt>> stripes;  // accent light lines (right side, mirrored)
    std::vector<double> panel_lines;       // hull seams at these y
    RGBA accent;
};

// Shifts only y to canvas pixels; x stays an offset from the axis, which is passed to mirrored
// separately.
std::vector<Pt> place(const std::vector<Pt>& half) {
    std::vector<Pt> out;
    for (const auto& p : half) out.push_back({p.x, p.y + kTop});
    return mirrored(out, kAxis);
}

// Returns a function rather than a path because cairo's stroke, fill and clip consume the current
// path, so callers must be able to lay it down again.
PathFn path_of(const Part& part) {
    if (part.pair) {
        // The lambda owns a copy of the points, so it stays valid after the Part has gone.
        auto half = part.half;
        return [half](cairo_t* cr) {
            cairo_new_path(cr);
            for (double side : {1.0, -1.0}) {
                // Starts the second shape without a connecting line. With no current point, the
                // first cairo_line_to acts as a move.
                cairo_new_sub_path(cr);
                for (const auto& p : half) cairo_line_to(cr, kAxis + side * p.x, kTop + p.y);
                cairo_close_path(cr);
            }
        };
    }
    auto pts = place(part.half);
    bool smooth = part.smooth;
    return [pts, smooth](cairo_t* cr) {
        if (smooth)
            smooth_closed(cr, pts);
        else
            polygon(cr, pts);
    };
}

const RGBA kOutline = rgb(22, 26, 36);
const RGBA kBevelLight = rgb(255, 255, 255);
const RGBA kBevelDark = rgb(40, 44, 56);

// The stroke is centred on the edge, so 1.5 px of its 3 px lies outside. It must come before the
// fill, which then covers the inner half and leaves a thin dark rim.
void draw_outlined(cairo_t* cr, const PathFn& path, cairo_pattern_t* fill, double bevel) {
    path(cr);
    set_color(cr, kOutline);
    cairo_set_line_width(cr, 3.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    bevel_fill(cr, path, fill, kBevelLight, kBevelDark, bevel);
}

// Both ends share the same y, so the colour changes across the ship only. The span of 22 either
// side of the axis just contains the widest hull, Warden's at 21.
PatternPtr hull_fill() {
    // Light from the upper left: the left flank catches it, the right falls off.
    return linear_gradient(kAxis - 22, 0, kAxis + 22, 0,
                           {{0.0, rgb(150, 156, 170)},
                            {0.3, rgb(246, 248, 252)},
                            {0.5, rgb(226, 230, 238)},
                            {0.75, rgb(170, 176, 190)},
                            {1.0, rgb(96, 102, 118)}});
}

PatternPtr wing_fill() {
    return linear_gradient(kAxis - 60, kTop + 60, kAxis + 70, kTop + 180,
                           {{0.0, rgb(176, 184, 200)}, {0.5, rgb(120, 128, 146)}, {1.0, rgb(66, 72, 88)}});
}

PatternPtr panel_fill() {
    return linear_gradient(kAxis - 60, kTop + 60, kAxis + 70, kTop + 190,
                           {{0.0, rgb(92, 100, 118)}, {1.0, rgb(40, 44, 58)}});
}

PatternPtr pod_fill() {
    return linear_gradient(kAxis - 70, 0, kAxis + 70, 0,
                           {{0.0, rgb(210, 214, 224)}, {0.5, rgb(176, 182, 196)}, {1.0, rgb(104, 110, 126)}});
}

void draw_cockpit(cairo_t* cr, const ShipStyle& s) {
    const double cx = kAxis, cy = kTop + s.cockpit_y;
    // Cairo transforms points as they are added and keeps the path across a restore. The unit
    // circle thus becomes an ellipse, while the later fill and its gradient work in plain canvas
    // pixels.
    auto ellipse = [&](double grow) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, s.cockpit_rx + grow, s.cockpit_ry + grow);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
    };
    // The dark ellipse is 1.5 px larger in each radius; the glass drawn over it leaves that as a
    // rim, matching the outline around the hull.
    ellipse(1.5);
    set_color(cr, kOutline);
    cairo_fill(cr);
    auto glass = linear_gradient(cx - s.cockpit_rx, cy - s.cockpit_ry, cx + s.cockpit_rx, cy + s.cockpit_ry,
                                 {{0.0, rgb(120, 200, 255)}, {0.35, rgb(30, 70, 140)}, {1.0, rgb(8, 14, 40)}});
    ellipse(0);
    cairo_set_source(cr, glass.get());
    cairo_fill(cr);
    // Specular streak on the lit side of the canopy.
    cairo_save(cr);
    cairo_translate(cr, cx - s.cockpit_rx * 0.35, cy - s.cockpit_ry * 0.35);
    cairo_scale(cr, s.cockpit_rx * 0.28, s.cockpit_ry * 0.45);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    set_color(cr, rgb(255, 255, 255, 0.75f));
    cairo_fill(cr);
}

void draw_engines(cairo_t* cr, const ShipStyle& s) {
    for (const auto& e : s.engines)
        for (double side : {1.0, -1.0}) {
            if (e.x == 0 && side < 0) continue;
            double x = kAxis + side * e.x, y = kTop + e.y;
            cairo_new_path(cr);
            cairo_rectangle(cr, x - e.w / 2 - 1.5, y - 5.5, e.w + 3, 9);
            set_color(cr, kOutline);
            cairo_fill(cr);
            auto metal =
                linear_gradient(x - e.w / 2, 0, x + e.w / 2, 0,
                                {{0.0, rgb(120, 124, 136)}, {0.4, rgb(200, 204, 214)}, {1.0, rgb(70, 74, 86)}});
            cairo_rectangle(cr, x - e.w / 2, y - 4, e.w, 6);
            cairo_set_source(cr, metal.get());
            cairo_fill(cr);
            cairo_rectangle(cr, x - e.w / 2 + 1.5, y, e.w - 3, 3);
            set_color(cr, rgb(255, 190, 90));
            cairo_fill(cr);
        }
}

void draw_engine_light(Canvas& c, const ShipStyle& s) {
    Canvas light(c.width(), c.height());
    cairo_t* cr = light.cr();
    for (const auto& e : s.engines)
        for (double side : {1.0, -1.0}) {
            if (e.x == 0 && side < 0) continue;
            double x = kAxis + side * e.x, y = kTop + e.y + 3;
            auto g = radial_gradient(
                x, y, 0, e.w * 1.1,
                {{0.0, rgb(255, 240, 200, 0.9f)}, {0.4, rgb(255, 150, 50, 0.5f)}, {1.0, rgb(255, 80, 20, 0.0f)}});
            cairo_set_source(cr, g.get());
            cairo_paint(cr);
        }
    draw_add(c, light);
}

// Lines are left open and stroked. draw_ship calls this twice, wide on the accent layer and thin
// on the ship itself.
void draw_stripes(cairo_t* cr, const ShipStyle& s, double width, RGBA color) {
    for (const auto& line : s.stripes)
        for (double side : {1.0, -1.0}) {
            cairo_new_path(cr);
            for (const auto& p : line) cairo_line_to(cr, kAxis + side * p.x, kTop + p.y);
            cairo_set_line_width(cr, width);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            set_color(cr, color);
            cairo_stroke(cr);
        }
}

// Order is layering: wings, plates, hull, then top parts, with seams, accents, cockpit and engines
// over them. Changing it changes what hides what, for instance the wing roots that run under the
// hull.
Canvas draw_ship(const ShipStyle& s) {
    Canvas c(kShipW, kShipH);
    cairo_t* cr = c.cr();
    auto wing = wing_fill();
    for (const auto& w : s.wings) draw_outlined(cr, path_of(w), wing.get(), 2.5);
    auto plate = panel_fill();
    for (const auto& p : s.panels) bevel_fill(cr, path_of(p), plate.get(), rgb(170, 178, 196), rgb(20, 22, 30), 1.2);
    auto hull = hull_fill();
    draw_outlined(cr, path_of(s.hull), hull.get(), 2.0);
    auto pod = pod_fill();
    for (const auto& p : s.top_parts) draw_outlined(cr, path_of(p), pod.get(), 2.0);

    // Hull seams: dark groove with a light lip below it.
    for (double y : s.panel_lines) {
        // Clips can only shrink, so the save and restore around each seam undo this one before the
        // next drawing. The clip trims the 60 px line to the hull's width at that height.
        cairo_save(cr);
        path_of(s.hull)(cr);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, kAxis - 30, kTop + y);
        cairo_line_to(cr, kAxis + 30, kTop + y);
        set_color(cr, rgb(60, 64, 80, 0.8f));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_move_to(cr, kAxis - 30, kTop + y + 1.2);
        cairo_line_to(cr, kAxis + 30, kTop + y + 1.2);
        set_color(cr, rgb(255, 255, 255, 0.5f));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        cairo_restore(cr);
    }

    // Accent lights: a glowing copy under a crisp core line.
    Canvas accent(kShipW, kShipH);
    // The stripes get a canvas of their own so that the glow is made from them alone and not from
    // the whole ship.
    draw_stripes(accent.cr(), s, 3.0, s.accent);
    Canvas accent_glow = glow_of(accent, s.accent, 2, 1.0f);
    draw_add(c, accent_glow, 0.9);
    draw_over(c, accent);
    draw_stripes(cr, s, 1.0, mix(s.accent, rgb(255, 255, 255), 0.6f));

    draw_cockpit(cr, s);
    draw_engines(cr, s);
    draw_engine_light(c, s);

    // Soft cool halo under the whole silhouette lifts it off dark backdrops.
    Canvas halo = glow_of(c, rgb(170, 200, 255), 3, 0.55f);
    // The halo is made from the finished picture, so this has to stay last; anything drawn later
    // would be missing from its shape.
    draw_under(c, halo);
    return c;
}

// The position in the list becomes the frame number in s_rocket, so reordering the styles changes
// which ship a frame shows. The vector has its full size from the start, which keeps the
// references a to d valid.
std::vector<ShipStyle> ship_styles() {
    // Filled field by field: GCC 12 misreads nested aggregate lists of vectors.
    std::vector<ShipStyle> v(4);
    // 0: Falcon, the classic delta.
    ShipStyle& a = v[0];
    a.hull.half = {{0, 0}, {6, 16}, {12, 42}, {15, 80}, {16, 124}, {15, 162}, {12, 184}, {0, 184}};
    a.wings.resize(2);
    // The root at x = 14 to 15 is not on the axis. Mirroring bridges the gap to the left wing, and
    // the hull painted later hides that bridge.
    a.wings[0].half = {{14, 70}, {36, 112}, {73, 150}, {74, 164}, {50, 166}, {15, 156}};
    a.wings[1].half = {{10, 146}, {26, 170}, {30, 190}, {20, 190}, {10, 180}};
    a.panels.resize(1);
    a.panels[0].half = {{18, 136}, {44, 142}, {66, 156}, {50, 160}, {18, 152}};
    a.panels[0].pair = true;
    a.cockpit_y = 58, a.cockpit_rx = 7, a.cockpit_ry = 17;
    a.engines = {{7, 184, 9}};
    a.stripes = {{{20, 100}, {40, 124}, {66, 151}}};
    a.panel_lines = {100, 132};
    a.accent = rgb(255, 150, 60);
    // 1: Warden, heavy with engine pods.
    ShipStyle& b = v[1];
    b.hull.half = {{0, 10}, {10, 26}, {18, 62}, {21, 112}, {19, 166}, {0, 172}};
    b.wings.resize(1);
    b.wings[0].half = {{18, 76}, {54, 92}, {62, 104}, {62, 144}, {18, 152}};
    b.panels.resize(1);
    b.panels[0].half = {{22, 112}, {48, 112}, {48, 126}, {22, 126}};
    b.panels[0].pair = true;
    b.top_parts.resize(1);
    b.top_parts[0].half = {{56, 60}, {60, 72}, {63, 100}, {63, 170}, {58, 180}, {49, 180}, {49, 100}, {52, 72}};
    // Pods are painted over the hull, so as one symmetric shape they would cover it from side to
    // side.
    b.top_parts[0].pair = true;
    b.cockpit_y = 62, b.cockpit_rx = 8, b.cockpit_ry = 15;
    // One nozzle on the axis, plus a mirrored one centred in each pod, whose sides lie at 49 and
    // 63.
    b.engines = {{0, 174, 12}, {56, 182, 10}};
    b.stripes = {{{24, 102}, {46, 100}}, {{24, 136}, {46, 134}}};
    b.panel_lines = {96, 124, 150};
    b.accent = rgb(110, 220, 255);
    // 2: Lancer, needle interceptor with canards.
    ShipStyle& c = v[2];
    c.hull.half = {{0, 0}, {5, 30}, {9, 70}, {12, 120}, {12, 170}, {9, 186}, {0, 186}};
    c.wings.resize(2);
    c.wings[0].half = {{8, 52}, {28, 72}, {28, 80}, {9, 82}};
    c.wings[1].half = {{11, 98}, {30, 128}, {74, 174}, {74, 184}, {42, 180}, {12, 172}};
    c.panels.resize(1);
    c.panels[0].half = {{14, 150}, {40, 166}, {62, 180}, {40, 178}, {14, 170}};
    c.panels[0].pair = true;
    c.cockpit_y = 50, c.cockpit_rx = 5.5, c.cockpit_ry = 16;
    c.engines = {{0, 187, 10}};
    c.stripes = {{{16, 118}, {36, 142}, {68, 176}}, {{12, 60}, {24, 72}}};
    c.panel_lines = {92, 150};
    c.accent = rgb(255, 80, 90);
    // 3: Crescent, a curved stealth wing.
    ShipStyle& d = v[3];
    d.hull.half = {{0, 8}, {11, 38}, {19, 86}, {20, 150}, {14, 180}, {0, 178}};
    d.wings.resize(1);
    d.wings[0].half = {{18, 58}, {46, 86}, {70, 122}, {75, 160}, {70, 176}, {60, 158}, {42, 150}, {20, 160}};
    d.wings[0].smooth = true;
    d.panels.resize(1);
    d.panels[0].half = {{22, 128}, {42, 132}, {58, 146}, {42, 146}, {22, 152}};
    d.panels[0].pair = true;
    d.cockpit_y = 64, d.cockpit_rx = 7.5, d.cockpit_ry = 18;
    d.engines = {{8, 180, 9}};
    d.stripes = {{{24, 78}, {48, 100}, {66, 136}}};
    d.panel_lines = {112, 150};
    d.accent = rgb(190, 130, 255);
    return v;
}

// The flame hangs from its top centre; the game stretches it along its length.
constexpr int kFlameW = 40, kFlameH = 84;

Canvas draw_flame(int frame) {
    Canvas c(kFlameW, kFlameH);
    Noise noise(0xF1A3E + static_cast<std::uint32_t>(frame) * 7919U);
    const float len = 70.0f + 10.0f * std::sin(static_cast<float>(frame) * 2.1f);
    const float wobble = static_cast<float>(frame) * 1.3f;
    c.shade([&](float x, float y) -> RGBA {
        float t = y / len;
        if (t >= 1.0f) return {0, 0, 0, 0};
        float sway = 2.0f * t * std::sin(t * 5.0f + wobble);
        float half = 13.0f * std::pow(1.0f - t, 0.6f) * (0.9f + 0.1f * std::sin(t * 9.0f + wobble * 2.0f)) + 1.0f;
        float dx = std::fabs(x - kFlameW / 2.0f - sway) / half;
        float n = noise.fbm(x * 0.12f, y * 0.08f - static_cast<float>(frame) * 0.9f, 3);
        float body = std::clamp(1.0f - dx + 0.25f * n, 0.0f, 1.0f);
        float heat = body * (1.0f - t * 0.85f);
        // Ramp: white core, yellow, orange, deep red at the fringe.
        RGBA col = heat > 0.7f   ? mix(rgb(255, 220, 110), rgb(255, 255, 240), (heat - 0.7f) / 0.3f)
                   : heat > 0.4f ? mix(rgb(255, 120, 30), rgb(255, 220, 110), (heat - 0.4f) / 0.3f)
                                 : mix(rgb(255, 50, 20), rgb(255, 120, 30), heat / 0.4f);
        float a = std::clamp(std::pow(body, 0.45f) * (1.0f - std::pow(t, 1.3f)) * 1.3f, 0.0f, 1.0f);
        return {col.r, col.g, col.b, a};
    });
    return c;
}

// The game's icon: the hero ship, its flame lit, on a dark tile with the terminal's green rim.
Canvas game_icon(const Canvas& ship, const Canvas& flame) {
    constexpr int kS = 256;
    Canvas c(kS, kS);
    cairo_t* cr = c.cr();
    const auto tile = [&](double inset) {
        const double r = 44, a = inset, b = kS - inset;
        cairo_new_path(cr);
        cairo_arc(cr, b - r, a + r, r, -kPi / 2, 0);
        cairo_arc(cr, b - r, b - r, r, 0, kPi / 2);
        cairo_arc(cr, a + r, b - r, r, kPi / 2, kPi);
        cairo_arc(cr, a + r, a + r, r, kPi, 3 * kPi / 2);
        cairo_close_path(cr);
    };
    tile(6);
    auto deep = radial_gradient(kS / 2.0, kS * 0.42, 10, kS * 0.7, {{0.0, rgb(28, 40, 74)}, {1.0, rgb(6, 8, 20)}});
    cairo_set_source(cr, deep.get());
    cairo_fill_preserve(cr);
    set_color(cr, kGreen);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    const double scale = 168.0 / kShipH;
    cairo_save(cr);
    cairo_translate(cr, kS / 2.0 - kShipW * scale / 2, 26);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, flame.surface(), (kShipW - kFlameW) / 2.0, kShipH - 40);
    cairo_paint_with_alpha(cr, 0.9);
    cairo_set_source_surface(cr, ship.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    return c;
}

}  // namespace

Manifest make_ships(const AssetWriter& out) {
    Manifest m;
    std::vector<Canvas> ships;
    for (const auto& s : ship_styles()) ships.push_back(draw_ship(s));
    m.sprites.push_back(out.sprite({"s_rocket", kShipW / 2.0, kShipH / 2.0, true}, ships));

    std::vector<Canvas> flames;
    for (int i = 0; i < 6; ++i) flames.push_back(draw_flame(i));
    m.sprites.push_back(out.sprite({"s_rocket_fire", kFlameW / 2.0, 0, false}, flames));
    out.picture("icon/zorvane.png", game_icon(ships[0], flames[0]));
    return m;
}

}  // namespace assetgen
