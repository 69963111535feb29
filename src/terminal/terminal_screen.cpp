#include "terminal/terminal_screen.hpp"

#include <algorithm>
#include <cmath>

#include "platform/bounds_renderer.hpp"

namespace zv {

namespace {

// The dark backdrop behind the display.
void draw_back_area(Draw& d, const TerminalDrawData& t) {
    d.rectangle_color(t.backx, t.backy, t.backx + t.backw, t.backy + t.backh, c_black, 0.65, false);
}

// Each run of tiles in a row whose dirty mark is `dirty`, as a screen rectangle.
template <class F>
void for_runs(const std::vector<std::uint8_t>& marks, int cols, int x0, int y0, int w, int h, std::uint8_t dirty,
              F&& f) {
    const int k = ComposedTerminal::kTile;
    const int rows = static_cast<int>(marks.size()) / cols;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols;) {
            if (marks[static_cast<std::size_t>(r * cols + c)] != dirty) {
                ++c;
                continue;
            }
            // With w = 70 there are 5 columns; marks 0 1 1 0 1 and dirty = 1 give two runs: x0 +
            // 16 with width 32, and x0 + 64 with width 6, because the last tile is cut at the box
            // edge.
            const int first = c;
            while (c < cols && marks[static_cast<std::size_t>(r * cols + c)] == dirty) ++c;
            const int x = x0 + first * k, y = y0 + r * k;
            f(x, y, std::min(x0 + w, x0 + c * k) - x, std::min(y0 + h, y + k) - y);
        }
}

}  // namespace

void scr_draw_terminal_screen(Game& game, const std::function<void()>& content) {
    const TerminalDrawData& t = game.g().TerminalDrawData;
    Draw& d = game.world().draw();
    draw_back_area(d, t);
    if (content) content();
    d.sprite_ext(game.world().sprite("s_Terminal"), 0, t.terminalx, t.terminaly, 1, 1, 0, c_white, 1);
}

bool ComposedTerminal::compose(Game& game, std::uint64_t still_key, const std::function<void()>& still) {
    World& w = game.world();
    Draw& d = w.draw();
    const TerminalDrawData& t = game.g().TerminalDrawData;
    if (built_ == t && built_key_ == still_key && d.surface_exists(under_) && d.surface_exists(whole_)) return true;
    const SpriteIndex frame = w.sprite("s_Terminal");
    const SpriteInfo* info = w.assets().sprite_info(frame);
    if (!info) return false;
    const int x0 = static_cast<int>(std::floor(std::min(t.terminalx, t.backx)));
    const int y0 = static_cast<int>(std::floor(std::min(t.terminaly, t.backy)));
    const int w0 = static_cast<int>(std::ceil(std::max(t.terminalx + info->width, t.backx + t.backw))) - x0;
    const int h0 = static_cast<int>(std::ceil(std::max(t.terminaly + info->height, t.backy + t.backh))) - y0;
    // A terminal sliding into place keeps its images and draws them again: images made
    // anew every frame would each be a new allocation in the graphics driver.
    if (w0 != w_ || h0 != h_) release(game);
    x0_ = x0, y0_ = y0, w_ = w0, h_ = h0;
    if (!d.surface_exists(under_)) under_ = d.surface_create(w_, h_);
    if (!d.surface_exists(whole_)) whole_ = d.surface_create(w_, h_);
    Renderer& r = d.renderer();
    for (SurfaceIndex s : {under_, whole_}) {
        if (!d.surface_set_target(s)) {
            release(game);
            return false;
        }
        r.clear(c_black, 0);
        r.set_offset(static_cast<float>(-x0_), static_cast<float>(-y0_));
        draw_back_area(d, t);
        if (still) still();
        if (s == whole_) d.sprite_ext(frame, 0, t.terminalx, t.terminaly, 1, 1, 0, c_white, 1);
        r.set_offset(0, 0);
        d.surface_reset_target();
    }
    built_ = t;
    built_key_ = still_key;
    return true;
}

void ComposedTerminal::draw(Game& game, std::uint64_t still_key, const std::function<void()>& still,
                            const std::function<void()>& moving) {
    World& w = game.world();
    Draw& d = w.draw();
    const TerminalDrawData& t = game.g().TerminalDrawData;
    // A terminal sliding in has its layers drawn in turn: composing both images anew each
    // frame it moves costs more than drawing them (the first frames of a screen).
    const bool sliding = last_ && !(*last_ == t);
    last_ = t;
    if (sliding || !d.composes_surfaces() || !compose(game, still_key, still)) {
        scr_draw_terminal_screen(game, [&] {
            if (still) still();
            if (moving) moving();
        });
        return;
    }

    // Where the moving content will draw: those tiles keep the layers' order around it.
    const int cols = (w_ + kTile - 1) / kTile, rows = (h_ + kTile - 1) / kTile;
    BoundsRenderer bounds(d.renderer(), w.assets());
    {
        const auto measuring = d.redirect(bounds);
        if (moving) moving();
    }
    dirty_.assign(static_cast<std::size_t>(cols * rows), bounds.everywhere ? 1 : 0);
    for (const Rect& b : bounds.boxes) {
        // A pixel of margin: a box's edge pixel is painted when its centre is inside.
        const int c0 = std::max(0, static_cast<int>(std::floor((b.left - 1 - x0_) / kTile)));
        const int c1 = std::min(cols - 1, static_cast<int>(std::floor((b.right + 1 - x0_) / kTile)));
        const int r0 = std::max(0, static_cast<int>(std::floor((b.top - 1 - y0_) / kTile)));
        const int r1 = std::min(rows - 1, static_cast<int>(std::floor((b.bottom + 1 - y0_) / kTile)));
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) dirty_[static_cast<std::size_t>(r * cols + c)] = 1;
    }

    for_runs(dirty_, cols, x0_, y0_, w_, h_, 0,
             [&](int x, int y, int rw, int rh) { d.surface_part_composed(whole_, x - x0_, y - y0_, rw, rh, x, y); });
    for_runs(dirty_, cols, x0_, y0_, w_, h_, 1,
             [&](int x, int y, int rw, int rh) { d.surface_part_composed(under_, x - x0_, y - y0_, rw, rh, x, y); });
    if (moving) moving();
    const SpriteIndex frame = w.sprite("s_Terminal");
    for_runs(dirty_, cols, x0_, y0_, w_, h_, 1, [&](int x, int y, int rw, int rh) {
        d.sprite_part_ext(frame, 0, x - t.terminalx, y - t.terminaly, rw, rh, x, y, 1, 1, c_white, 1);
    });
}

void ComposedTerminal::release(Game& game) {
    Draw& d = game.world().draw();
    if (under_ != kNoAsset) d.surface_free(under_);
    if (whole_ != kNoAsset) d.surface_free(whole_);
    // Clearing the handles and the recorded layout makes a second release harmless and the next
    // draw compose anew.
    under_ = whole_ = kNoAsset;
    built_ = TerminalDrawData{};
    built_key_ = 0;
}

void scr_draw_holo_panel(Game& game, double x, double y, const std::function<void()>& content, SpriteIndex background) {
    World& w = game.world();
    Draw& d = w.draw();
    const SpriteIndex frame = w.sprite("s_holoback");
    // A custom background replaces only this layer; the border below still comes from s_holoback,
    // sub-image 1.
    d.sprite_ext(background != kNoAsset ? background : frame, 0, x, y, 2, 2, 0, c_white, 1);
    if (content) content();
    d.sprite_ext(frame, 1, x, y, 2, 2, 0, c_white, 1);
}

void scr_draw_direct_panel(Game& game, const std::function<void(double x, double y)>& content, SpriteIndex background) {
    const Globals& G = game.g();
    const HoloPanel p = holo_panel(G.TerminalDrawData, G.ScreenW, G.HoloScreenW, G.HoloScreenH);
    scr_draw_holo_panel(
        game, p.x, p.y,
        [&] {
            if (content) content(p.x, p.y);
        },
        background);
}

}  // namespace zv
