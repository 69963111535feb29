#include "layout_check.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/sprite_corners.hpp"

namespace zv::test {
namespace {

bool is_button(const std::string& name) {
    return name == "s_gui_button_0" || name == "s_gui_begin" || name == "s_icon_menu";
}
bool is_panel(const std::string& name) {
    return name.rfind("s_holoback", 0) == 0 || name == "s_dialog_frame";
}

// Pictures drawn over what is under them on purpose: panel frames and glows, the terminal's frame.
bool covers(const std::string& name) {
    return !is_panel(name) && name != "s_Terminal" && name != "sLight" && name != "s_gui_vignette" &&
           name.rfind("s_pt_", 0) != 0 && name.rfind("surface_sprite_", 0) != 0;
}

float overlap(float a0, float a1, float b0, float b1) {
    return std::min(a1, b1) - std::max(a0, b0);
}
// By more than a pixel or two both ways: touching edges and anti-aliased rims are not faults.
bool overlaps(const Box& a, const Box& b, float by = 2) {
    return overlap(a.l, a.r, b.l, b.r) > by && overlap(a.t, a.b, b.t, b.b) > by;
}
bool inside(const Box& a, const Box& in, float slack = 2) {
    return a.l >= in.l - slack && a.r <= in.r + slack && a.t >= in.t - slack && a.b <= in.b + slack;
}

std::string str(const Box& b) {
    std::ostringstream o;
    o << "(" << std::lround(b.l) << "," << std::lround(b.t) << ")-(" << std::lround(b.r) << "," << std::lround(b.b)
      << ")";
    return o.str();
}
// A text as a message names it: its first words.
std::string quote(const std::string& s) {
    std::string first = s.substr(0, s.find_first_of("\r\n"));
    if (first.size() > 40) first = first.substr(0, 40) + "...";
    return "\"" + first + "\"";
}
std::string where(SurfaceIndex s) {
    return s == kNoAsset ? "on the screen" : "in surface " + std::to_string(s);
}

}  // namespace

Frame read_frame(RecordingRenderer& r, const AssetCatalog& assets) {
    Frame f;
    f.screen_w = r.screen_w(), f.screen_h = r.screen_h();
    for (std::size_t n = 0; n < r.calls.size(); ++n) {
        const DrawCall& c = r.calls[n];
        if (c.alpha <= 0.02f) continue;
        if (c.kind == DrawCall::Kind::Text) {
            // The developer tools' overlay is not part of any screen.
            if (c.font == assets.font("fnt_debug")) continue;
            const std::vector<std::string> lines = r.text_lines(c.font, c.text, c.wrap);
            const float skip = c.sep >= 0 ? c.sep : r.text_height(c.font, "A");
            const float block_h = static_cast<float>(lines.size()) * skip;
            const float top = c.valign == 1 ? -block_h / 2 : c.valign == 2 ? -block_h : 0;
            // Each line aligned on its own, as text() draws it; the box is where the glyphs put ink.
            Box ink{1e9f, 1e9f, -1e9f, -1e9f};
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const Rect g = r.text_ink(c.font, lines[i]);
                if (g.right <= g.left) continue;
                const float w = r.text_width(c.font, lines[i]);
                const float left = c.halign == 1 ? -w / 2 : c.halign == 2 ? -w : 0;
                const float y0 = top + static_cast<float>(i) * skip;
                ink.l = std::min(ink.l, left + g.left), ink.r = std::max(ink.r, left + g.right);
                ink.t = std::min(ink.t, y0 + g.top), ink.b = std::max(ink.b, y0 + g.bottom);
            }
            if (ink.r <= ink.l) continue;
            const float x = c.x + c.dx, y = c.y + c.dy;
            const float x1 = x + ink.l * c.xscale, x2 = x + ink.r * c.xscale;
            const float y1 = y + ink.t * c.yscale, y2 = y + ink.b * c.yscale;
            f.texts.push_back(
                {Box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)}, c.text, c.target, n});
        } else if (c.kind == DrawCall::Kind::Sprite) {
            const SpriteInfo* info = assets.sprite_info(c.sprite);
            if (!info) continue;
            // The picture is its bounding box, not the frame's empty margin.
            SpriteInfo inked = *info;
            inked.width = static_cast<int>(info->bbox.right - info->bbox.left);
            inked.height = static_cast<int>(info->bbox.bottom - info->bbox.top);
            inked.xorig = info->xorig - info->bbox.left;
            inked.yorig = info->yorig - info->bbox.top;
            SpriteDraw d;
            d.sprite = c.sprite, d.frame = c.frame;
            d.x = c.x + c.dx, d.y = c.y + c.dy;
            d.xscale = c.xscale, d.yscale = c.yscale, d.angle = c.angle;
            const ScreenQuad q = sprite_corners(inked, d);
            Box b{q.x[0], q.y[0], q.x[0], q.y[0]};
            for (int i = 1; i < 4; ++i) {
                b.l = std::min(b.l, q.x[i]), b.r = std::max(b.r, q.x[i]);
                b.t = std::min(b.t, q.y[i]), b.b = std::max(b.b, q.y[i]);
            }
            const Drawn drawn{b, info->name, c.target, n};
            f.sprites.push_back(drawn);
            if (is_button(info->name)) f.buttons.push_back(drawn);
            if (is_panel(info->name) && c.frame == 0) f.panels.push_back(drawn);
        } else if (c.kind == DrawCall::Kind::Circle && c.count == 1) {
            // An outlined ring is a round button's picture.
            f.buttons.push_back(
                {Box{c.x + c.dx - c.x2, c.y + c.dy - c.x2, c.x + c.dx + c.x2, c.y + c.dy + c.x2}, "ring", c.target, n});
        } else if (c.kind == DrawCall::Kind::Rectangle && c.count == 0 && c.alpha >= 0.99f) {
            f.fills.push_back({Box{std::min(c.x, c.x2) + c.dx, std::min(c.y, c.y2) + c.dy, std::max(c.x, c.x2) + c.dx,
                                   std::max(c.y, c.y2) + c.dy},
                               "fill", c.target, n});
        } else if (c.kind == DrawCall::Kind::Rectangle && c.count == 1) {
            // count marks an outline (see RecordingRenderer::rectangle)
            f.panels.push_back({Box{std::min(c.x, c.x2) + c.dx, std::min(c.y, c.y2) + c.dy, std::max(c.x, c.x2) + c.dx,
                                    std::max(c.y, c.y2) + c.dy},
                                "outlined box", c.target, n});
        }
    }
    return f;
}

std::vector<std::string> layout_faults(const Frame& f, const RecordingRenderer& r) {
    std::vector<std::string> out;
    // A page laid over the screen (an opaque fill of most of it) hides what was drawn before.
    const auto page = [&](const Drawn& p) { return p.box.w() * p.box.h() >= 0.5f * f.screen_w * f.screen_h; };
    const auto hidden = [&](const Drawn& a) {
        return std::any_of(f.fills.begin(), f.fills.end(), [&](const Drawn& p) {
            return p.target == a.target && p.order > a.order && page(p) && inside(a.box, p.box, 0);
        });
    };
    for (std::size_t i = 0; i < f.texts.size(); ++i) {
        const Drawn& a = f.texts[i];
        if (hidden(a)) continue;
        Box area{0, 0, static_cast<float>(f.screen_w), static_cast<float>(f.screen_h)};
        if (a.target != kNoAsset) {
            const auto [w, h] = r.surface_size(a.target);
            area = Box{0, 0, static_cast<float>(w), static_cast<float>(h)};
        }
        if (!inside(a.box, area, 1))
            out.push_back(quote(a.what) + " " + str(a.box) + " leaves the drawing area " + where(a.target));
        for (const Drawn& p : f.panels)
            if (p.target == a.target && overlaps(a.box, p.box) && !inside(a.box, p.box))
                out.push_back(quote(a.what) + " " + str(a.box) + " crosses the edge of " + p.what + " " + str(p.box) +
                              " " + where(a.target));
        for (const Drawn& b : f.buttons)
            if (b.target == a.target && overlaps(a.box, b.box) && !inside(a.box, b.box))
                out.push_back(quote(a.what) + " " + str(a.box) + " crosses the button " + b.what + " " + str(b.box) +
                              " " + where(a.target));
        for (const Drawn& p : f.sprites)
            if (p.target == a.target && p.order > a.order && covers(p.what) && overlaps(a.box, p.box))
                out.push_back(quote(a.what) + " " + str(a.box) + " is covered by " + p.what + " " + str(p.box) + " " +
                              where(a.target));
        for (const Drawn& p : f.fills)
            if (p.target == a.target && p.order > a.order && !page(p) && overlaps(a.box, p.box))
                out.push_back(quote(a.what) + " " + str(a.box) + " is covered by a filled box " + str(p.box) + " " +
                              where(a.target));
        for (std::size_t j = i + 1; j < f.texts.size(); ++j) {
            const Drawn& o = f.texts[j];
            // A text drawn twice (its shadow, a glow) is one text.
            if (o.target != a.target || o.what == a.what || hidden(o)) continue;
            if (overlaps(a.box, o.box))
                out.push_back(quote(a.what) + " " + str(a.box) + " overlaps " + quote(o.what) + " " + str(o.box) + " " +
                              where(a.target));
        }
    }
    return out;
}

bool find_text(const Frame& f, const std::string& s, Drawn& out) {
    for (const Drawn& t : f.texts)
        if (t.what == s) return out = t, true;
    for (const Drawn& t : f.texts)
        if (t.what.find(s) != std::string::npos) return out = t, true;
    return false;
}

}  // namespace zv::test
