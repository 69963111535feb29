#include <gtest/gtest.h>

#include <algorithm>

#include "core/gamestate.hpp"
#include "game/sys_game.hpp"
#include "harness/test_game.hpp"
#include "terminal/holo_contact.hpp"
#include "terminal/holo_screen.hpp"
#include "terminal/terminal_screen.hpp"

namespace zv::test {
namespace {

// A game at the main menu, as the screens find it.
struct Menu : TestGame {
    Menu() { step(4); }
    // The first half of the strips is the upright image, ordered from the base up, so the last one
    // in that half is its top row.
    std::size_t upright_strips(const sys_Hologram& h) { return h.strips().size() / 2; }
};

TEST(HoloScreen, PanelIsRevealedFromItsBaseFortyRowsAFrame) {
    Menu t;
    ProjectedPanel panel;
    panel.open(t.game(), Navigation);
    panel.render(t.game(), [](Draw&) {});
    auto* h = t.world().find<holo_Screen>(panel.hologram());
    ASSERT_NE(h, nullptr);
    EXPECT_DOUBLE_EQ(h->Ax_, t.g().ScreenW / 2);
    EXPECT_DOUBLE_EQ(h->Ay_, t.g().ARY_region[Navigation][kRegionWorkArea].y1);
    // At 40 rows a frame the 800 rows are complete at frame 20: frame 5 shows 200, and frames 21
    // and 22 must stay at 800.
    for (int n = 1; n <= 22; ++n) {
        t.step();
        EXPECT_EQ(t.upright_strips(*h), static_cast<std::size_t>(40 * std::min(n, 20))) << "frame " << n;
        EXPECT_DOUBLE_EQ(h->glitchTimeOff, h->image_yscale + 1);
    }
    const auto& s = h->strips();
    EXPECT_FLOAT_EQ(s[s.size() / 2 - 1].y[0], static_cast<float>(h->Ay_ - 800));  // the top row reaches the panel top
    panel.release(t.game());
}

TEST(HoloScreen, ImageStandsOnItsBottomMiddleAndALostPanelIsMadeAgain) {
    Menu t;
    ProjectedPanel panel;
    panel.open(t.game(), Equipment);
    int drawn = 0;
    panel.render(t.game(), [&](Draw& d) {
        ++drawn;
        d.text(10, 10, "panel");
    });
    const SpriteIndex first = panel.image();
    const SpriteInfo* info = t.world().assets().sprite_info(first);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->width, 1000);
    EXPECT_EQ(info->height, 800);
    // The origin (500, 800) is the middle of the bottom edge of the 1000 by 800 image, so placing
    // the hologram places its foot.
    EXPECT_FLOAT_EQ(info->xorig, 500);
    EXPECT_FLOAT_EQ(info->yorig, 800);
    // The panel was cleared to opaque black before its content, inside the off-screen panel.
    const auto& calls = t.renderer().calls;
    const auto clear = std::find_if(calls.begin(), calls.end(), [&](const DrawCall& c) {
        return c.kind == DrawCall::Kind::Clear && c.target == panel.surface();
    });
    ASSERT_NE(clear, calls.end());
    EXPECT_EQ(clear->color, c_black);
    EXPECT_FLOAT_EQ(clear->alpha, 1);

    // Losing the surfaces takes the panel's pixels with it, so the next render has to draw the
    // content again, make a new image and hand that to the existing hologram. The count of 2 shows
    // one content run per render.
    t.renderer().lose_surfaces();
    panel.render(t.game(), [&](Draw&) { ++drawn; });
    EXPECT_EQ(drawn, 2);
    EXPECT_TRUE(t.world().draw().surface_exists(panel.surface()));
    EXPECT_NE(panel.image(), kNoAsset);
    EXPECT_EQ(t.world().find<holo_Screen>(panel.hologram())->sprite_index, panel.image());
    EXPECT_EQ(t.world().assets().sprite_info(first), nullptr) << "the old image is freed";

    // The id is copied before the release so that the hologram can still be looked up afterwards.
    const InstanceId holo = panel.hologram();
    panel.release(t.game());
    EXPECT_FALSE(t.world().exists(holo));
    EXPECT_FALSE(t.world().draw().surface_exists(panel.surface()));
}

TEST(HoloScreen, AStateChangeRemovesIt) {
    Menu t;
    t.world().create<holo_Screen>(0, 0);
    // The game is already at the main menu; entering the same state again is enough to remove the
    // hologram.
    scr_Gamestate(t.game(), MainMenu);
    EXPECT_EQ(t.world().count<holo_Screen>(), 0u);
}

TEST(HoloContact, EndsTheOpeningSceneExactlyWhenItsMessageStops) {
    Menu t;
    const InstanceId id = t.world().create<holo_Contact>(0, 0);
    auto* c = t.world().find<holo_Contact>(id);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->sprite_index, t.world().sprite("s_contact"));
    EXPECT_EQ(c->fade, 1);
    EXPECT_DOUBLE_EQ(c->Ay_, t.g().ARY_region[Navigation][kRegionWorkArea].y1 - 100);
    const SoundIndex text = t.world().sound("snd_text");
    ASSERT_TRUE(t.world().audio().is_playing(text));

    int frames = 0;
    while (t.world().audio().is_playing(text) && frames < 60 * 60) {
        ASSERT_TRUE(t.world().exists(id)) << "the scene ends only with the message";
        EXPECT_EQ(t.g().Gamestate, MainMenu);
        t.step();
        ++frames;
    }
    // The sound ran out after this frame's end step: the next end-of-frame check ends the scene.
    EXPECT_TRUE(t.world().exists(id));
    t.step();
    EXPECT_FALSE(t.world().exists(id));
    EXPECT_EQ(t.g().Gamestate, MainMenu);  // Arrived is entered with the start of play
    EXPECT_EQ(t.find<SYS_Game>()->timer(2), 1);
    t.step();
    EXPECT_TRUE(t.world().exists(t.g().Hero));
    EXPECT_EQ(t.g().Gamestate, Arrived);
}

TEST(TerminalScreen, BackdropThenContentThenTheFrame) {
    Menu t;
    t.renderer().calls.clear();
    scr_draw_terminal_screen(t.game(), [&] { t.world().draw().text(0, 0, "content"); });
    const TerminalDrawData& d = t.g().TerminalDrawData;
    const auto& calls = t.renderer().calls;
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, DrawCall::Kind::Rectangle);
    EXPECT_EQ(calls[0].color, c_black);
    EXPECT_FLOAT_EQ(calls[0].alpha, 0.65f);
    EXPECT_FLOAT_EQ(calls[0].x, static_cast<float>(d.backx));
    // y2 is the bottom edge of the rectangle, not its height.
    EXPECT_FLOAT_EQ(calls[0].y2, static_cast<float>(d.backy + d.backh));
    EXPECT_EQ(calls[1].text, "content");
    EXPECT_EQ(calls[2].sprite, t.world().sprite("s_Terminal"));
    EXPECT_FLOAT_EQ(calls[2].x, static_cast<float>(d.terminalx));
    EXPECT_FLOAT_EQ(calls[2].y, static_cast<float>(d.terminaly));
    EXPECT_FLOAT_EQ(calls[2].alpha, 1);
}

TEST(TerminalScreen, PanelsAreBackgroundContentBorderAtScaleTwo) {
    struct Case {
        const char* background;
        bool pass;
    };
    // The first case passes kNoAsset and expects s_holoback as the default background; the second
    // passes its own sprite.
    for (const Case& c : {Case{"s_holoback", false}, Case{"s_holoback1", true}}) {
        Menu t;
        const SpriteIndex back = t.world().sprite(c.background);
        t.renderer().calls.clear();
        scr_draw_direct_panel(
            t.game(), [&](double x, double y) { t.world().draw().text(x + 20, y + 20, "content"); },
            c.pass ? back : kNoAsset);
        const auto& calls = t.renderer().calls;
        ASSERT_EQ(calls.size(), 3u);
        // The panel's corner is worked out from the same layout function, and the content callback
        // must receive that corner: its text, offset by 20, is checked against p.x + 20.
        const HoloPanel p = holo_panel(t.g().TerminalDrawData, t.g().ScreenW, 1000, 800);
        EXPECT_EQ(calls[0].sprite, back);
        EXPECT_EQ(calls[0].frame, 0);
        EXPECT_FLOAT_EQ(calls[0].xscale, 2);
        EXPECT_FLOAT_EQ(calls[0].x, static_cast<float>(p.x));
        EXPECT_FLOAT_EQ(calls[0].y, static_cast<float>(p.y));
        EXPECT_EQ(calls[1].text, "content");
        EXPECT_FLOAT_EQ(calls[1].x, static_cast<float>(p.x + 20));
        // The border is frame 1 of s_holoback in both cases, so choosing another background does
        // not change it.
        EXPECT_EQ(calls[2].sprite, t.world().sprite("s_holoback"));
        EXPECT_EQ(calls[2].frame, 1);
        EXPECT_FLOAT_EQ(calls[2].yscale, 2);
    }
}

}  // namespace
}  // namespace zv::test
