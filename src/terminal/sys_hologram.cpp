#include "terminal/sys_hologram.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "core/utilities.hpp"

namespace zv {
namespace {

constexpr Color kCyan{0, 255, 255};
// Strips read their row a hair below its top edge: a software back end that turns a
// one-texel band back into whole rows would otherwise land on the row above, or none.
constexpr float kRowBias = 1.0f / 64;

// A real stepped by `by` while below `limit`, else back to 0 (the tuning keys cycle).
template <class T>
void cycle(T& v, T by, T limit) {
    // The test comes before the step, so the limit itself is reached: fade with limit 2 runs 0, 1,
    // 2, 0. A value already past its limit, such as a scanLineWidth of 30 against 10, goes
    // straight to 0.
    v = v < limit ? static_cast<T>(v + by) : T{};
}

bool multiple_of(double v, int period) {
    return std::fmod(v, static_cast<double>(period)) == 0;
}

// Rounds down for negative values too, where a plain cast would round toward zero: -2.5 gives -3.
std::int64_t floor_int(double v) {
    return static_cast<std::int64_t>(std::floor(v));
}

// Corners run clockwise from the top left. Positions are in pixels, while u and v are texel
// columns and rows of the sprite.
Quad strip_quad(double x, double y, double w, double h, float u0, float u1, float v0, float v1, Color c, double a) {
    Quad q{};
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    const auto fx2 = static_cast<float>(x + w), fy2 = static_cast<float>(y + h);
    q.x[0] = fx, q.y[0] = fy, q.x[1] = fx2, q.y[1] = fy;
    q.x[2] = fx2, q.y[2] = fy2, q.x[3] = fx, q.y[3] = fy2;
    q.u0 = u0, q.u1 = u1, q.v0 = v0, q.v1 = v1;
    q.color = c;
    q.alpha = static_cast<float>(a);
    return q;
}

// shd_flash over a batch: the texel's white silhouette at that opacity, which for
// a tinted texel comes down to the tint moved toward white.
Color flashed(Color c, double flash) {
    // Each channel covers the given share of its distance to 255: 100 at a flash of 0.25 becomes
    // 138.75, rounded to 139.
    auto ch = [&](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::lround(v + (255.0 - v) * std::clamp(flash, 0.0, 1.0)));
    };
    return {ch(c.r), ch(c.g), ch(c.b)};
}

// The first texel column of the shown frame in the sprite's row of frames.
float frame_u(const SpriteInfo& info, double image_index) {
    const int frames = std::max(1, info.frames);
    // The second modulo brings negative indices into range: with 4 frames, index -1 gives -1, then
    // 3, so the last frame. The max above keeps the divisor from being 0.
    const int frame = ((static_cast<int>(std::floor(image_index)) % frames) + frames) % frames;
    return static_cast<float>(frame * info.width);
}

// One setting the developer tuning walks: its name, its field, and how the arrow keys
// change it. Numbers step by `by` up to `limit` and round again to 0; colours cycle;
// a direction flips.
struct Tuning {
    // The kind decides which member pointer is set: Real uses real, Whole and Flip use whole,
    // Colour uses colour. The others stay null, so code must switch on the kind before it reads
    // through one.
    enum Kind { Real, Whole, Colour, Flip } kind;
    const char* name;
    double sys_Hologram::*real = nullptr;
    int sys_Hologram::*whole = nullptr;
    Color sys_Hologram::*colour = nullptr;
    double by = 0, limit = 0;
};

constexpr Tuning tune_real(const char* name, double sys_Hologram::*f, double by, double limit) {
    return {Tuning::Real, name, f, nullptr, nullptr, by, limit};
}
constexpr Tuning tune_whole(const char* name, int sys_Hologram::*f, int by, int limit) {
    return {Tuning::Whole, name, nullptr, f, nullptr, static_cast<double>(by), static_cast<double>(limit)};
}
constexpr Tuning tune_colour(const char* name, Color sys_Hologram::*f) {
    return {Tuning::Colour, name, nullptr, nullptr, f, 0, 0};
}
constexpr Tuning tune_flip(const char* name, int sys_Hologram::*f) {
    return {Tuning::Flip, name, nullptr, f, nullptr, 0, 0};
}

using H = sys_Hologram;
// optionsIndex is a position in this table, so the row order is the order in which the keys walk
// the settings. A new row needs no other change, because the count and both key handlers follow
// the table.
constexpr Tuning kTunings[] = {
    tune_colour("color", &H::color),
    tune_real("opacity", &H::opacity, 0.1, 1.0),
    tune_whole("fade", &H::fade, 1, 2),
    tune_real("reflection", &H::reflection, 0.1, 1.0),
    tune_real("backLight", &H::backLight, 0.1, 1.0),
    tune_colour("backLightColor", &H::backLightColor),
    tune_real("backLightScale", &H::backLightScale, 0.1, 2.0),
    tune_real("frontLight", &H::frontLight, 0.1, 1.0),
    tune_colour("frontLightColor", &H::frontLightColor),
    tune_real("frontLightScale", &H::frontLightScale, 0.1, 2.0),
    tune_real("static_fuzz", &H::static_fuzz, 0.1, 1.0),
    tune_whole("artifactWidth", &H::artifactWidth, 1, 10),
    tune_whole("artifactHeight", &H::artifactHeight, 1, 10),
    tune_whole("artifactSpeed", &H::artifactSpeed, 1, 10),
    tune_real("artifactOpacity", &H::artifactOpacity, 0.1, 1.0),
    tune_real("artifactTimeOn", &H::artifactTimeOn, 10.0, 100.0),
    tune_real("artifactTimeOff", &H::artifactTimeOff, 10.0, 100.0),
    tune_real("glitchSpeed", &H::glitchSpeed, 10.0, 100.0),
    tune_whole("glitchSize", &H::glitchSize, 1, 10),
    tune_real("glitchTimeOn", &H::glitchTimeOn, 10.0, 100.0),
    tune_real("glitchTimeOff", &H::glitchTimeOff, 10.0, 100.0),
    tune_real("scanLineOpacity", &H::scanLineOpacity, 0.1, 1.0),
    tune_whole("scanLineWidth", &H::scanLineWidth, 1, 10),
    tune_colour("scanLineColor", &H::scanLineColor),
    tune_real("scanLineSpeed", &H::scanLineSpeed, 1.0, 10.0),
    tune_flip("scanLineDir", &H::scanLineDir),
};
constexpr int kTuningCount = static_cast<int>(std::size(kTunings));

}  // namespace

std::string sys_Hologram::tuning_readout() const {
    auto colour = [](Color c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); };
    auto num = [](double v) {
        // to_string writes six decimals, so the rounded value is cut two digits after the point:
        // 0.9 becomes 0.900000 and then 0.90.
        std::string t = std::to_string(std::round(v * 100) / 100);
        return t.substr(0, t.find('.') + 3);
    };
    // Clamped because optionsIndex is a public field and could hold a value outside the table.
    const int i = std::clamp(optionsIndex, 0, kTuningCount - 1);
    const Tuning& o = kTunings[static_cast<std::size_t>(i)];
    std::string value;
    switch (o.kind) {
        case Tuning::Real:
            value = num(this->*o.real);
            break;
        case Tuning::Colour:
            value = colour(this->*o.colour);
            break;
        case Tuning::Whole:
        case Tuning::Flip:
            value = num(static_cast<double>(this->*o.whole));
            break;
    }
    return std::to_string(i) + " " + o.name + " = " + value + "  (Up/Down, Left/Right)";
}

Color hologram_next_color(Color c) {
    if (c == c_white) return kCyan;
    if (c == kCyan) return c_red;
    return c_white;
}

void sys_Hologram::create() {
    image_speed = 0.7;
    // Starts the artifact pause with a single tick. artifactTimeOn is read only when that timer
    // fires, so a derived create can still set it after calling this one.
    set_timer(2, 1);
    World& w = world();
    w.audio().play(w.sound("snd_hologram_on"), false);
}

sys_Hologram::Measures sys_Hologram::measures() const {
    Measures m;
    const SpriteInfo* info = world().assets().sprite_info(sprite_index);
    // Without a sprite every measure stays 0, which is why the passes check H or hs before they
    // divide.
    if (!info) return m;
    m.B = info->height;
    m.Bw = info->width;
    m.bl = info->bbox.left;
    m.bt = info->bbox.top;
    // The box's right and bottom edges are exclusive, the measures inclusive: top 10 and bottom 50
    // give bt 10, bb 49 and h 40. The max keeps an empty box from ending before it starts.
    m.br = std::max(m.bl, static_cast<double>(info->bbox.right) - 1);
    m.bb = std::max(m.bt, static_cast<double>(info->bbox.bottom) - 1);
    m.h = m.bb + 1 - m.bt;
    m.H = m.B * image_yscale;
    m.Wd = m.Bw * image_xscale;
    m.hs = m.h * image_yscale;
    m.ws = (m.br + 1 - m.bl) * image_xscale;
    return m;
}

void sys_Hologram::hologram_step() {
    UpdateOptionsIndex();
    UpdateOptionsValue();
    // Runs after the tuning, so opacity heads for MaxOpacity_ whatever value it was given. From 0
    // it reaches 0.9 in 18 steps.
    opacity = scr_approach(opacity, MaxOpacity_, 0.05);

    const Measures m = measures();
    // The scan position counts rows upward from the base and overshoots the image by one line
    // width at both ends. An opaque image 800 rows high with a line width of 30 gives -29 to 831.
    const double low = (m.B - m.bb) - scanLineWidth, high = (m.B - m.bb) + m.h + scanLineWidth;
    if (scanLineDir == 1) {
        scanIteration += scanLineSpeed;
        if (scanIteration > high) scanIteration = low;
    } else {
        scanIteration -= scanLineSpeed;
        if (scanIteration < low) scanIteration = high;
    }
    ++artifactIter;

    // Starts a pause whenever neither timer of a pair is running. For the glitch pair this is also
    // the first start, as create sets only timer 2.
    if (timer(2) <= 0 && timer(3) <= 0) set_timer(2, artifactTimeOff);
    if (timer(0) <= 0 && timer(1) <= 0) set_timer(0, glitchTimeOff);

    if (glitchSpeed > 0) {
        // Timer 0 is the pause, so once it has run out a burst is on. During a burst skip wanders
        // at random between 0 and glitchSize; in the pause it falls by one each step until all
        // rows are back.
        if (timer(0) <= 0) {
            if (Chance(world().random(), glitchSpeed)) {
                const auto change = world().random().irange(-glitchSize, glitchSize);
                skip = std::clamp(skip + static_cast<int>(change), 0, std::max(0, glitchSize));
            }
        } else if (skip > 0) {
            --skip;
        }
    }
}

// Each timer starts its partner when it fires: 0 and 1 alternate for the glitch, 2 and 3 for the
// artifacts. The durations are read at that moment, so a changed setting takes effect from the
// next phase.
void sys_Hologram::alarm(int t) {
    switch (t) {
        case 0:
            set_timer(1, glitchTimeOn);
            break;
        case 1:
            set_timer(0, glitchTimeOff);
            break;
        case 2:
            set_timer(3, artifactTimeOn);
            break;
        case 3:
            set_timer(2, artifactTimeOff);
            break;
        default:
            break;
    }
}

// By default DrawToRoom_ is 0 and DrawToScreen_ is 1, so only draw_gui paints the hologram. With
// both set it is painted in both passes, at the same Ax_ and Ay_ values.
void sys_Hologram::draw() {
    if (drawHologram && DrawToRoom_) scr_drawHologram(Ax_, Ay_);
}

void sys_Hologram::draw_gui() {
    if (drawHologram && DrawToScreen_) scr_drawHologram(Ax_, Ay_);
    if (game().options().dev && g().Debug) {
        Draw& d = draw_api();
        d.set_font(world().font("fnt_debug"));
        d.set_halign(0);
        d.set_valign(0);
        d.text_color(Ax_ - 200, Ay_ + 10, tuning_readout(), 1, 1, 0, g().DebugColor, 1);
    }
}

// The call order is the layer order, from the back light up to the front light. Artifacts show
// only while timer 3 runs, and the test on artifactSpeed also protects the modulo in draw_artifact
// from a zero divisor.
void sys_Hologram::scr_drawHologram(double ax, double ay) {
    if (sprite_index == kNoAsset) return;
    const Measures m = measures();
    if (backLight > 0) draw_light(ax, ay, backLight, backLightColor, backLightScale);
    draw_strips(ax, ay, m);
    draw_scan_line(ax, ay, m);
    if (artifactSpeed > 0 && timer(3) > 0) draw_artifact(ax, ay, m);
    if (static_fuzz > 0) draw_fuzz(ax, ay, m);
    if (frontLight > 0 || reflection > 0) draw_light(ax, ay, frontLight, frontLightColor, frontLightScale);
}

void sys_Hologram::draw_light(double ax, double ay, double strength, Color tint, double scale) {
    const SpriteIndex cone = world().sprite("sLight");
    if (cone == kNoAsset) return;
    Renderer& r = world().renderer();
    SpriteDraw d;
    d.sprite = cone;
    d.xscale = static_cast<float>(scale);
    d.color = tint;
    d.blend = Blend::Additive;  // light adds to what is behind it
    if (strength > 0) {
        d.x = static_cast<float>(ax - 1), d.y = static_cast<float>(ay - 1);
        d.alpha = static_cast<float>(strength);
        r.sprite(d);
    }
    // The mirrored cone is the same sprite turned by 180 degrees about the base, dimmed by the
    // reflection factor.
    if (reflection > 0) {
        d.x = static_cast<float>(ax - 1), d.y = static_cast<float>(ay + 1);
        d.angle = 180;
        d.alpha = static_cast<float>(strength * reflection);
        r.sprite(d);
    }
}

void sys_Hologram::draw_strips(double ax, double ay, const Measures& m) {
    const SpriteInfo* info = world().assets().sprite_info(sprite_index);
    if (!info || m.H <= 0) return;
    const float u0 = frame_u(*info, image_index), u1 = u0 + static_cast<float>(info->width);
    // A growing hologram is revealed from its base a whole screen row per image row, not
    // squashed into strips thinner than a pixel, which a back end may draw as nothing.
    const double left = ax - m.Bw / 2, w = m.Bw * image_xscale, hgt = std::max(1.0, image_yscale);
    const int step = skip + 1;
    // A scale grown in steps of 0.05 lands a hair under whole rows (0.45 * 800 = 359.99...).
    const double top_row = m.H + 1e-6;

    // All upright strips first, then all mirrored ones: neighbours of one run share a
    // tint and opacity and the back end joins them into a few quads.
    quads_.clear();
    for (int pass = 0; pass < 2; ++pass) {
        for (int t = 0; t <= top_row; t += step) {
            const double row = m.B - t;
            if (t == 0 || row < 0) continue;
            const double f = t / m.H;
            double a = opacity;
            if (fade == 1) a *= f;
            if (fade == 2) a *= 1 - f;
            if (pass == 1) a *= reflection;
            const double top = pass == 0 ? ay - t : ay + t - 1;
            const auto v = static_cast<float>(row) + kRowBias;
            quads_.push_back(strip_quad(left, top, w, hgt, u0, u1, v, v + 1, color, a));
        }
    }
    world().renderer().quads(sprite_index, quads_.data(), quads_.size(), Blend::Normal);
}

void sys_Hologram::draw_scan_line(double ax, double ay, const Measures& m) {
    const double s = scanIteration;
    // The line shows only when its position falls on a row step. With skip 0 that means whole
    // numbers, so a speed of 0.5 shows it every second step; with skip 4 it needs multiples of 5
    // and flickers during a burst.
    if (!multiple_of(s, skip + 1) || scanLineWidth <= 0 || m.H <= 0) return;
    Draw& d = draw_api();
    const double g = s / m.H, q = m.hs > 0 ? s / m.hs : 0;
    double as = scanLineOpacity * opacity, asr = scanLineOpacity * reflection * opacity;
    if (fade == 1) as *= g, asr *= q;
    if (fade == 2) as *= 1 - g, asr *= 1 - g;
    d.shader_set_flash(scanLineOpacity);
    d.sprite_part_ext(sprite_index, image_index, 0, m.B - s, m.Bw, scanLineWidth, ax - m.Bw / 2, ay - s, image_xscale,
                      image_yscale, scanLineColor, as);
    // Without a fade the mirrored line is drawn with the shader already off; with a fade it still
    // gets the flash. The reset at the end covers the faded case.
    if (fade == 0) d.shader_reset();
    if (reflection > 0)
        d.sprite_part_ext(sprite_index, image_index, 0, m.B - s, m.Bw, scanLineWidth, ax - m.Bw / 2, ay + s,
                          image_xscale, -image_yscale, scanLineColor, asr);
    d.shader_reset();
}

void sys_Hologram::draw_artifact(double ax, double ay, const Measures& m) {
    Random& rnd = world().random();
    // A new fragment is picked only every artifactSpeed steps and kept in the art fields between
    // picks, so at speed 3 each one holds its place for three steps.
    if (artifactIter % artifactSpeed == 0) {
        artL = static_cast<int>(rnd.irange(floor_int(m.bl), floor_int(m.br)));
        artT = static_cast<int>(rnd.irange(floor_int(m.bt), floor_int(m.bb)));
        artW = static_cast<int>(rnd.irange(1, std::max(1, artifactWidth)));
        artH = static_cast<int>(rnd.irange(1, std::max(1, artifactHeight)));
        // artX is the left edge, so half the fragment's width is taken off both ends: a 200 px
        // wide image and a width of 10 give -105 to 95, which puts the centre between -100 and
        // 100.
        artX = static_cast<int>(rnd.irange(floor_int(-m.ws / 2 - artW / 2.0), floor_int(m.ws / 2 - artW / 2.0)));
        artY = static_cast<int>(rnd.irange(floor_int(m.H - m.bb), floor_int(m.H - m.bb + m.hs + artH / 2.0)));
    }
    double aa = artifactOpacity * opacity;
    // The fragment's height above the base as a share of the visible height, used for the fade in
    // the same way as in the strips.
    const double k = m.hs > 0 ? (artY - artH) / m.hs : 0;
    if (fade == 1) aa *= k;
    if (fade == 2) aa *= 1 - k;
    Draw& d = draw_api();
    d.sprite_part_ext(sprite_index, image_index, artL, artT, artW, artH, ax + artX, ay - artY, image_xscale,
                      image_yscale, color, aa);
    if (reflection > 0)
        d.sprite_part_ext(sprite_index, image_index, artL, artT, artW, artH, ax + artX, ay + artY, image_xscale,
                          -image_yscale, color, aa * reflection);
}

void sys_Hologram::draw_fuzz(double ax, double ay, const Measures& m) {
    const SpriteInfo* info = world().assets().sprite_info(sprite_index);
    if (!info) return;
    Random& rnd = world().random();
    const float fu = frame_u(*info, image_index);
    const auto sx = image_xscale, sy = image_yscale;
    // One batch for the whole noise field: one quad per pixel, as many pixels as the image.
    fuzz_.clear();
    fuzz_mirrored_.clear();
    // The cost grows with the image area: 1000 x 800 at full scale makes 801,000 quads per draw,
    // and twice that with a reflection. Each pixel also takes a number from the world's shared
    // random source, the one the glitches and artifacts draw from.
    for (int i = 0; i < m.Wd; ++i) {
        for (int j = static_cast<int>(m.H); j >= 0; --j) {
            const auto v = static_cast<std::uint8_t>(rnd.irange(0, 255));
            const Color grey{v, v, v};
            const auto u = fu + static_cast<float>(i), vv = static_cast<float>(j) + kRowBias;
            fuzz_.push_back(strip_quad(ax + i - m.Wd / 2, ay + j - m.H, sx, sy, u, u + 1, vv, vv + 1,
                                       flashed(grey, scanLineOpacity), static_fuzz));
            if (reflection > 0)
                fuzz_mirrored_.push_back(strip_quad(ax + i - m.Wd / 2, ay - j + m.H - 1, sx, sy, u, u + 1, vv, vv + 1,
                                                    grey, static_fuzz * reflection));
        }
    }
    Renderer& r = world().renderer();
    r.quads(sprite_index, fuzz_.data(), fuzz_.size(), Blend::Normal);
    if (!fuzz_mirrored_.empty()) r.quads(sprite_index, fuzz_mirrored_.data(), fuzz_mirrored_.size(), Blend::Normal);
}

void sys_Hologram::UpdateOptionsIndex() {
    if (!game().options().dev) return;
    // Wraps at both ends, and every matching entry in the key list moves the selection by one.
    for (Key k : world().input().keys) {
        if (k == Key::Down) optionsIndex = optionsIndex >= kTuningCount - 1 ? 0 : optionsIndex + 1;
        if (k == Key::Up) optionsIndex = optionsIndex <= 0 ? kTuningCount - 1 : optionsIndex - 1;
    }
}

void sys_Hologram::UpdateOptionsValue() {
    if (!game().options().dev) return;
    if (optionsIndex < 0 || optionsIndex >= kTuningCount) return;
    const Tuning& o = kTunings[static_cast<std::size_t>(optionsIndex)];
    for (Key k : world().input().keys) {
        // Left and Right do the same thing: values only step forward and come round again through
        // 0.
        if (k != Key::Left && k != Key::Right) continue;
        switch (o.kind) {
            case Tuning::Real:
                cycle(this->*o.real, o.by, o.limit);
                break;
            case Tuning::Whole:
                cycle(this->*o.whole, static_cast<int>(o.by), static_cast<int>(o.limit));
                break;
            case Tuning::Colour:
                this->*o.colour = hologram_next_color(this->*o.colour);
                break;
            case Tuning::Flip:
                this->*o.whole = this->*o.whole == 1 ? -1 : 1;
                break;
        }
    }
}

}  // namespace zv
