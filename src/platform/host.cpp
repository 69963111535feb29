#include "platform/host.hpp"

namespace zv {

void Host::run(std::function<double()> frame, std::function<void()> finished) {
    double next = seconds();
    while (const double fps = frame()) {
        if (headless()) continue;
        // Never faster than the game's frame rate; drop time rather than spiral.
        next += 1.0 / fps;
        const double now = seconds();
        if (now < next)
            sleep(next - now);
        else if (now - next > 0.25)
            next = now;
    }
    finished();
}

}  // namespace zv
