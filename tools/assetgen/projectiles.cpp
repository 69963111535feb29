// Everything that flies in a fight. Hero shots are white-hot with blue plasma;
// enemy shots burn magenta, acid green and orange, with a dark rim, so that they
// read against both backdrops and are never mistaken for the hero's own.
// Shots that the game turns to their heading point right at angle 0.
#include <cmath>

#include "generators.hpp"
#include "noise.hpp"
#include "prng.hpp"
#include "sprite_kit.hpp"

namespace assetgen {
namespace {

const RGBA kWhite = rgb(255, 255, 255);
const RGBA kHeroBlue = rgb(80, 170, 255);
const RGBA kEnemyMagenta = rgb(255, 40, 150);

// A soft elongated plasma blob along x: coloured glow round a white-hot core that
// sits towards the front.
void plasma(Canvas& c, double cx, double cy, double rx, double ry, RGBA body) {
    // The blob is shaded on a layer of its own, then laid over what c already holds, such as the
    // tail in bolt().
    Canvas p(c.width(), c.height());
    p.shade([&](float x, float y) -> RGBA {
        float u = (x - static_cast<float>(cx)) / static_cast<float>(rx),
              v = (y - static_cast<float>(cy)) / static_cast<float>(ry);
        float d = std::sqrt(u * u + v * v);
        // The core is centred at u = 0.3 and reaches 0 near u = 1.09 in front and u = -0.49
        // behind, which makes the shot look as if it leads with its head.
        float core = std::clamp(1.0f - std::sqrt((u - 0.3f) * (u - 0.3f) * 1.6f + v * v * 1.2f), 0.0f, 1.0f);
        float glow = std::exp(-d * d * 0.9f);
        RGBA col = mix(body, kWhite, smoothstep(0.15f, 0.6f, core));
        // The glow has no hard edge: its share of the alpha is 0.85 at the centre and about 0.35
        // at d = 1. The core's doubled share makes the middle solid.
        return {col.r, col.g, col.b, std::clamp(glow * 0.85f + core * 2.0f, 0.0f, 1.0f)};
    });
    draw_over(c, p);
}

Canvas pellet() {
    Canvas c(56, 30);
    plasma(c, 28, 15, 17, 6, kHeroBlue);
    return c;
}

// Built from back to front: blurred tail, plasma head, then a sharp white dart that the plasma
// must not tint.
Canvas bolt() {
    Canvas c(72, 30);
    // Comet tail behind the head.
    Canvas tail(72, 30);
    // The tail is transparent at its left tip and reaches full strength at x = 52, underneath the
    // head, so its blunt end is hidden.
    auto g = linear_gradient(6, 0, 52, 0, {{0.0, rgb(60, 120, 255, 0.0f)}, {1.0, rgb(120, 200, 255, 0.9f)}});
    polygon(tail.cr(), {{6, 15}, {46, 7}, {58, 15}, {46, 23}});
    cairo_set_source(tail.cr(), g.get());
    cairo_fill(tail.cr());
    blur(tail, 2);
    draw_add(c, tail);
    plasma(c, 44, 15, 18, 7.5, rgb(90, 170, 255));
    cairo_t* cr = c.cr();
    polygon(cr, {{30, 15}, {46, 11}, {62, 15}, {46, 19}});
    set_color(cr, kWhite);
    cairo_fill(cr);
    return c;
}

// A missile along x, nose right, fins at the tail.
void missile_body(Canvas& c, double len, double r, const Tones& body, const Tones& nose, const Tones& fins,
                  RGBA stripe) {
    cairo_t* cr = c.cr();
    // The missile is centred on the canvas: for hero_missile, 64 long on 76 wide, x0 is 6 and x1
    // is 70. The fins spread 2.4 * r each way, 12 px there, so a larger r needs a taller canvas.
    const double y = c.height() / 2.0, x0 = (c.width() - len) / 2.0, x1 = x0 + len;
    // Fins go first so that the body covers their roots; the last point cuts a notch into the
    // tail.
    plate(cr,
          poly({{x0, y - r * 2.4},
                {x0 + len * 0.3, y - r},
                {x0 + len * 0.3, y + r},
                {x0, y + r * 2.4},
                {x0 + len * 0.08, y}}),
          fins, 1.0, 2.0);
    // The body ends a quarter of the length before the tip, at the same x and half-height where
    // the nose begins. Change both together or a step appears.
    plate(cr, poly({{x0 + 2, y - r}, {x1 - len * 0.25, y - r}, {x1 - len * 0.25, y + r}, {x0 + 2, y + r}}), body, 1.2,
          2.0);
    plate(
        cr,
        [=](cairo_t* c2) {
            // The path is drawn on the context handed in, not on cr. The first control point is
            // level with the body's edge, so the curve leaves it without a kink, and the lower
            // half mirrors the upper.
            cairo_new_path(c2);
            cairo_move_to(c2, x1 - len * 0.25, y - r);
            cairo_curve_to(c2, x1 - len * 0.08, y - r, x1, y - r * 0.3, x1, y);
            cairo_curve_to(c2, x1, y + r * 0.3, x1 - len * 0.08, y + r, x1 - len * 0.25, y + r);
            cairo_close_path(c2);
        },
        nose, 1.0, 2.0);
    line(cr, {{x0 + len * 0.4, y - r + 1}, {x0 + len * 0.4, y + r - 1}}, 2.5, stripe);
    line(cr, {{x0 + len * 0.48, y - r + 1}, {x0 + len * 0.48, y + r - 1}}, 2.5, stripe);
}

const Tones kSilver{rgb(255, 255, 255), rgb(196, 202, 214), rgb(92, 98, 114), rgb(255, 255, 255), rgb(40, 44, 56)};
const Tones kHeroNose{rgb(200, 235, 255), rgb(70, 150, 240), rgb(20, 50, 120), rgb(240, 250, 255), rgb(10, 20, 60)};
const Tones kRedNose{rgb(255, 170, 150), rgb(230, 30, 60), rgb(90, 0, 20), rgb(255, 220, 200), rgb(40, 0, 8)};
const Tones kDarkBody{rgb(110, 100, 110), rgb(60, 50, 60), rgb(24, 18, 24), rgb(180, 170, 180), rgb(8, 4, 8)};

Canvas hero_missile() {
    Canvas c(76, 28);
    missile_body(c, 64, 5, kSilver, kHeroNose, kGunmetal, kHeroBlue);
    halo(c, rgb(150, 200, 255), 2, 0.7f);
    return c;
}

Canvas boss_missile() {
    Canvas c(88, 34);
    missile_body(c, 72, 6.5, kDarkBody, kRedNose, kInfernoPlate, kEnemyMagenta);
    // The light sits at x = 74, just behind the nose tip at x = 80.
    add_light(c, 74, 17, 12, rgb(255, 200, 220, 0.9f), rgb(255, 30, 100, 0.5f));
    halo(c, rgb(255, 30, 110), 3, 1.0f);
    return c;
}

// The flame hangs behind its origin at the right edge; the game scales it about 2x.
constexpr int kFireW = 44, kFireH = 18;
Canvas missile_fire(int frame) {
    Canvas c(kFireW, kFireH);
    // A seed per frame gives each one its own flicker, yet the same frame number gives the same
    // seed on every run.
    Noise noise(0xF12EU + static_cast<std::uint32_t>(frame) * 131U);
    // Lengths alternate 38, 42, 38 over the three frames, so the flame pulses as well as flickers.
    const float len = 38.0f + 4.0f * static_cast<float>(frame % 2);
    c.shade([&](float x, float y) -> RGBA {
        // 0 at the nozzle, 1 at the tip; the edge columns stay clear so frames never bleed.
        float t = (kFireW - 1.5f - x) / len;
        // t is 0 at x = 42.5, so the column to the right of it is cleared; at length 42 the tip
        // falls at x = 0.5, still inside the canvas.
        if (t >= 1.0f || t < 0.0f) return {0, 0, 0, 0};
        // Half-width shrinks from 8 px at the nozzle through about 5.1 at t = 0.5 to 0.5 at the
        // tip.
        float half = 7.5f * std::pow(1.0f - t, 0.7f) + 0.5f;
        float n = noise.fbm(x * 0.25f + static_cast<float>(frame) * 3.0f, y * 0.3f, 3);
        float body = std::clamp(1.0f - std::fabs(y - kFireH / 2.0f) / half + 0.3f * n, 0.0f, 1.0f);
        float heat = body * (1.0f - 0.8f * t);
        // Both blends give the same yellow at heat 0.6, so no edge shows where they meet.
        RGBA col = heat > 0.6f ? mix(rgb(255, 220, 120), kWhite, (heat - 0.6f) / 0.4f)
                               : mix(rgb(255, 70, 20), rgb(255, 220, 120), heat / 0.6f);
        return {col.r, col.g, col.b, std::clamp(std::pow(body, 0.5f) * (1.0f - t * t) * 1.3f, 0.0f, 1.0f)};
    });
    return c;
}

// A round shot with a dark rim: the rim keeps it readable on bright nebula.
Canvas orb(int size, RGBA color) {
    Canvas c(size, size);
    // For size 64, r is 12.8: the glow starts as a disc of about 20.5 px, the dark rim reaches
    // 14.3 and the body 12.8. Each is painted over the last, which leaves 1.5 px of rim showing.
    const double m = size / 2.0, r = size * 0.2;
    Canvas g(size, size);
    cairo_arc(g.cr(), m, m, r * 1.6, 0, 2 * kPi);
    set_color(g.cr(), color);
    cairo_fill(g.cr());
    blur(g, static_cast<int>(r * 0.5));
    draw_add(c, g);
    cairo_t* cr = c.cr();
    cairo_arc(cr, m, m, r + 1.5, 0, 2 * kPi);
    set_color(cr, rgb(40, 0, 20, 0.9f));
    cairo_fill(cr);
    // Moving the gradient's centre up and left puts the highlight off the middle, so the flat disc
    // reads as a ball.
    auto b = radial_gradient(m - r * 0.25, m - r * 0.25, 0, r * 1.1,
                             {{0.0, kWhite}, {0.5, mix(color, kWhite, 0.4f)}, {1.0, color}});
    cairo_arc(cr, m, m, r, 0, 2 * kPi);
    cairo_set_source(cr, b.get());
    cairo_fill(cr);
    return c;
}

// The fighter's shot: a four-pointed acid-green star the game spins every frame.
Canvas green_star() {
    constexpr int S = 62;
    constexpr double M = S / 2.0;
    Canvas c(S, S);
    std::vector<Pt> pts;
    // Even points are tips at radius 19 and odd ones notches at radius 6. Steps of 45 degrees give
    // four tips, all turned by 10 degrees.
    for (int k = 0; k < 8; ++k) pts.push_back(polar(M, M, k % 2 == 0 ? 19 : 6, k * 45.0 + 10.0));
    Canvas g(S, S);
    polygon(g.cr(), pts);
    set_color(g.cr(), rgb(120, 255, 40));
    cairo_fill(g.cr());
    blur(g, 3);
    draw_add(c, g);
    cairo_t* cr = c.cr();
    polygon(cr, pts);
    set_color(cr, rgb(10, 40, 0, 0.9f));
    cairo_set_line_width(cr, 3);
    // The path has to survive the stroke because the fill below uses it again. That fill covers
    // the inner half of the 3 px line and leaves a 1.5 px rim.
    cairo_stroke_preserve(cr);
    auto b = radial_gradient(M, M, 0, 19, {{0.0, kWhite}, {0.35, rgb(220, 255, 120)}, {1.0, rgb(60, 220, 20)}});
    cairo_set_source(cr, b.get());
    cairo_fill(cr);
    return c;
}

// The carrier's shell: an orange tracer, head right, drawn pointing down.
Canvas shell() {
    constexpr int W = 124, H = 44;
    constexpr double Y = H / 2.0;
    Canvas c(W, H);
    Canvas tail(W, H);
    auto g = linear_gradient(6, 0, 92, 0, {{0.0, rgb(255, 40, 0, 0.0f)}, {1.0, rgb(255, 160, 40, 1.0f)}});
    // The tail runs on to x = 90, under a body that starts at 76, so blurring its end opens no
    // gap.
    polygon(tail.cr(), {{6, Y}, {90, Y - 9}, {90, Y + 9}});
    cairo_set_source(tail.cr(), g.get());
    cairo_fill(tail.cr());
    blur(tail, 3);
    draw_add(c, tail);
    plate(c.cr(), poly({{76, Y - 9}, {100, Y - 9}, {114, Y}, {100, Y + 9}, {76, Y + 9}}),
          {rgb(255, 250, 200), rgb(255, 190, 40), rgb(200, 70, 0), rgb(255, 255, 240), rgb(90, 20, 0)}, 1.5, 2.5);
    line(c.cr(), {{82, Y - 8}, {82, Y + 8}}, 2.5, rgb(120, 30, 0));
    add_light(c, 98, Y, 22, rgb(255, 255, 220, 0.85f), rgb(255, 140, 20, 0.5f));
    return c;
}

// The snare orb: white so the game's blue tint colours it; crackling arcs change
// every frame round a steady ring.
constexpr int kSnareS = 76;
Canvas snare(int frame) {
    constexpr double M = kSnareS / 2.0;
    Canvas c(kSnareS, kSnareS);
    // Seeding from the frame number makes the arcs differ between frames but repeat exactly from
    // run to run.
    Prng rng(0x5A4EULL + static_cast<std::uint64_t>(frame) * 977ULL);
    Canvas arcs(kSnareS, kSnareS);
    for (int k = 0; k < 5; ++k) {
        double a = rng.range(0, 360);
        std::vector<Pt> pts;
        for (int s = 0; s <= 6; ++s) {
            // Each arc climbs from radius 9 to 28.2 in seven points, while s * 8 sweeps it round
            // by 48 degrees and the jitter breaks the line up.
            double r = 9 + s * 3.2;
            double jitter = rng.range(-18, 18);
            pts.push_back(polar(M, M, r, a + jitter + s * 8));
        }
        line(arcs.cr(), pts, 2.0, rgb(255, 255, 255, 0.95f));
    }
    Canvas arc_glow = glow_of(arcs, kWhite, 3, 1.0f);
    draw_add(c, arc_glow, 0.8);
    draw_add(c, arcs);
    cairo_t* cr = c.cr();
    // One full wave takes eight frames, the number make_projectiles() draws, so the loop closes
    // smoothly. The ring's radius peaks at 24.64 in frame 2 and is smallest, 19.36, in frame 6.
    const double pulse = 1.0 + 0.12 * std::sin(frame * kPi / 4.0);
    cairo_arc(cr, M, M, 22 * pulse, 0, 2 * kPi);
    set_color(cr, rgb(230, 240, 255, 0.9f));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    add_light(c, M, M, 20, rgb(255, 255, 255, 1.0f), rgb(200, 220, 255, 0.7f));
    halo(c, kWhite, 4, 0.6f);
    return c;
}

// The mine: a spiked ball with a red eye; the game turns it 90 degrees.
Canvas mine() {
    constexpr int S = 68;
    constexpr double M = S / 2.0;
    Canvas c(S, S);
    cairo_t* cr = c.cr();
    for (int k = 0; k < 8; ++k) {
        double a = k * 45.0;
        // The spike's base lies at radius 17, under the ball of radius 19 painted afterwards, so
        // no joint shows. The tip at 31 leaves 3 px of canvas for the halo.
        Pt tip = polar(M, M, 31, a), l = polar(M, M, 17, a - 14), r = polar(M, M, 17, a + 14);
        plate(cr, poly({l, tip, r}), kGunmetal, 1.0, 2.0);
    }
    plate(cr, ellipse(M, M, 19, 19), kDarkBody, 2.5);
    for (int k = 0; k < 4; ++k) {
        Pt p = polar(M, M, 12, k * 90.0 + 45.0);
        plate(cr, ellipse(p.x, p.y, 2.5, 2.5), kGunmetal, 0.8, 1.0);
    }
    plate(cr, ellipse(M, M, 7, 7), kRedNose, 1.2, 2.0);
    add_light(c, M, M, 20, rgb(255, 230, 230, 1.0f), rgb(255, 20, 40, 0.6f));
    halo(c, rgb(255, 40, 40), 2, 0.6f);
    return c;
}

// The blast radius: a dashed warning ring, 50 px across at the game's scale of 2.
Canvas mine_ring() {
    constexpr int S = 60;
    constexpr double M = S / 2.0;
    Canvas c(S, S);
    Canvas ring(S, S);
    cairo_t* cr = ring.cr();
    cairo_arc(cr, M, M, 24.5, 0, 2 * kPi);
    set_color(cr, rgb(255, 60, 40, 0.35f));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (int k = 0; k < 12; ++k) {
        cairo_new_path(cr);
        // Each dash covers 18 of its 30 degrees: the first runs from 4 to 22 and the next starts
        // at 34. The faint full circle beneath shows through the gaps.
        cairo_arc(cr, M, M, 24.5, (k * 30.0 + 4) * kPi / 180.0, (k * 30.0 + 22) * kPi / 180.0);
        set_color(cr, rgb(255, 120, 80));
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    Canvas g = glow_of(ring, rgb(255, 60, 30), 2, 1.0f);
    draw_add(c, g);
    draw_over(c, ring);
    return c;
}

}  // namespace

// The origins are written out by hand as half of each canvas, so pellet() at 56 x 30 has 28, 15.
// Resizing a canvas means changing its numbers here too.
Manifest make_projectiles(const AssetWriter& out) {
    Manifest m;
    m.sprites.push_back(out.sprite({"s_bullet_1_1", 28, 15, false}, one(pellet())));
    m.sprites.push_back(out.sprite({"s_bullet_1_2", 36, 15, false}, one(bolt())));
    m.sprites.push_back(out.sprite({"s_missile_01", 38, 14, false}, one(hero_missile())));
    {
        std::vector<Canvas> f;
        for (int k = 0; k < 3; ++k) f.push_back(missile_fire(k));
        // The origin is on the right edge, at the nozzle, so the flame trails to the left of the
        // point it is placed on.
        m.sprites.push_back(out.sprite({"s_missile_01_fire", kFireW, kFireH / 2.0, false}, f));
    }
    m.sprites.push_back(out.sprite({"s_ebullet0", 32, 32, false}, one(orb(64, kEnemyMagenta))));
    m.sprites.push_back(out.sprite({"s_ebullet_01", 31, 31, false}, one(green_star())));
    m.sprites.push_back(out.sprite({"s_Ebullet_04", 62, 22, false}, one(shell())));
    {
        std::vector<Canvas> f;
        for (int k = 0; k < 8; ++k) f.push_back(snare(k));
        m.sprites.push_back(out.sprite({"s_e1_0_bullet", kSnareS / 2.0, kSnareS / 2.0, false}, f));
    }
    m.sprites.push_back(out.sprite({"s_boss_missile", 44, 17, false}, one(boss_missile())));
    m.sprites.push_back(out.sprite({"s_mine", 34, 34, false}, one(mine())));
    m.sprites.push_back(out.sprite({"spr_mine_ring", 30, 30, false}, one(mine_ring())));
    return m;
}

}  // namespace assetgen
