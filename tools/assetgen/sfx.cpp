#include "sfx.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen::sfx {

using namespace audio;

Buffer render(double seconds, const std::function<float(double t)>& fn) {
    Buffer b(frames(seconds));
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = fn(static_cast<double>(i) / kRate);
    return b;
}

Buffer render_loop(double seconds, const std::function<float(double t)>& fn, double crossfade) {
    Buffer b = render(seconds + crossfade, fn);
    const std::size_t n = frames(seconds), x = b.size() - n;
    for (std::size_t i = 0; i < x; ++i) {
        // Equal-power: the sum keeps its loudness through the seam.
        double u = static_cast<double>(i) / static_cast<double>(x);
        b[i] = static_cast<float>(b[i] * std::sin(u * kTau / 4) + b[n + i] * std::cos(u * kTau / 4));
    }
    b.resize(n);
    return b;
}

Buffer finish(Buffer b, double fade_in, double fade_out, float peak_db) {
    highpass(b, 20.0);  // no DC offset: pulse waves and clipped booms leave some
    // Fade before levelling, so a peak inside a fade cannot pull the level down.
    fade_edges(b, fade_in, fade_out);
    normalize(b, peak_db);
    return b;
}

Buffer finish_loop(Buffer b, float peak_db) {
    looped(b, 0.5, [](Buffer& x) { highpass(x, 20.0); });
    normalize(b, peak_db);
    return b;
}

}  // namespace assetgen::sfx
