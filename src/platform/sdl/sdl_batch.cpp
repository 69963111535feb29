// The vertex batch: quads and triangles gathered per texture and blend mode, strips
// joined into runs, and one SDL_RenderGeometry call per batch.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "platform/log.hpp"
#include "platform/sdl/pixels.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace zv::sdl {
namespace {

// SDL rejects a whole geometry call when one UV is outside 0..1, which float rounding
// of "texture width / texture width" alone can cause.
float clamp_uv(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

bool meets(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_FRect joined(const SDL_FRect& a, const SDL_FRect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return SDL_FRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void SdlRenderer::use(SDL_Texture* tex, SDL_BlendMode blend) {
    if (tex == batch_tex_ && blend == batch_blend_) return;
    int w = 1, h = 1;
    if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    use(tex, blend, w, h);
}

void SdlRenderer::use(SDL_Texture* tex, SDL_BlendMode blend, int w, int h) {
    if (tex == batch_tex_ && blend == batch_blend_) return;
    if (join_)
        hold_current();
    else
        flush();
    batch_tex_ = tex;
    batch_blend_ = blend;
    inv_w_ = 1.0f / static_cast<float>(std::max(1, w));
    inv_h_ = 1.0f / static_cast<float>(std::max(1, h));
}

void SdlRenderer::push_quad(const Corner c[4], SDL_Color col) {
    // Nothing to see at zero opacity in either blend mode (a hologram draws its empty reflection every frame).
    if (col.a == 0) return;
    if (merge_strip(c, col)) return;
    const SDL_Color cols[4] = {col, col, col, col};
    push_quad(c, cols);
}

namespace {

// Extends run r by strip n when one linear mapping from screen rows to texture rows
// reproduces both; false when it would not.
bool extend(StripRun& r, const StripRun& n) {
    if (r.x0 != n.x0 || r.x1 != n.x1 || r.u0 != n.u0 || r.u1 != n.u1 || r.col.r != n.col.r || r.col.g != n.col.g ||
        r.col.b != n.col.b || r.col.a != n.col.a)
        return false;
    // A unit strip samples its one texel at every pixel centre whichever way it is read,
    // so a mirrored column of strips (each row upright, the rows in reverse) is one flipped quad.
    for (int flip_run = 0; flip_run < (r.unit ? 2 : 1); ++flip_run)
        for (int flip_new = 0; flip_new < (n.unit ? 2 : 1); ++flip_new) {
            const float rvt = flip_run ? r.vb : r.vt, rvb = flip_run ? r.vt : r.vb;
            const float nvt = flip_new ? n.vb : n.vt, nvb = flip_new ? n.vt : n.vb;
            if ((rvb - rvt) * (n.yb - n.yt) != (nvb - nvt) * (r.yb - r.yt)) continue;  // another scale
            if (n.yt == r.yb && nvt == rvb) {
                r.vt = rvt, r.yb = n.yb, r.vb = nvb;
            } else if (n.yb == r.yt && nvb == rvt) {
                r.vb = rvb, r.yt = n.yt, r.vt = nvt;
            } else {
                continue;
            }
            r.unit = false;
            return true;
        }
    return false;
}

bool overlaps(const StripRun& a, const StripRun& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.yt < b.yb && b.yt < a.yb;
}

}  // namespace

bool SdlRenderer::merge_strip(const Corner c[4], SDL_Color col) {
    const bool aligned = c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x &&
                         c[0].u == c[3].u && c[1].u == c[2].u && c[0].v == c[1].v && c[2].v == c[3].v;
    if (!aligned || c[0].y == c[3].y || c[0].x == c[1].x) {
        runs_.clear();
        return false;
    }
    // In screen space, top row first and left column first.
    StripRun n;
    n.col = col;
    n.x0 = c[0].x + dx_, n.u0 = c[0].u, n.x1 = c[1].x + dx_, n.u1 = c[1].u;
    if (n.x0 > n.x1) std::swap(n.x0, n.x1), std::swap(n.u0, n.u1);
    n.yt = c[0].y + dy_, n.vt = c[0].v, n.yb = c[3].y + dy_, n.vb = c[3].v;
    if (n.yt > n.yb) std::swap(n.yt, n.yb), std::swap(n.vt, n.vb);
    n.unit = n.yb - n.yt == 1 && std::abs(n.vb - n.vt) == 1 && n.yt == std::floor(n.yt);

    // Joining an older run draws this strip before the runs that came after it: only
    // when it covers none of their pixels.
    for (std::size_t i = runs_.size(); i-- > 0;) {
        StripRun& r = runs_[i];
        if (extend(r, n)) {
            SDL_Vertex* v = &verts_[r.vert];
            v[0].position.y = v[1].position.y = r.yt;
            v[2].position.y = v[3].position.y = r.yb;
            v[0].tex_coord.y = v[1].tex_coord.y = clamp_uv(r.vt * inv_h_);
            v[2].tex_coord.y = v[3].tex_coord.y = clamp_uv(r.vb * inv_h_);
            return true;
        }
        if (overlaps(r, n)) break;
    }

    // A run of its own, written in the normalised corner order.
    const SDL_Color cols[4] = {col, col, col, col};
    const Corner k[4] = {{n.x0 - dx_, n.yt - dy_, n.u0, n.vt},
                         {n.x1 - dx_, n.yt - dy_, n.u1, n.vt},
                         {n.x1 - dx_, n.yb - dy_, n.u1, n.vb},
                         {n.x0 - dx_, n.yb - dy_, n.u0, n.vb}};
    n.vert = verts_.size();
    if (!append_quad(k, cols)) {
        runs_.clear();  // it joined an earlier batch: no run of the current one to extend
        return true;
    }
    if (runs_.size() == kMaxRuns) runs_.erase(runs_.begin());
    runs_.push_back(n);
    return true;
}

void SdlRenderer::push_quad(const Corner c[4], const SDL_Color col[4]) {
    runs_.clear();
    if (software_ && batch_tex_ && too_big_for_software(c, 4)) {
        const Corner a[3] = {c[0], c[1], c[2]}, b[3] = {c[0], c[2], c[3]};
        const SDL_Color ka[3] = {col[0], col[1], col[2]}, kb[3] = {col[0], col[2], col[3]};
        push_split(a, ka, 0);
        push_split(b, kb, 0);
        return;
    }
    append_quad(c, col);
}

// SDL 2.26's software triangle blitter overflows (and crashes) on textured triangles
// that are large both on screen and in the texture; axis-aligned quads are safe, as
// SDL turns them into plain copies. The limit has a wide margin below where it fails.
bool SdlRenderer::too_big_for_software(const Corner* c, int n) const {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
    }
    const float side = std::max(x1 - x0, y1 - y0);
    const float tex = std::max(1.0f / inv_w_, 1.0f / inv_h_);
    return side * side * tex > 1.5e8f;
}

// Splits at the edge midpoints into four, which keeps each part's texture mapping exact.
void SdlRenderer::push_split(const Corner t[3], const SDL_Color col[3], int depth) {
    if (depth >= 6 || !too_big_for_software(t, 3)) {
        push_triangle(t, col);
        return;
    }
    const auto mid = [](const Corner& a, const Corner& b) {
        return Corner{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.u + b.u) * 0.5f, (a.v + b.v) * 0.5f};
    };
    const auto mix = [](SDL_Color a, SDL_Color b) {
        return SDL_Color{static_cast<Uint8>((a.r + b.r) / 2), static_cast<Uint8>((a.g + b.g) / 2),
                         static_cast<Uint8>((a.b + b.b) / 2), static_cast<Uint8>((a.a + b.a) / 2)};
    };
    const Corner m01 = mid(t[0], t[1]), m12 = mid(t[1], t[2]), m20 = mid(t[2], t[0]);
    const SDL_Color k01 = mix(col[0], col[1]), k12 = mix(col[1], col[2]), k20 = mix(col[2], col[0]);
    const Corner p0[3] = {t[0], m01, m20}, p1[3] = {m01, t[1], m12}, p2[3] = {m20, m12, t[2]}, p3[3] = {m01, m12, m20};
    const SDL_Color c0[3] = {col[0], k01, k20}, c1[3] = {k01, col[1], k12}, c2[3] = {k20, k12, col[2]},
                    c3[3] = {k01, k12, k20};
    push_split(p0, c0, depth + 1);
    push_split(p1, c1, depth + 1);
    push_split(p2, c2, depth + 1);
    push_split(p3, c3, depth + 1);
}

bool SdlRenderer::add_vertices(const Corner* c, const SDL_Color* col, int n, std::initializer_list<int> order) {
    SDL_Vertex v[4]{};  // a triangle leaves the last unread
    for (int i = 0; i < n; ++i)
        v[i] = SDL_Vertex{SDL_FPoint{c[i].x + dx_, c[i].y + dy_}, col[i],
                          SDL_FPoint{clamp_uv(c[i].u * inv_w_), clamp_uv(c[i].v * inv_h_)}};
    std::vector<SDL_Vertex>* verts = nullptr;
    std::vector<int>* indices = nullptr;
    const bool current = to_current(v, n, verts, indices);
    const int base = static_cast<int>(verts->size());
    verts->insert(verts->end(), v, v + n);
    for (int k : order) indices->push_back(base + k);
    return current;
}

bool SdlRenderer::append_quad(const Corner c[4], const SDL_Color col[4]) {
    return add_vertices(c, col, 4, {0, 1, 2, 0, 2, 3});
}

void SdlRenderer::push_triangle(const Corner c[3], const SDL_Color col[3]) {
    runs_.clear();
    add_vertices(c, col, 3, {0, 1, 2});
}

void SdlRenderer::join_batches(bool on) {
    flush();
    join_ = on;
    join_set_ = true;
}

// Draws that overlap nothing drawn since give the same pixels in either order, so a
// primitive may go back to the last held batch of its texture and blend past batches
// it does not touch. Only when the current batch is still empty: its own primitives
// stay in order after it.
bool SdlRenderer::to_current(const SDL_Vertex* v, int n, std::vector<SDL_Vertex>*& verts, std::vector<int>*& indices) {
    verts = &verts_;
    indices = &indices_;
    if (!join_) return true;  // the boxes serve joining only
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
    }
    // A pixel more on every side: filtering and edge rounding never reach past it.
    const SDL_FRect box{x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2};
    if (indices_.empty()) {
        for (std::size_t i = held_.size(); i-- > 0;) {
            HeldBatch& h = held_[i];
            if (h.tex == batch_tex_ && h.blend == batch_blend_) {
                h.box = joined(h.box, box);
                verts = &h.verts;
                indices = &h.indices;
                return false;
            }
            if (meets(h.box, box)) break;
        }
    }
    box_ = indices_.empty() ? box : joined(box_, box);
    return true;
}

void SdlRenderer::hold_current() {
    runs_.clear();
    if (indices_.empty()) return;
    if (held_.size() == kMaxHeld) {
        HeldBatch& oldest = held_.front();
        send(oldest.tex, oldest.blend, oldest.verts, oldest.indices);
        spare_.push_back(std::move(oldest));
        held_.erase(held_.begin());
    }
    HeldBatch h;
    if (!spare_.empty()) {
        h = std::move(spare_.back());
        spare_.pop_back();
    }
    h.tex = batch_tex_;
    h.blend = batch_blend_;
    h.box = box_;
    std::swap(h.verts, verts_);  // the current batch takes the spare's storage, empty
    std::swap(h.indices, indices_);
    held_.push_back(std::move(h));
}

void SdlRenderer::send(SDL_Texture* tex, SDL_BlendMode blend, std::vector<SDL_Vertex>& verts,
                       std::vector<int>& indices) {
    if (indices.empty()) return;
    if (tex)
        SDL_SetTextureBlendMode(tex, blend);
    else
        SDL_SetRenderDrawBlendMode(renderer_.get(), blend);
    if (SDL_RenderGeometry(renderer_.get(), tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                           static_cast<int>(indices.size())) != 0 &&
        !geometry_failed_) {
        geometry_failed_ = true;  // once: a broken batch would otherwise flood the log every frame
        log::error(std::string("renderer: SDL_RenderGeometry failed: ") + SDL_GetError());
    }
    ++geometry_calls_;
    verts.clear();
    indices.clear();
}

void SdlRenderer::flush() {
    for (HeldBatch& h : held_) {
        send(h.tex, h.blend, h.verts, h.indices);
        spare_.push_back(std::move(h));
    }
    held_.clear();
    send(batch_tex_, batch_blend_, verts_, indices_);
    runs_.clear();
}

// The software renderer copies each axis-aligned textured quad of a batch on its own,
// through its generic scaling blitter: a thousand specks of dust cost a thousand
// blits. A quad of a one-colour image is a flat rectangle, and rectangles of one colour
// go out in one fill call, which blends them with its fast fills.
void SdlRenderer::solid_quads(SDL_Texture* tex, SDL_Color texel, const Quad* q, std::size_t n, SDL_BlendMode blend) {
    const auto mul = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
    SDL_Color fill_col{};
    for (std::size_t i = 0; i < n; ++i) {
        const Quad& k = q[i];
        const SDL_Color c = to_sdl(k.color, k.alpha);
        const float x0 = std::min({k.x[0], k.x[1], k.x[2], k.x[3]}), x1 = std::max({k.x[0], k.x[1], k.x[2], k.x[3]});
        const float y0 = std::min({k.y[0], k.y[1], k.y[2], k.y[3]}), y1 = std::max({k.y[0], k.y[1], k.y[2], k.y[3]});
        // Axis-aligned: every corner on the box, the first and the third opposite.
        bool rect = (k.x[0] == x0 || k.x[0] == x1) && (k.x[2] == x0 || k.x[2] == x1) && k.x[0] != k.x[2] &&
                    (k.y[0] == y0 || k.y[0] == y1) && (k.y[2] == y0 || k.y[2] == y1) && k.y[0] != k.y[2];
        for (int j : {1, 3})
            rect = rect && (k.x[j] == k.x[0] || k.x[j] == k.x[2]) && (k.y[j] == k.y[0] || k.y[j] == k.y[2]) &&
                   (k.x[j] == k.x[0]) != (k.y[j] == k.y[0]);
        if (!rect) {
            fill_rects(fill_col, blend);
            use(tex, blend);
            const Corner cs[4] = {{k.x[0], k.y[0], k.u0, k.v0},
                                  {k.x[1], k.y[1], k.u1, k.v0},
                                  {k.x[2], k.y[2], k.u1, k.v1},
                                  {k.x[3], k.y[3], k.u0, k.v1}};
            push_quad(cs, c);
            continue;
        }
        const SDL_Color f{mul(texel.r, c.r), mul(texel.g, c.g), mul(texel.b, c.b), mul(texel.a, c.a)};
        if (f.a == 0 && blend != SDL_BLENDMODE_NONE) continue;
        if (!fills_.empty() && (f.r != fill_col.r || f.g != fill_col.g || f.b != fill_col.b || f.a != fill_col.a))
            fill_rects(fill_col, blend);
        if (fills_.empty()) {
            flush();  // what was batched before goes first
            fill_col = f;
        }
        // The pixels from the one under the first edge up to the one under the second: what
        // the triangles of a turned quad cover (the fill cuts a size to whole pixels, not its end).
        const float l = std::floor(x0 + dx_), t = std::floor(y0 + dy_);
        const float w = std::floor(x1 + dx_) - l, h = std::floor(y1 + dy_) - t;
        if (w > 0 && h > 0) fills_.push_back(SDL_FRect{l, t, w, h});
    }
    fill_rects(fill_col, blend);
}

void SdlRenderer::fill_rects(SDL_Color col, SDL_BlendMode blend) {
    if (fills_.empty()) return;
    if (direct()) {
        std::vector<SDL_Rect> r(fills_.size());
        for (std::size_t i = 0; i < fills_.size(); ++i)
            r[i] = SDL_Rect{static_cast<int>(fills_[i].x), static_cast<int>(fills_[i].y), static_cast<int>(fills_[i].w),
                            static_cast<int>(fills_[i].h)};
        direct_fill(r.data(), r.size(), col, blend);
        fills_.clear();
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_.get(), blend);
    SDL_SetRenderDrawColor(renderer_.get(), col.r, col.g, col.b, col.a);
    SDL_RenderFillRectsF(renderer_.get(), fills_.data(), static_cast<int>(fills_.size()));
    fills_.clear();
}

// Headless, drawing on the screen itself: the pixels are ours, in our own surface. SDL's
// software fills go through a clip, a per-rectangle set-up and a per-pixel macro; flat
// fills written here cost what their pixels cost.
bool SdlRenderer::direct() const {
    return software_ && !window_ && target_ == kNoAsset && headless_surface_;
}

void SdlRenderer::direct_fill(const SDL_Rect* rects, std::size_t n, SDL_Color col, SDL_BlendMode blend) {
    flush();
    SDL_RenderFlush(renderer_.get());  // what SDL still holds goes first
    SDL_Surface* s = headless_surface_.get();
    const auto pack = [](std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
        return (a << 24) | (r << 16) | (g << 8) | b;
    };
    const auto times = [](std::uint32_t v, std::uint32_t k) { return (v * k + 127) / 255; };
    const std::uint32_t a = col.a, ia = 255 - a;
    // The colour at its opacity, as the blend adds it.
    const std::uint32_t src = blend == SDL_BLENDMODE_NONE ? pack(a, col.r, col.g, col.b)
                                                          : pack(blend == SDL_BLENDMODE_ADD ? 0 : a, times(col.r, a),
                                                                 times(col.g, a), times(col.b, a));
    // Specks of dust land all over the screen: each asked for a few specks ahead of its fill.
    constexpr std::size_t kAhead = 8;
    const auto ask = [&](const SDL_Rect& r) {
        const int h = std::min(r.h, px::kRowsAhead);
        for (int y = std::max(0, r.y); y < std::min(s->h, r.y + h); ++y)
            px::prefetch_row(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                             std::max(0, r.x), std::min(s->w, r.x + r.w));
    };
    for (std::size_t i = 0; i < std::min(n, kAhead); ++i) ask(rects[i]);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) ask(rects[i + kAhead]);
        const int x0 = std::max(0, rects[i].x), y0 = std::max(0, rects[i].y);
        const int x1 = std::min(s->w, rects[i].x + rects[i].w), y1 = std::min(s->h, rects[i].y + rects[i].h);
        for (int y = y0; y < y1; ++y) {
            if (y + px::kRowsAhead < y1)
                px::prefetch_row(
                    static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y + px::kRowsAhead) * s->pitch, x0,
                    x1);
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * s->pitch);
            if (blend == SDL_BLENDMODE_NONE) {
                std::fill(row + x0, row + x1, src);
            } else if (blend == SDL_BLENDMODE_ADD) {
                for (int x = x0; x < x1; ++x) {
                    const std::uint32_t d = row[x];
                    const auto sat = [&](int shift) {
                        return std::min<std::uint32_t>(255, ((d >> shift) & 255) + ((src >> shift) & 255)) << shift;
                    };
                    row[x] = (d & 0xff000000u) | sat(16) | sat(8) | sat(0);
                }
            } else {
                // dst * (1 - a) + src, each channel divided by 255 exactly.
                const px::Lanes src2 = px::load(std::array<std::uint32_t, 2>{src, src}.data());
                const auto k = static_cast<Uint16>(ia);
                int x = px::wide() ? px::fill_over_wide(row, x0, x1, src, k) : x0;
                for (; x + 4 <= x1; x += 4) {  // two independent pairs keep the vector unit busy
                    const px::Lanes d0 = px::load(row + x), d1 = px::load(row + x + 2);
                    px::store(row + x, px::div255_round(d0 * k) + src2);
                    px::store(row + x + 2, px::div255_round(d1 * k) + src2);
                }
                for (; x + 2 <= x1; x += 2) px::store(row + x, px::div255_round(px::load(row + x) * k) + src2);
                for (; x < x1; ++x) {
                    const std::uint32_t d = row[x];
                    std::uint32_t rb = (d & 0x00ff00ffu) * ia + 0x00800080u;
                    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
                    std::uint32_t ag = ((d >> 8) & 0x00ff00ffu) * ia + 0x00800080u;
                    ag = ((ag + ((ag >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
                    row[x] = (rb | (ag << 8)) + src;
                }
            }
        }
    }
}

void SdlRenderer::discard_batch() {
    runs_.clear();
    held_.clear();
    verts_.clear();
    indices_.clear();
    batch_tex_ = nullptr;
    batch_blend_ = SDL_BLENDMODE_BLEND;
}

}  // namespace zv::sdl
