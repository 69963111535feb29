#include "runtime/particles.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "maths/maths.hpp"
#include "platform/assets.hpp"

namespace zv {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kRadF = static_cast<float>(kPi / 180.0);

// What a type changes every step; a type with none of these only drifts, and a
// system holding only drifting particles skips all trig and randomness per step.
enum : std::uint8_t { kMotion = 1, kGrowth = 2, kSpin = 4 };

std::uint8_t change_flags(const ParticleType& t) {
    std::uint8_t f = 0;
    if (t.speed_incr != 0 || t.speed_wiggle != 0 || t.dir_incr != 0 || t.dir_wiggle != 0 || t.grav_amount != 0)
        f |= kMotion;
    if (t.size_incr != 0 || t.size_wiggle != 0) f |= kGrowth;
    if (t.ang_incr != 0 || t.ang_wiggle != 0) f |= kSpin;
    return f;
}

// Cosine and sine of an angle in degrees, all in float and inline: the nearest
// quarter turn is taken off exactly, so the axes (0, 90, 180, 270) come out exact,
// and short minimax polynomials cover the remaining +-45 degrees.
void cos_sin_deg(float deg, float& c, float& s) {
    if (!(std::abs(deg) < 1e6f)) {  // keeps the quadrant count in range; no angle at all counts as 0
        deg = std::isfinite(deg) ? std::fmod(deg, 360.0f) : 0.0f;
    }
    const float q = deg * (1.0f / 90.0f);
    const int k = static_cast<int>(q < 0 ? q - 0.5f : q + 0.5f);
    const float r = (deg - static_cast<float>(k) * 90.0f) * kRadF;
    const float z = r * r;
    const float sr = r + r * z * (-1.6666654611e-1f + z * (8.3321608736e-3f + z * -1.9515295891e-4f));
    const float cr =
        1.0f - 0.5f * z + z * z * (4.166664568298827e-2f + z * (-1.388731625493765e-3f + z * 2.443315711809948e-5f));
    switch (k & 3) {
        case 0:
            c = cr, s = sr;
            break;
        case 1:
            c = -sr, s = cr;
            break;
        case 2:
            c = -cr, s = -sr;
            break;
        default:
            c = sr, s = -cr;
            break;
    }
}

// The unit vector of a direction of motion, y pointing down.
void heading(float dir, float& ux, float& uy) {
    float c = 1, s = 0;
    cos_sin_deg(dir, c, s);
    ux = c, uy = -s;
}

// One segment of a colour and opacity blend: value = base + delta * u.
struct RampSegment {
    float r = 0, g = 0, b = 0, a = 0;
    float dr = 0, dg = 0, db = 0, da = 0;
};

RampSegment segment(Color c0, Color c1, float a0, float a1) {
    const auto f = [](std::uint8_t v) { return static_cast<float>(v); };
    return {f(c0.r), f(c0.g), f(c0.b), a0, f(c1.r) - f(c0.r), f(c1.g) - f(c0.g), f(c1.b) - f(c0.b), a1 - a0};
}

// A type's colour and opacity over life, prepared once per draw so each particle
// costs a few multiply-adds. Two stops blend start to end; three go through the
// middle at half life. Colour and opacity may have different stop counts, so
// each keeps its own scale and split.
struct Ramp {
    RampSegment seg[2];
    bool color_split = false, alpha_split = false;
    float color_scale = 0, alpha_scale = 0;

    static Ramp of(const ParticleType& t) {
        Ramp m;
        const Color* c = t.colors;
        const float* a = t.alphas;
        const int cs = t.color_stops, as = t.alpha_stops;
        m.color_split = cs >= 3, m.alpha_split = as >= 3;
        m.color_scale = cs <= 1 ? 0.0f : cs == 2 ? 1.0f : 2.0f;
        m.alpha_scale = as <= 1 ? 0.0f : as == 2 ? 1.0f : 2.0f;
        // With one stop the first segment is flat; with two it is the whole life.
        const Color c1 = cs <= 1 ? c[0] : c[1];
        const float a1 = as <= 1 ? a[0] : a[1];
        m.seg[0] = segment(c[0], c1, a[0], a1);
        m.seg[1] = segment(c[1], c[2], a[1], a[2]);
        return m;
    }

    static std::uint8_t channel(float base, float delta, float u) {
        // Between two stops, so within 0..255: adding a half and truncating rounds it.
        return static_cast<std::uint8_t>(base + delta * u + 0.5f);
    }

    // The half of life is picked by index, not by a jump: particles of mixed ages
    // would mispredict it every other time.
    void at(float t, Color& color, float& alpha) const {
        const int late = t < 0.5f ? 0 : 1;
        const int lc = color_split ? late : 0, la = alpha_split ? late : 0;
        const RampSegment& sc = seg[lc];
        const float uc = t * color_scale - static_cast<float>(lc);
        color = {channel(sc.r, sc.dr, uc), channel(sc.g, sc.dg, uc), channel(sc.b, sc.db, uc)};
        const RampSegment& sa = seg[la];
        alpha = sa.a + sa.da * (t * alpha_scale - static_cast<float>(la));
    }
};

struct Emitter {
    bool alive = false;
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    EmitterShape shape = EmitterShape::Rectangle;
    EmitterDistribution dist = EmitterDistribution::Linear;
    ParticleTypeIndex stream_type = -1;
    int stream_n = 0;
};

// Per type, refreshed every step from the type itself (types may be edited
// between steps), so the particle loops read a few floats instead of the whole type.
struct TypeCache {
    std::uint8_t flags = 0;
    bool gravity = false;
    float speed_incr = 0, speed_wiggle = 0;
    float dir_incr = 0, dir_wiggle = 0;
    float turn_c = 1, turn_s = 0;  // the turn by dir_incr alone, shared by every particle of the type
    float gx = 0, gy = 0;          // gravity as a velocity change per step
    float size_incr = 0, size_wiggle = 0;
    float ang_incr = 0, ang_wiggle = 0;
};

// Per type, refreshed every draw: what its quads need.
struct Look {
    bool ok = false, relative = false;
    SpriteIndex sprite = kNoAsset;
    Blend blend = Blend::Normal;
    float w = 0, h = 0, xorig = 0, yorig = 0, xscale = 1, yscale = 1;
    float top = 0, bottom = 0;  // the rows of the shape that hold any ink
    Ramp ramp;
    float streak = 0;
};

// A trail segment fainter than this adds too little light (or cover) to see, yet costs
// the fill of the bright head: the strip ends before it.
constexpr float kFaintest = 1.0f / 16;
// The trail segments one draw takes before every trail is cut back from its tail: a dense
// volley's trails overlap into one glow, where more of them add fill, not picture.
constexpr std::size_t kTrailSegments = 1200;

float seen(Blend blend, Color c, float alpha) {
    if (blend != Blend::Additive) return alpha;
    return alpha * static_cast<float>(std::max({c.r, c.g, c.b})) / 255.0f;
}

}  // namespace

struct ParticleSystem::Impl {
    const std::vector<ParticleType>* types;
    Random rng;

    // One column per particle property, oldest particle first. The direction of
    // motion is kept as a unit vector (ux, uy), so steady turns, speed changes and
    // gravity need no trig; the velocity is always speed along it (gravity included).
    // The live particles are [head, size): the dead are squeezed out towards
    // whichever end moves fewer survivors, and the space before head is given back
    // once it outgrows the live part.
    std::vector<float> x, y, vx, vy, speed, ux, uy, size, angle;
    std::vector<int> age, life, type;
    std::size_t head = 0;

    std::vector<int> live_per_type;
    std::vector<TypeCache> cache;
    std::vector<std::size_t> dead_at;
    std::vector<Emitter> emitters;
    std::vector<Quad> quads;  // only grows: reused by every draw
    std::vector<Look> looks;

    struct Trail {
        ParticleTypeIndex type;
        std::size_t first;  // into the point columns
        int n;
        float apart;
    };
    // Given since the last step (next) and shown at the draws until the next step (shown).
    std::vector<Trail> trails_next, trails_shown;
    std::vector<float> trail_x_next, trail_y_next, trail_x, trail_y;

    Impl(const std::vector<ParticleType>* t, std::uint64_t seed) : types(t), rng(seed) {}

    template <class F>
    void each_column(F&& f) {
        f(x), f(y), f(vx), f(vy), f(speed), f(ux), f(uy), f(size), f(angle), f(age), f(life), f(type);
    }

    bool valid_type(ParticleTypeIndex t) const {
        return types && t >= 0 && static_cast<std::size_t>(t) < types->size();
    }

    float range(float a, float b) { return a == b ? a : static_cast<float>(rng.real(a, b)); }
    float wiggle(float w) { return w == 0 ? 0.0f : static_cast<float>(rng.real(-std::abs(w), std::abs(w))); }

    void emit(ParticleTypeIndex ti, float px, float py) {
        const ParticleType& t = (*types)[static_cast<std::size_t>(ti)];
        const int lf = t.life_min == t.life_max ? t.life_min : static_cast<int>(rng.irange(t.life_min, t.life_max));
        const float sz = range(t.size_min, t.size_max);
        const float sp = range(t.speed_min, t.speed_max);
        const float dr = range(t.dir_min, t.dir_max);
        const float an = range(t.ang_min, t.ang_max);
        float hx = 1, hy = 0;
        heading(dr, hx, hy);
        x.push_back(px), y.push_back(py), vx.push_back(sp * hx), vy.push_back(sp * hy);
        speed.push_back(sp), ux.push_back(hx), uy.push_back(hy), size.push_back(sz), angle.push_back(an);
        age.push_back(0), life.push_back(std::max(lf, 1)), type.push_back(ti);
        if (live_per_type.size() <= static_cast<std::size_t>(ti))
            live_per_type.resize(static_cast<std::size_t>(ti) + 1);
        ++live_per_type[static_cast<std::size_t>(ti)];
    }

    // A value in [0, 1] by the emitter's distribution.
    float spread(EmitterDistribution d) {
        if (d == EmitterDistribution::Linear) return static_cast<float>(rng.unit());
        // Sum of uniforms: bell-shaped around the middle, and plain arithmetic, so
        // every platform gets the same value from the same draws.
        double s = 0;
        for (int i = 0; i < 4; ++i) s += rng.unit();
        s /= 4;
        if (d == EmitterDistribution::InvGaussian) s = s < 0.5 ? s + 0.5 : s - 0.5;  // the bell moved to the rims
        return static_cast<float>(s);
    }

    void emit_from(const Emitter& e, ParticleTypeIndex ti) {
        const float cx = (e.xmin + e.xmax) / 2, cy = (e.ymin + e.ymax) / 2;
        const float hw = (e.xmax - e.xmin) / 2, hh = (e.ymax - e.ymin) / 2;
        float px = cx, py = cy;
        switch (e.shape) {
            case EmitterShape::Rectangle: {
                const float u = spread(e.dist);
                const float v = spread(e.dist);
                px = e.xmin + u * (e.xmax - e.xmin);
                py = e.ymin + v * (e.ymax - e.ymin);
                break;
            }
            case EmitterShape::Ellipse: {
                // Uniform over the area for the linear distribution; the others
                // gather towards the centre (gaussian) or the rim (inverse).
                const float u = spread(e.dist);
                const float a = static_cast<float>(rng.unit()) * static_cast<float>(2 * kPi);
                const float r = e.dist == EmitterDistribution::Linear ? std::sqrt(u) : std::abs(2 * u - 1);
                px = cx + r * hw * maths::cos(a);
                py = cy + r * hh * maths::sin(a);
                break;
            }
            case EmitterShape::Diamond: {
                // The square [-1, 1]^2 turned by 45 degrees is the unit diamond.
                const float u = spread(e.dist) * 2 - 1;
                const float v = spread(e.dist) * 2 - 1;
                px = cx + (u + v) / 2 * hw;
                py = cy + (u - v) / 2 * hh;
                break;
            }
            case EmitterShape::Line: {
                const float u = spread(e.dist);
                px = e.xmin + u * (e.xmax - e.xmin);
                py = e.ymin + u * (e.ymax - e.ymin);
                break;
            }
        }
        emit(ti, px, py);
    }

    Emitter* emitter(EmitterIndex e) {
        if (e < 0 || static_cast<std::size_t>(e) >= emitters.size()) return nullptr;
        Emitter& em = emitters[static_cast<std::size_t>(e)];
        return em.alive ? &em : nullptr;
    }

    std::size_t live() const { return x.size() - head; }

    void age_and_remove() {
        const std::size_t n = age.size();
        std::size_t dead = 0;
        for (std::size_t i = head; i < n; ++i) dead += ++age[i] >= life[i];
        if (dead == 0) return;
        dead_at.clear();
        for (std::size_t i = head; i < n; ++i) {
            if (age[i] < life[i]) continue;
            dead_at.push_back(i);
            --live_per_type[static_cast<std::size_t>(type[i])];
        }
        // Stable, so the draw order stays oldest first; the survivors move as whole
        // blocks between the gaps. The dead are mostly the oldest, near head, so
        // closing the gaps from that side usually moves only a few.
        const std::size_t first = dead_at.front(), last = dead_at.back();
        const auto at = [](auto& col, std::size_t i) { return col.begin() + static_cast<std::ptrdiff_t>(i); };
        if (last + 1 - head < n - first) {
            each_column([&](auto& col) {
                auto w = at(col, last + 1);
                for (std::size_t k = dead_at.size(); k-- > 0;) {
                    const std::size_t from = k > 0 ? dead_at[k - 1] + 1 : head, to = dead_at[k];
                    w = std::copy_backward(at(col, from), at(col, to), w);
                }
            });
            head += dead_at.size();
            if (head > live()) {
                each_column([&](auto& col) { col.erase(col.begin(), at(col, head)); });
                head = 0;
            }
        } else {
            each_column([&](auto& col) {
                auto w = at(col, first);
                for (std::size_t k = 0; k < dead_at.size(); ++k) {
                    const std::size_t from = dead_at[k] + 1, to = k + 1 < dead_at.size() ? dead_at[k + 1] : n;
                    w = std::copy(at(col, from), at(col, to), w);
                }
                col.erase(w, col.end());
            });
        }
    }

    std::uint8_t refresh_cache() {
        cache.resize(types->size());
        std::uint8_t any = 0;
        for (std::size_t t = 0; t < cache.size(); ++t) {
            if (t >= live_per_type.size() || live_per_type[t] == 0) continue;
            const ParticleType& pt = (*types)[t];
            TypeCache& c = cache[t];
            c.flags = change_flags(pt);
            c.gravity = pt.grav_amount != 0;
            c.speed_incr = pt.speed_incr, c.speed_wiggle = pt.speed_wiggle;
            c.dir_incr = pt.dir_incr, c.dir_wiggle = pt.dir_wiggle;
            cos_sin_deg(pt.dir_incr, c.turn_c, c.turn_s);
            float gx = 1, gy = 0;
            heading(pt.grav_dir, gx, gy);
            c.gx = pt.grav_amount * gx, c.gy = pt.grav_amount * gy;
            c.size_incr = pt.size_incr, c.size_wiggle = pt.size_wiggle;
            c.ang_incr = pt.ang_incr, c.ang_wiggle = pt.ang_wiggle;
            any |= c.flags;
        }
        return any;
    }

    // Speed and direction change first, then gravity pulls on the velocity, and the
    // speed and heading become those of the result.
    void move(std::size_t i, const TypeCache& c) {
        float s = speed[i] + c.speed_incr;
        s += wiggle(c.speed_wiggle);
        // max(s, 0) without a branch: slowing sparks sit at 0 half of the time, and a
        // mispredicted jump per particle cost more than all the arithmetic here.
        s = 0.5f * (s + std::abs(s));
        float hx = ux[i], hy = uy[i];
        if (c.dir_incr != 0 || c.dir_wiggle != 0) {
            float tc = c.turn_c, ts = c.turn_s;
            if (c.dir_wiggle != 0) cos_sin_deg(c.dir_incr + wiggle(c.dir_wiggle), tc, ts);
            const float rx = hx * tc + hy * ts, ry = hy * tc - hx * ts;  // counter-clockwise on screen
            hx = rx, hy = ry;
        }
        float pvx = s * hx, pvy = s * hy;
        if (c.gravity) {
            pvx += c.gx, pvy += c.gy;
            s = std::sqrt(pvx * pvx + pvy * pvy);
            if (s > 0) {  // at a standstill it keeps its heading
                const float inv = 1.0f / s;
                hx = pvx * inv, hy = pvy * inv;
            }
        }
        speed[i] = s, ux[i] = hx, uy[i] = hy, vx[i] = pvx, vy[i] = pvy;
    }

    void update() {
        if (live() == 0) return;
        const std::uint8_t any = refresh_cache();
        const std::size_t h = head, n = x.size();
        if (any & kMotion) {
            for (std::size_t i = h; i < n; ++i) {
                const TypeCache& c = cache[static_cast<std::size_t>(type[i])];
                if (c.flags & kMotion) move(i, c);
            }
        }
        // Every particle moves along its velocity; for drifting ones this is the whole step.
        for (std::size_t i = h; i < n; ++i) x[i] += vx[i];
        for (std::size_t i = h; i < n; ++i) y[i] += vy[i];
        if (any & kGrowth) {
            for (std::size_t i = h; i < n; ++i) {
                const TypeCache& c = cache[static_cast<std::size_t>(type[i])];
                if (!(c.flags & kGrowth)) continue;
                float s = size[i] + c.size_incr;
                s += wiggle(c.size_wiggle);
                size[i] = std::max(s, 0.0f);
            }
        }
        if (any & kSpin) {
            for (std::size_t i = h; i < n; ++i) {
                const TypeCache& c = cache[static_cast<std::size_t>(type[i])];
                if (!(c.flags & kSpin)) continue;
                float a = angle[i] + c.ang_incr;
                a += wiggle(c.ang_wiggle);
                angle[i] = a;
            }
        }
    }

    void run_streams() {
        for (const Emitter& e : emitters) {
            if (!e.alive || e.stream_n == 0 || !valid_type(e.stream_type)) continue;
            if (e.stream_n > 0) {
                for (int k = 0; k < e.stream_n; ++k) emit_from(e, e.stream_type);
            } else if (rng.irange(0, -static_cast<std::int64_t>(e.stream_n) - 1) == 0) {
                emit_from(e, e.stream_type);
            }
        }
    }
};

// --- ParticleType setters

ParticleType& ParticleType::set_size(float mn, float mx, float incr, float wiggle) {
    size_min = mn, size_max = mx, size_incr = incr, size_wiggle = wiggle;
    return *this;
}
ParticleType& ParticleType::set_scale(float sx, float sy) {
    xscale = sx, yscale = sy;
    return *this;
}
ParticleType& ParticleType::set_color1(Color a) {
    colors[0] = colors[1] = colors[2] = a;
    color_stops = 1;
    return *this;
}
ParticleType& ParticleType::set_color2(Color a, Color b) {
    colors[0] = a, colors[1] = colors[2] = b;
    color_stops = 2;
    return *this;
}
ParticleType& ParticleType::set_color3(Color a, Color b, Color c) {
    colors[0] = a, colors[1] = b, colors[2] = c;
    color_stops = 3;
    return *this;
}
ParticleType& ParticleType::set_alpha1(float a) {
    alphas[0] = alphas[1] = alphas[2] = a;
    alpha_stops = 1;
    return *this;
}
ParticleType& ParticleType::set_alpha2(float a, float b) {
    alphas[0] = a, alphas[1] = alphas[2] = b;
    alpha_stops = 2;
    return *this;
}
ParticleType& ParticleType::set_alpha3(float a, float b, float c) {
    alphas[0] = a, alphas[1] = b, alphas[2] = c;
    alpha_stops = 3;
    return *this;
}
ParticleType& ParticleType::set_blend(bool add) {
    additive = add;
    return *this;
}
ParticleType& ParticleType::set_life(int mn, int mx) {
    life_min = mn, life_max = mx;
    return *this;
}
ParticleType& ParticleType::set_speed(float mn, float mx, float incr, float wiggle) {
    speed_min = mn, speed_max = mx, speed_incr = incr, speed_wiggle = wiggle;
    return *this;
}
ParticleType& ParticleType::set_direction(float mn, float mx, float incr, float wiggle) {
    dir_min = mn, dir_max = mx, dir_incr = incr, dir_wiggle = wiggle;
    return *this;
}
ParticleType& ParticleType::set_gravity(float amount, float dir) {
    grav_amount = amount, grav_dir = dir;
    return *this;
}
ParticleType& ParticleType::set_orientation(float mn, float mx, float incr, float wiggle, bool relative) {
    ang_min = mn, ang_max = mx, ang_incr = incr, ang_wiggle = wiggle, ang_relative = relative;
    return *this;
}
ParticleType& ParticleType::set_streak(float frames) {
    streak = frames;
    return *this;
}

// --- ParticleSystem

ParticleSystem::ParticleSystem(const std::vector<ParticleType>* types, std::uint64_t seed)
    : impl_(std::make_unique<Impl>(types, seed)) {}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::burst(ParticleTypeIndex type, float x, float y, int n) {
    if (!impl_->valid_type(type)) return;
    for (int i = 0; i < n; ++i) impl_->emit(type, x, y);
}

void ParticleSystem::clear() {
    impl_->each_column([](auto& col) { col.clear(); });
    impl_->head = 0;
    std::fill(impl_->live_per_type.begin(), impl_->live_per_type.end(), 0);
    for (auto* v : {&impl_->trails_next, &impl_->trails_shown}) v->clear();
    for (auto* v : {&impl_->trail_x_next, &impl_->trail_y_next, &impl_->trail_x, &impl_->trail_y}) v->clear();
}

void ParticleSystem::trail(ParticleTypeIndex type, const float* xs, const float* ys, int n, float apart) {
    Impl& m = *impl_;
    if (!m.valid_type(type) || n < 2) return;
    m.trails_next.push_back({type, m.trail_x_next.size(), n, apart});
    m.trail_x_next.insert(m.trail_x_next.end(), xs, xs + n);
    m.trail_y_next.insert(m.trail_y_next.end(), ys, ys + n);
}

std::size_t ParticleSystem::trail_count() const {
    return impl_->trails_shown.size();
}

std::size_t ParticleSystem::count() const {
    return impl_->live();
}

EmitterIndex ParticleSystem::emitter_create() {
    auto& ems = impl_->emitters;
    auto free = std::find_if(ems.begin(), ems.end(), [](const Emitter& e) { return !e.alive; });
    if (free == ems.end()) free = ems.insert(ems.end(), Emitter{});
    *free = Emitter{};
    free->alive = true;
    return static_cast<EmitterIndex>(free - ems.begin());
}

void ParticleSystem::emitter_destroy(EmitterIndex e) {
    if (Emitter* em = impl_->emitter(e)) em->alive = false;
}

void ParticleSystem::emitter_region(EmitterIndex e, float xmin, float xmax, float ymin, float ymax, EmitterShape shape,
                                    EmitterDistribution dist) {
    if (Emitter* em = impl_->emitter(e)) {
        em->xmin = xmin, em->xmax = xmax, em->ymin = ymin, em->ymax = ymax;
        em->shape = shape, em->dist = dist;
    }
}

void ParticleSystem::emitter_burst(EmitterIndex e, ParticleTypeIndex type, int n) {
    const Emitter* em = impl_->emitter(e);
    if (!em || !impl_->valid_type(type)) return;
    for (int i = 0; i < n; ++i) impl_->emit_from(*em, type);
}

void ParticleSystem::emitter_stream(EmitterIndex e, ParticleTypeIndex type, int n) {
    if (Emitter* em = impl_->emitter(e)) em->stream_type = type, em->stream_n = n;
}

void ParticleSystem::step() {
    Impl& m = *impl_;
    std::swap(m.trails_next, m.trails_shown);
    std::swap(m.trail_x_next, m.trail_x);
    std::swap(m.trail_y_next, m.trail_y);
    m.trails_next.clear(), m.trail_x_next.clear(), m.trail_y_next.clear();
    impl_->run_streams();
    impl_->age_and_remove();
    impl_->update();
}

void ParticleSystem::advance(int n) {
    for (int i = 0; i < n; ++i) step();
}

void ParticleSystem::draw(Renderer& r, const AssetCatalog& assets, float offset_x, float offset_y) {
    Impl& m = *impl_;
    const std::size_t h = m.head, n = m.x.size();
    if ((n == h && m.trails_shown.empty()) || !m.types) return;
    const std::vector<ParticleType>& types = *m.types;

    m.looks.assign(types.size(), {});
    for (std::size_t t = 0; t < types.size(); ++t) {
        const ParticleType& pt = types[t];
        const SpriteInfo* info = assets.sprite_info(pt.shape);
        if (!info) continue;
        m.looks[t] = {true,
                      pt.ang_relative,
                      pt.shape,
                      pt.additive ? Blend::Additive : Blend::Normal,
                      static_cast<float>(info->width),
                      static_cast<float>(info->height),
                      info->xorig,
                      info->yorig,
                      pt.xscale,
                      pt.yscale,
                      info->bbox.bottom > info->bbox.top ? info->bbox.top : 0.0f,
                      info->bbox.bottom > info->bbox.top ? info->bbox.bottom : static_cast<float>(info->height),
                      Ramp::of(pt),
                      pt.streak};
    }

    std::size_t trail_quads = 0;
    for (const auto& t : m.trails_shown) trail_quads += static_cast<std::size_t>(t.n - 1);
    // Past the budget every trail keeps the same share of its length, at least the segment at its head.
    const float share =
        trail_quads > kTrailSegments ? static_cast<float>(kTrailSegments) / static_cast<float>(trail_quads) : 1.0f;
    if (m.quads.size() < n - h + trail_quads) m.quads.resize(n - h + trail_quads);
    Quad* const out = m.quads.data();
    std::size_t used = 0, run_start = 0;
    SpriteIndex run_sprite = kNoAsset;
    Blend run_blend = Blend::Normal;
    const auto flush = [&] {
        if (used > run_start) r.quads(run_sprite, out + run_start, used - run_start, run_blend);
        run_start = used;
    };

    // Runs of one image angle (all the dust, every trail spark) share its trig.
    float last_angle = 0, ca = 1, sa = 0;
    for (std::size_t i = h; i < n; ++i) {
        const auto ti = static_cast<std::size_t>(m.type[i]);
        if (ti >= types.size() || !m.looks[ti].ok) continue;
        const Look& k = m.looks[ti];
        if (k.sprite != run_sprite || k.blend != run_blend) {
            flush();
            run_sprite = k.sprite, run_blend = k.blend;
        }

        float sx = m.size[i] * k.xscale, sy = m.size[i] * k.yscale;
        if (k.streak > 0 && k.w > 0 && k.h > 0) {
            // A young particle's streak reaches back only to where it was born.
            const float way = m.speed[i] * std::min(static_cast<float>(m.age[i] + 1), k.streak);
            sx = std::max(way, m.size[i]) / k.w, sy = m.size[i] * k.yscale / k.h;
        }
        const float left = -k.xorig * sx, right = (k.w - k.xorig) * sx;
        const float top = -k.yorig * sy, bottom = (k.h - k.yorig) * sy;
        if (m.angle[i] != last_angle) {
            last_angle = m.angle[i];
            cos_sin_deg(last_angle, ca, sa);
        }
        float c = ca, s = sa;
        if (k.streak > 0) {
            c = m.ux[i], s = -m.uy[i];
        } else if (k.relative) {  // the image angle turned on by the heading
            const float hc = m.ux[i], hs = -m.uy[i];
            c = ca * hc - sa * hs, s = sa * hc + ca * hs;
        }
        const float px = m.x[i] + offset_x, py = m.y[i] + offset_y;
        // Counter-clockwise on screen with y pointing down.
        Quad& q = out[used++];
        q.x[0] = px + left * c + top * s, q.y[0] = py - left * s + top * c;
        q.x[1] = px + right * c + top * s, q.y[1] = py - right * s + top * c;
        q.x[2] = px + right * c + bottom * s, q.y[2] = py - right * s + bottom * c;
        q.x[3] = px + left * c + bottom * s, q.y[3] = py - left * s + bottom * c;
        q.u0 = 0, q.v0 = 0, q.u1 = k.w, q.v1 = k.h;
        k.ramp.at(static_cast<float>(m.age[i]) / static_cast<float>(m.life[i]), q.color, q.alpha);
    }

    for (const auto& t : m.trails_shown) {
        const ParticleType& pt = types[static_cast<std::size_t>(t.type)];
        const Look& k = m.looks[static_cast<std::size_t>(t.type)];
        if (!k.ok) continue;
        if (k.sprite != run_sprite || k.blend != run_blend) {
            flush();
            run_sprite = k.sprite, run_blend = k.blend;
        }
        const float* xs = m.trail_x.data() + t.first;
        const float* ys = m.trail_y.data() + t.first;
        const float size = 0.5f * (pt.size_min + pt.size_max);
        const float life = std::max(0.5f * static_cast<float>(pt.life_min + pt.life_max), 1.0f);
        const int segments = std::max(1, static_cast<int>(static_cast<float>(t.n - 1) * share));
        // Each point's edge is set across the way through it, so the quads meet without gaps;
        // the strip widens with age as a particle grows. It spans the shape's inked rows only.
        const auto edge = [&](int j, float& ex, float& ey) {
            const float scale = k.yscale * (size + pt.size_incr * static_cast<float>(j) * t.apart);
            const int a = std::max(j - 1, 0), b = std::min(j + 1, t.n - 1);
            const float dx = xs[a] - xs[b], dy = ys[a] - ys[b];
            const float len = std::sqrt(dx * dx + dy * dy);
            ex = len > 0 ? -dy / len * scale : 0, ey = len > 0 ? dx / len * scale : scale;
        };
        const float above = k.yorig - k.top, below = k.bottom - k.yorig;
        float ax = 0, ay = 0;
        edge(0, ax, ay);
        for (int j = 0; j < segments; ++j) {
            const float age = (static_cast<float>(j) + 0.5f) * t.apart;
            Color color;
            float alpha = 0;
            k.ramp.at(std::min(age / life, 1.0f), color, alpha);
            if (seen(k.blend, color, alpha) < kFaintest) break;  // fainter still further back
            float bx = 0, by = 0;
            edge(j + 1, bx, by);
            Quad& q = out[used++];
            const float x0 = xs[j] + offset_x, y0 = ys[j] + offset_y;
            const float x1 = xs[j + 1] + offset_x, y1 = ys[j + 1] + offset_y;
            q.x[0] = x0 + ax * above, q.y[0] = y0 + ay * above;
            q.x[1] = x1 + bx * above, q.y[1] = y1 + by * above;
            q.x[2] = x1 - bx * below, q.y[2] = y1 - by * below;
            q.x[3] = x0 - ax * below, q.y[3] = y0 - ay * below;
            // The shape's middle column across the strip: soft at its edges, even along it.
            q.u0 = q.u1 = 0.5f * k.w, q.v0 = k.top, q.v1 = k.bottom;
            q.color = color, q.alpha = alpha;
            ax = bx, ay = by;
        }
    }
    flush();
}

}  // namespace zv
