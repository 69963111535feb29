#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "harness/test_game.hpp"
#include "terminal/terminal_screen.hpp"

namespace zv::test {
namespace {

// A game at the main menu, drawing a terminal screen by hand: the still layers are one
// filled circle, the moving content is what each test puts there.
struct Terminal : TestGame {
    Terminal() { step(4); }

    const TerminalDrawData& t() { return g().TerminalDrawData; }
    SpriteIndex frame() { return world().sprite("s_Terminal"); }

    // Recorded calls are dropped first, so what a test reads afterwards belongs to this one draw.
    // The still circle is the same for every key; a new key alone is what claims that the still
    // layers changed.
    void draw(std::uint64_t key, const std::function<void()>& moving) {
        renderer().calls.clear();
        terminal.draw(
            game(), key, [&] { world().draw().circle(t().screenx + 100, t().screeny + 100, 20, false); }, moving);
    }
    std::vector<DrawCall> on(SurfaceIndex target) {
        std::vector<DrawCall> out;
        for (const DrawCall& c : renderer().calls)
            if (c.target == target) out.push_back(c);
        return out;
    }
    // A target of kNoAsset means the screen, so anything else went into an off-screen image. An
    // empty result is how a test sees that nothing was composed.
    std::vector<DrawCall> into_surfaces() {
        std::vector<DrawCall> out;
        for (const DrawCall& c : renderer().calls)
            if (c.target != kNoAsset) out.push_back(c);
        return out;
    }

    ComposedTerminal terminal;
};

TEST(ComposedTerminal, WithoutCompositionEveryLayerIsDrawnInTurn) {
    Terminal t;
    t.draw(1, [&] { t.world().draw().text(0, 0, "moving"); });
    const auto& calls = t.renderer().calls;
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, DrawCall::Kind::Rectangle);  // the dark backdrop
    EXPECT_FLOAT_EQ(calls[0].alpha, 0.65f);
    EXPECT_EQ(calls[1].kind, DrawCall::Kind::Circle);  // still
    EXPECT_EQ(calls[2].text, "moving");
    EXPECT_EQ(calls[3].sprite, t.frame());
    for (const DrawCall& c : calls) EXPECT_EQ(c.target, kNoAsset);
}

TEST(ComposedTerminal, OneImageCoversTheTerminalOnceAndTheMovingTilesKeepTheLayerOrder) {
    Terminal t;
    t.renderer().composes = true;
    const SpriteIndex arrow = t.world().sprite("s_gui_target_arrow");
    // The two moving items stay well clear of the still circle at (100, 100): the arrow is centred
    // 200 pixels right of it and 100 below, and the line starts 300 below it. This leaves room for
    // tiles that nothing moving touches.
    const double ax = t.t().screenx + 300.5, ay = t.t().screeny + 200;
    const double lx1 = t.t().screenx + 20, ly1 = t.t().screeny + 400, lx2 = lx1 + 500, ly2 = ly1 + 160;
    const auto moving = [&] {
        Draw& d = t.world().draw();
        d.sprite_ext(arrow, 0, ax, ay, 1, 1, 30, c_white, 0.75);
        d.line_width(lx1, ly1, lx2, ly2, 3);
    };
    t.draw(7, moving);

    // Both images were composed from the same layers in the terminal box's own coordinates,
    // the frame only on the whole one.
    const auto composed = t.into_surfaces();
    ASSERT_FALSE(composed.empty());
    std::vector<SurfaceIndex> surfaces;
    // Surfaces are listed in the order they are first drawn to, and the checks below rely on that
    // order: the image without the frame comes first, the whole one second.
    for (const DrawCall& c : composed)
        if (std::find(surfaces.begin(), surfaces.end(), c.target) == surfaces.end()) surfaces.push_back(c.target);
    ASSERT_EQ(surfaces.size(), 2u);
    const auto under = t.on(surfaces[0]), whole = t.on(surfaces[1]);
    ASSERT_EQ(under.size(), 3u);
    ASSERT_EQ(whole.size(), 4u);
    for (const auto* layers : {&under, &whole}) {
        EXPECT_EQ((*layers)[0].kind, DrawCall::Kind::Clear);
        // The clear is fully transparent because the backdrop has an alpha of 0.65; over an opaque
        // clear, the scene behind the terminal would no longer show through.
        EXPECT_FLOAT_EQ((*layers)[0].alpha, 0);
        EXPECT_EQ((*layers)[1].kind, DrawCall::Kind::Rectangle);
        EXPECT_EQ((*layers)[2].kind, DrawCall::Kind::Circle);
    }
    EXPECT_EQ(whole[3].sprite, t.frame());
    // The box starts at the smaller of the frame's and the backdrop's corner, rounded down, and
    // ends at the larger far edge, rounded up, so that it holds both on whole pixels. With corners
    // at 12.4 and 20 it starts at 12; with a far edge at 100.2 it ends at 101 and is 89 wide.
    const int x0 = static_cast<int>(std::floor(std::min(t.t().terminalx, t.t().backx)));
    const int y0 = static_cast<int>(std::floor(std::min(t.t().terminaly, t.t().backy)));
    for (const DrawCall& c : whole)
        if (c.kind != DrawCall::Kind::Clear) {
            // Layers are drawn with their screen coordinates and shifted by the box's corner, so
            // screen x0 lands on image column 0. The clear has no position and is left out.
            EXPECT_FLOAT_EQ(c.dx, static_cast<float>(-x0));
            EXPECT_FLOAT_EQ(c.dy, static_cast<float>(-y0));
        }

    // On the screen: parts of the two images, the moving content, then the frame's parts.
    const auto screen = t.on(kNoAsset);
    // The arrow splits the screen calls: image parts before it, then the line directly after it,
    // then the frame's parts.
    const auto first_moving = std::find_if(screen.begin(), screen.end(), [&](const DrawCall& c) {
        return c.kind == DrawCall::Kind::Sprite && c.sprite == arrow;
    });
    ASSERT_NE(first_moving, screen.end());
    ASSERT_EQ(first_moving[1].kind, DrawCall::Kind::Line);
    const SpriteInfo* info = t.world().assets().sprite_info(t.frame());
    const int w = static_cast<int>(std::ceil(std::max(t.t().terminalx + info->width, t.t().backx + t.t().backw))) - x0;
    const int h = static_cast<int>(std::ceil(std::max(t.t().terminaly + info->height, t.t().backy + t.t().backh))) - y0;
    std::vector<int> cover(static_cast<std::size_t>(w * h), 0);  // 1 whole image, 2 under the moving content
    std::vector<DrawCall> under_parts;
    for (auto it = screen.begin(); it != first_moving; ++it) {
        ASSERT_TRUE(it->composed) << "only image parts go under the moving content";
        ASSERT_TRUE(it->sprite == surfaces[0] || it->sprite == surfaces[1]);
        // Each part is drawn where it was taken from.
        EXPECT_FLOAT_EQ(it->x - static_cast<float>(x0), it->part.left);
        EXPECT_FLOAT_EQ(it->y - static_cast<float>(y0), it->part.top);
        if (it->sprite == surfaces[0]) under_parts.push_back(*it);
        // Right and bottom edges are exclusive, so parts that share an edge do not overlap: with 0
        // to 32 and 32 to 64, column 32 belongs to the second alone.
        for (int y = static_cast<int>(it->part.top); y < static_cast<int>(it->part.bottom); ++y)
            for (int x = static_cast<int>(it->part.left); x < static_cast<int>(it->part.right); ++x) {
                int& k = cover[static_cast<std::size_t>(y * w + x)];
                // The images are translucent, so a pixel covered twice would come out darker: two
                // layers of 0.65 blend to 1 - 0.35 * 0.35 = 0.8775.
                ASSERT_EQ(k, 0) << "pixel " << x << "," << y << " covered twice";
                k = it->sprite == surfaces[0] ? 2 : 1;
            }
    }
    EXPECT_EQ(std::count(cover.begin(), cover.end(), 0), 0) << "every pixel of the terminal box is covered";
    // The pixels the moving content paints lie under parts that keep the layers apart.
    const auto under_at = [&](double x, double y) {
        return cover[static_cast<std::size_t>((static_cast<int>(y) - y0) * w + (static_cast<int>(x) - x0))] == 2;
    };
    // The step of 1/64 is exact in binary, so f reaches 1 and both ends of the line are tested: 65
    // points about 8 pixels apart.
    for (double f = 0; f <= 1; f += 1.0 / 64) EXPECT_TRUE(under_at(lx1 + (lx2 - lx1) * f, ly1 + (ly2 - ly1) * f));
    for (double dx : {-20.0, 0.0, 20.0})
        for (double dy : {-20.0, 0.0, 20.0}) EXPECT_TRUE(under_at(ax + dx, ay + dy));
    // Without this check, putting the frameless image under the entire terminal would also pass.
    EXPECT_FALSE(under_at(t.t().screenx + 100, t.t().screeny + 100));  // the still circle, far from both
    // And the frame comes back over each of them, from the same place of the frame image.
    std::vector<DrawCall> frame_parts;
    for (auto it = first_moving + 2; it != screen.end(); ++it) {
        ASSERT_EQ(it->kind, DrawCall::Kind::SpritePart);
        ASSERT_EQ(it->sprite, t.frame());
        frame_parts.push_back(*it);
    }
    ASSERT_EQ(frame_parts.size(), under_parts.size());
    // Frame parts come in the same order as the parts under the moving content, so equal indices
    // are the same tile.
    for (std::size_t i = 0; i < frame_parts.size(); ++i) {
        EXPECT_FLOAT_EQ(frame_parts[i].x, under_parts[i].x);
        EXPECT_FLOAT_EQ(frame_parts[i].y, under_parts[i].y);
        // Here x is on the screen while x2 is the right edge within the frame image, so terminalx
        // has to be added back to get the width. With terminalx 100 and a 32 wide part at x 164,
        // the part spans 64 to 96 in the frame, and 96 - 164 + 100 = 32.
        EXPECT_FLOAT_EQ(frame_parts[i].x2 - frame_parts[i].x + static_cast<float>(t.t().terminalx),
                        under_parts[i].part.right - under_parts[i].part.left);
    }
}

TEST(ComposedTerminal, ComposesAgainOnlyWhenTheStillLayersChangeOrTheImagesAreLost) {
    Terminal t;
    t.renderer().composes = true;
    const auto nothing = [] {};
    const struct {
        const char* what;
        std::uint64_t key;
        bool lose;
        bool composes;
    } frames[] = {
        {"first frame", 1, false, true},        {"same still layers", 1, false, false},
        {"still layers moved", 2, false, true}, {"surfaces lost", 2, true, true},
        {"after the loss", 2, false, false},
    };
    // The rows share one terminal and depend on their order: each is judged against the key and
    // images left by the row before. The lost-surfaces row keeps key 2, so the loss alone has to
    // cause the new composition.
    for (const auto& f : frames) {
        if (f.lose) t.renderer().lose_surfaces();
        t.draw(f.key, nothing);
        EXPECT_EQ(!t.into_surfaces().empty(), f.composes) << f.what;
        // Nothing moves: the whole image alone covers the terminal.
        for (const DrawCall& c : t.on(kNoAsset)) EXPECT_TRUE(c.composed) << f.what;
    }
}

TEST(ComposedTerminal, SlidingItDrawsTheLayersInTurnAndComposesOnceStill) {
    Terminal t;
    t.renderer().composes = true;
    const struct {
        const char* what;
        double move;
        bool composes;
    } frames[] = {
        {"first frame", 0, true},  {"sliding", -40, false}, {"still sliding", -25, false},
        {"come to rest", 0, true}, {"at rest", 0, false},
    };
    for (const auto& f : frames) {
        t.g().TerminalDrawData.terminaly += f.move;
        t.g().TerminalDrawData.backy += f.move;
        t.draw(1, [] {});
        EXPECT_EQ(!t.into_surfaces().empty(), f.composes) << f.what;
        const auto screen = t.on(kNoAsset);
        const bool from_images =
            std::any_of(screen.begin(), screen.end(), [](const DrawCall& c) { return c.composed; });
        EXPECT_EQ(from_images, f.move == 0) << f.what << ": drawn from the images only when it stands still";
    }
}

TEST(ComposedTerminal, ContentItCannotBoundKeepsEveryTileInOrder) {
    Terminal t;
    t.renderer().composes = true;
    // The text's extent is not known to the terminal, so it must be treated as possibly touching
    // every tile.
    t.draw(1, [&] { t.world().draw().text(0, 0, "anywhere"); });
    const auto screen = t.on(kNoAsset);
    const auto text =
        std::find_if(screen.begin(), screen.end(), [](const DrawCall& c) { return c.kind == DrawCall::Kind::Text; });
    ASSERT_NE(text, screen.end());
    // The content callback may run once for measuring and again for drawing, but its text may
    // reach the renderer a single time.
    EXPECT_EQ(
        std::count_if(screen.begin(), screen.end(), [](const DrawCall& c) { return c.kind == DrawCall::Kind::Text; }),
        1)
        << "the measuring pass draws nothing";
    for (auto it = screen.begin(); it != text; ++it) EXPECT_TRUE(it->composed);
    // Every part under the text is of the image without the frame; the frame follows it.
    const SurfaceIndex under = screen.front().sprite;
    for (auto it = screen.begin(); it != text; ++it) EXPECT_EQ(it->sprite, under);
    // More than one call from the text onward means that at least one frame part follows it.
    EXPECT_GT(std::distance(text, screen.end()), 1);
}

}  // namespace
}  // namespace zv::test
