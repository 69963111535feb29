#pragma once
// Building blocks shared by the sound-effect generators.
#include <functional>

#include "audio_synth.hpp"

namespace assetgen::sfx {

using audio::Buffer;

// Renders `seconds` of sound from a per-sample function of time.
Buffer render(double seconds, const std::function<float(double t)>& fn);
// A sound the game loops: rendered a little long, the overhang cross-faded onto
// the start so the end runs straight back into it.
Buffer render_loop(double seconds, const std::function<float(double t)>& fn, double crossfade = 0.08);
// Removes DC, sets the peak level, and fades the very ends against clicks.
Buffer finish(Buffer b, double fade_in = 0.002, double fade_out = 0.03, float peak_db = -3.0f);
// Loops are levelled but not faded: a fade would dip at every repeat.
Buffer finish_loop(Buffer b, float peak_db = -3.0f);

// Exponential glide from f0 to f1 over `seconds` (held at f1 after).
inline double glide(double t, double f0, double f1, double seconds) {
    double u = t >= seconds ? 1.0 : t / seconds;
    return f0 * std::pow(f1 / f0, u);
}

}  // namespace assetgen::sfx
