#include "platform/texel_stretch.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zv {

void stretch_frames(const std::uint8_t* rgba, int w, int h, std::size_t pitch, int frames, int k, std::uint8_t* out,
                    std::size_t out_pitch) {
    const int fw = w / frames, ow = w * k, oh = h * k;
    // A source row in premultiplied floats; output rows read rows in order, so two are kept.
    struct Row {
        int y = -1;
        std::vector<float> px;
    };
    Row rows[2];
    const auto row = [&](int y) -> const float* {
        for (Row& r : rows)
            if (r.y == y) return r.px.data();
        Row& r = rows[0].y < rows[1].y ? rows[0] : rows[1];  // the one further up goes
        r.y = y;
        r.px.resize(static_cast<std::size_t>(w) * 4);
        const std::uint8_t* p = rgba + static_cast<std::size_t>(y) * pitch;
        for (int x = 0; x < w; ++x, p += 4) {
            float* q = &r.px[static_cast<std::size_t>(x) * 4];
            const float a = p[3] / 255.0f;
            q[0] = p[0] * a;
            q[1] = p[1] * a;
            q[2] = p[2] * a;
            q[3] = p[3];
        }
        return r.px.data();
    };
    // Where output column/row i samples: its centre in source texels, clamped to its frame.
    struct Tap {
        int i0, i1;
        float t;
    };
    const auto taps = [k](int n, int span) {
        std::vector<Tap> at(static_cast<std::size_t>(n) * static_cast<std::size_t>(k));
        for (int i = 0; i < n * k; ++i) {
            const int first = (i / k) / span * span, last = first + span - 1;
            const float s = std::clamp((static_cast<float>(i) + 0.5f) / static_cast<float>(k) - 0.5f,
                                       static_cast<float>(first), static_cast<float>(last));
            const int i0 = static_cast<int>(std::floor(s));
            at[static_cast<std::size_t>(i)] = {i0, std::min(i0 + 1, last), s - static_cast<float>(i0)};
        }
        return at;
    };
    const std::vector<Tap> xs = taps(w, fw), ys = taps(h, h);
    for (int y = 0; y < oh; ++y) {
        const Tap ty = ys[static_cast<std::size_t>(y)];
        const float* r0 = row(ty.i0);
        const float* r1 = row(ty.i1);
        std::uint8_t* o = out + static_cast<std::size_t>(y) * out_pitch;
        for (int x = 0; x < ow; ++x, o += 4) {
            const Tap tx = xs[static_cast<std::size_t>(x)];
            float c[4];
            for (int ch = 0; ch < 4; ++ch) {
                const float top = r0[tx.i0 * 4 + ch] + (r0[tx.i1 * 4 + ch] - r0[tx.i0 * 4 + ch]) * tx.t;
                const float bottom = r1[tx.i0 * 4 + ch] + (r1[tx.i1 * 4 + ch] - r1[tx.i0 * 4 + ch]) * tx.t;
                c[ch] = top + (bottom - top) * ty.t;
            }
            const float a = c[3];
            const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
            o[3] = byte(a);
            for (int ch = 0; ch < 3; ++ch) o[ch] = a > 0 ? byte(c[ch] * 255.0f / a) : 0;
        }
    }
}

void add_light(std::uint8_t* rgba, std::size_t rgba_pitch, const std::uint8_t* light, std::size_t pitch, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* l = light + static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x) * 4;
            if (l[3] == 0) continue;
            std::uint8_t* o = rgba + static_cast<std::size_t>(y) * rgba_pitch + static_cast<std::size_t>(x) * 4;
            const float a = std::min(255.0f, static_cast<float>(o[3]) + static_cast<float>(l[3]));
            for (int ch = 0; ch < 3; ++ch) {
                const float sum = static_cast<float>(o[ch]) * o[3] / 255.0f + static_cast<float>(l[ch]) * l[3] / 255.0f;
                o[ch] = static_cast<std::uint8_t>(std::min(255.0f, std::min(sum, a) * 255.0f / a) + 0.5f);
            }
            o[3] = static_cast<std::uint8_t>(a + 0.5f);
        }
}

}  // namespace zv
