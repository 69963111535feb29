#include "runtime/particles.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/assets.hpp"

namespace zv {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;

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

// Creation and every later step use this one formula, so a particle that never
// changes course keeps exactly the velocity it would get from re-deriving it.
void velocity(float speed, float dir, float& vx, float& vy) {
    const double r = static_cast<double>(dir) * kRad;
    vx = static_cast<float>(speed * std::cos(r));
    vy = static_cast<float>(-speed * std::sin(r));
}

float lerp(float a, float b, float f) { return a + (b - a) * f; }

// Two stops blend start to end; three go through the middle at half life.
float over_life(const float v[3], int stops, float t) {
    if (stops <= 1) return v[0];
    if (stops == 2) return lerp(v[0], v[1], t);
    return t < 0.5f ? lerp(v[0], v[1], t * 2) : lerp(v[1], v[2], t * 2 - 1);
}

std::uint8_t channel(float a, float b, float f) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(lerp(a, b, f)), 0L, 255L));
}

Color mix(Color a, Color b, float f) {
    return {channel(a.r, b.r, f), channel(a.g, b.g, f), channel(a.b, b.b, f)};
}

Color over_life(const Color c[3], int stops, float t) {
    if (stops <= 1) return c[0];
    if (stops == 2) return mix(c[0], c[1], t);
    return t < 0.5f ? mix(c[0], c[1], t * 2) : mix(c[1], c[2], t * 2 - 1);
}

struct Emitter {
    bool alive = false;
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    EmitterShape shape = EmitterShape::Rectangle;
    EmitterDistribution dist = EmitterDistribution::Linear;
    ParticleTypeIndex stream_type = -1;
    int stream_n = 0;
};

// Per type, refreshed every step (types may be edited between steps).
struct TypeCache {
    std::uint8_t flags = 0;
    float gx = 0, gy = 0;  // gravity as a velocity change per step
};

}  // namespace

struct ParticleSystem::Impl {
    const std::vector<ParticleType>* types;
    Random rng;

    // One column per particle property, oldest particle first.
    std::vector<float> x, y, vx, vy, speed, dir, size, angle;
    std::vector<int> age, life, type;

    std::vector<int> live_per_type;
    std::vector<TypeCache> cache;
    std::vector<std::size_t> dead_at;
    std::vector<Emitter> emitters;
    std::vector<Quad> quads;
    struct Shape {
        float w = 0, h = 0, xorig = 0, yorig = 0;
        bool ok = false;
    };
    std::vector<Shape> shapes;

    Impl(const std::vector<ParticleType>* t, std::uint64_t seed) : types(t), rng(seed) {}

    template <class F>
    void each_column(F&& f) {
        f(x), f(y), f(vx), f(vy), f(speed), f(dir), f(size), f(angle), f(age), f(life), f(type);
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
        float pvx = 0, pvy = 0;
        velocity(sp, dr, pvx, pvy);
        x.push_back(px), y.push_back(py), vx.push_back(pvx), vy.push_back(pvy);
        speed.push_back(sp), dir.push_back(dr), size.push_back(sz), angle.push_back(an);
        age.push_back(0), life.push_back(std::max(lf, 1)), type.push_back(ti);
        if (live_per_type.size() <= static_cast<std::size_t>(ti)) live_per_type.resize(static_cast<std::size_t>(ti) + 1);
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
                px = cx + r * hw * std::cos(a);
                py = cy + r * hh * std::sin(a);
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

    void age_and_remove() {
        const std::size_t n = age.size();
        std::size_t dead = 0;
        for (std::size_t i = 0; i < n; ++i) dead += ++age[i] >= life[i];
        if (dead == 0) return;
        dead_at.clear();
        for (std::size_t i = 0; i < n; ++i) {
            if (age[i] < life[i]) continue;
            dead_at.push_back(i);
            --live_per_type[static_cast<std::size_t>(type[i])];
        }
        // Stable, so the draw order stays oldest first. Usually only a few die per
        // step, so the survivors move as whole blocks between the gaps.
        each_column([&](auto& col) {
            auto w = col.begin() + static_cast<std::ptrdiff_t>(dead_at[0]);
            for (std::size_t k = 0; k < dead_at.size(); ++k) {
                const std::size_t from = dead_at[k] + 1, to = k + 1 < dead_at.size() ? dead_at[k + 1] : n;
                w = std::copy(col.begin() + static_cast<std::ptrdiff_t>(from),
                              col.begin() + static_cast<std::ptrdiff_t>(to), w);
            }
            col.erase(w, col.end());
        });
    }

    std::uint8_t refresh_cache() {
        cache.resize(types->size());
        std::uint8_t any = 0;
        for (std::size_t t = 0; t < cache.size(); ++t) {
            if (t >= live_per_type.size() || live_per_type[t] == 0) continue;
            const ParticleType& pt = (*types)[t];
            TypeCache& c = cache[t];
            c.flags = change_flags(pt);
            velocity(pt.grav_amount, pt.grav_dir, c.gx, c.gy);
            any |= c.flags;
        }
        return any;
    }

    void update() {
        if (x.empty()) return;
        const std::uint8_t any = refresh_cache();
        const std::size_t n = x.size();
        if (any & kMotion) {
            for (std::size_t i = 0; i < n; ++i) {
                const auto ti = static_cast<std::size_t>(type[i]);
                if (!(cache[ti].flags & kMotion)) continue;
                const ParticleType& t = (*types)[ti];
                float s = speed[i] + t.speed_incr;
                s += wiggle(t.speed_wiggle);
                s = std::max(s, 0.0f);
                float d = dir[i] + t.dir_incr;
                d += wiggle(t.dir_wiggle);
                float pvx = 0, pvy = 0;
                velocity(s, d, pvx, pvy);
                if (t.grav_amount != 0) {
                    pvx += cache[ti].gx;
                    pvy += cache[ti].gy;
                    s = std::hypot(pvx, pvy);
                    if (s > 0) {
                        d = static_cast<float>(std::atan2(-static_cast<double>(pvy), pvx) / kRad);
                        if (d < 0) d += 360;
                    }
                }
                speed[i] = s, dir[i] = d, vx[i] = pvx, vy[i] = pvy;
            }
        }
        // Every particle moves along its velocity; for drifting ones this is the whole step.
        for (std::size_t i = 0; i < n; ++i) x[i] += vx[i];
        for (std::size_t i = 0; i < n; ++i) y[i] += vy[i];
        if (any & kGrowth) {
            for (std::size_t i = 0; i < n; ++i) {
                const auto ti = static_cast<std::size_t>(type[i]);
                if (!(cache[ti].flags & kGrowth)) continue;
                const ParticleType& t = (*types)[ti];
                float s = size[i] + t.size_incr;
                s += wiggle(t.size_wiggle);
                size[i] = std::max(s, 0.0f);
            }
        }
        if (any & kSpin) {
            for (std::size_t i = 0; i < n; ++i) {
                const auto ti = static_cast<std::size_t>(type[i]);
                if (!(cache[ti].flags & kSpin)) continue;
                const ParticleType& t = (*types)[ti];
                float a = angle[i] + t.ang_incr;
                a += wiggle(t.ang_wiggle);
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
    std::fill(impl_->live_per_type.begin(), impl_->live_per_type.end(), 0);
}

std::size_t ParticleSystem::count() const { return impl_->x.size(); }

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

void ParticleSystem::emitter_region(EmitterIndex e, float xmin, float xmax, float ymin, float ymax,
                                    EmitterShape shape, EmitterDistribution dist) {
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
    impl_->run_streams();
    impl_->age_and_remove();
    impl_->update();
}

void ParticleSystem::advance(int n) {
    for (int i = 0; i < n; ++i) step();
}

void ParticleSystem::draw(Renderer& r, const AssetCatalog& assets, float offset_x, float offset_y) {
    Impl& m = *impl_;
    const std::size_t n = m.x.size();
    if (n == 0 || !m.types) return;
    const std::vector<ParticleType>& types = *m.types;

    m.shapes.assign(types.size(), {});
    for (std::size_t t = 0; t < types.size(); ++t) {
        if (const SpriteInfo* info = assets.sprite_info(types[t].shape))
            m.shapes[t] = {static_cast<float>(info->width), static_cast<float>(info->height), info->xorig, info->yorig,
                           true};
    }

    m.quads.clear();
    std::size_t run_start = 0;
    SpriteIndex run_sprite = kNoAsset;
    Blend run_blend = Blend::Normal;
    const auto flush = [&] {
        if (m.quads.size() > run_start)
            r.quads(run_sprite, m.quads.data() + run_start, m.quads.size() - run_start, run_blend);
        run_start = m.quads.size();
    };

    float last_deg = 0, c = 1, s = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto ti = static_cast<std::size_t>(m.type[i]);
        if (ti >= types.size() || !m.shapes[ti].ok) continue;
        const ParticleType& t = types[ti];
        const Impl::Shape& sh = m.shapes[ti];
        const Blend blend = t.additive ? Blend::Additive : Blend::Normal;
        if (t.shape != run_sprite || blend != run_blend) {
            flush();
            run_sprite = t.shape, run_blend = blend;
        }

        const float sx = m.size[i] * t.xscale, sy = m.size[i] * t.yscale;
        const float left = -sh.xorig * sx, right = (sh.w - sh.xorig) * sx;
        const float top = -sh.yorig * sy, bottom = (sh.h - sh.yorig) * sy;
        const float deg = m.angle[i] + (t.ang_relative ? m.dir[i] : 0.0f);
        if (deg != last_deg) {  // runs of one angle (all the dust) share the trig
            const double a = static_cast<double>(deg) * kRad;
            last_deg = deg;
            c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
        }
        const float px = m.x[i] + offset_x, py = m.y[i] + offset_y;
        // Counter-clockwise on screen with y pointing down.
        const auto corner = [&](Quad& q, int k, float dx, float dy) {
            q.x[k] = px + dx * c + dy * s;
            q.y[k] = py - dx * s + dy * c;
        };
        Quad& q = m.quads.emplace_back();
        corner(q, 0, left, top);
        corner(q, 1, right, top);
        corner(q, 2, right, bottom);
        corner(q, 3, left, bottom);
        q.u0 = 0, q.v0 = 0, q.u1 = sh.w, q.v1 = sh.h;
        const float f = static_cast<float>(m.age[i]) / static_cast<float>(m.life[i]);
        q.color = over_life(t.colors, t.color_stops, f);
        q.alpha = over_life(t.alphas, t.alpha_stops, f);
    }
    flush();
}

}  // namespace zv
