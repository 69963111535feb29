#include "game/hud.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "core/gamestate.hpp"
#include "game/sys_game.hpp"
#include "harness/test_game.hpp"
#include "menus/sys_devnotes.hpp"

namespace zv::test {
namespace {

// A game put into play with the hero, then set to state st without entry actions.
struct Hud : TestGame {
    explicit Hud(GameState st = Idle) {
        step(4);
        scr_Play(game(), Arrived);
        step();
        g().Gamestate = st;
    }
    SYS_Game& c() { return *find<SYS_Game>(); }
    // Frames of s_icon_menu drawn in the last frame.
    std::set<int> icons() {
        std::set<int> out;
        for (const DrawCall& d : renderer().calls)
            if (d.kind == DrawCall::Kind::Sprite && d.sprite == world().sprite("s_icon_menu")) out.insert(d.frame);
        return out;
    }
    const DrawCall* sprite_call(const char* name) {
        for (const DrawCall& d : renderer().calls)
            if (d.kind == DrawCall::Kind::Sprite && d.sprite == world().sprite(name)) return &d;
        return nullptr;
    }
    // Wedges drawn into the hull display surface in the last frame.
    std::size_t wedges() {
        std::size_t n = 0;
        for (const DrawCall& d : renderer().calls)
            if (d.kind == DrawCall::Kind::SpritePos && d.target == c().surf_gui_shipdisplay_) ++n;
        return n;
    }
};

TEST(HudMenu, IconsFollowTheStateAndTheMilestone) {
    struct Case {
        GameState state;
        int milestone;
        std::set<int> icons;
    };
    const Case cases[] = {
        {Idle, 0, {1, 3}},
        {Idle, 5, {1, 2, 3}},
        {Navigation, 4, {0, 1, 3}},
        {Navigation, 5, {0, 1, 2, 3}},
        {Equipment, 5, {0, 1, 2, 3}},
        {Combat, 9, {3}},
        {Arrived, 9, {}},
        {Warp, 9, {}},
        {HyperWarp, 9, {}},
        {MiningRun, 9, {}},
        {Reward, 9, {}},
        {Death, 9, {}},
    };
    for (const Case& k : cases) {
        Hud t(k.state);
        t.g().Milestone = k.milestone;
        t.step();
        EXPECT_EQ(t.icons(), k.icons) << "state " << k.state << " milestone " << k.milestone;
    }
}

TEST(HudMenu, ATouchOnAnIconRequestsItsStateOnce) {
    struct Case {
        GameState from;
        int icon;
        GameState to;
    };
    for (const Case& k : {Case{Idle, 1, Navigation}, Case{Navigation, 0, Idle}, Case{Idle, 2, Equipment}}) {
        Hud t(k.from);
        t.g().Milestone = 5;
        const double x = t.g().ARY_menu_x[static_cast<std::size_t>(k.icon)];
        t.touch_down(x, t.g().ScreenH - 100);
        t.step();
        EXPECT_EQ(t.g().Gamestate, k.to) << "icon " << k.icon;
        EXPECT_FALSE(t.g().k_TOUCH0) << "the touch is consumed";
    }
}

TEST(HudMenu, ThePauseIconPausesOnlyATouchThatBeganAndEndedOnItWithoutSteering) {
    struct Case {
        const char* what;
        double down_x, down_y, up_x, up_y;
        bool pauses;
    };
    const double icon_x = 750, icon_y = 1820;  // where the fight's pause icon is drawn
    const Case cases[] = {
        {"a tap on the icon", icon_x, icon_y, icon_x, icon_y, true},
        {"a tap beside it", icon_x + 60, icon_y + 40, icon_x + 60, icon_y + 40, true},
        {"a steering finger passing over it", 540, 1400, icon_x, icon_y, false},
        {"a touch slid off it", icon_x, icon_y, 300, 1820, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Hud t(Combat);
        t.step();
        ASSERT_EQ(t.icons(), std::set<int>{3});
        const DrawCall* icon = t.sprite_call("s_icon_menu");
        ASSERT_NE(icon, nullptr);
        EXPECT_FLOAT_EQ(icon->x, static_cast<float>(icon_x));
        EXPECT_FLOAT_EQ(icon->y, static_cast<float>(icon_y));
        t.touch_down(k.down_x, k.down_y);
        t.step(3);
        EXPECT_EQ(t.g().Gamestate, Combat) << "never on the touch-down";
        t.touch_move(k.up_x, k.up_y);
        t.step(3);
        EXPECT_EQ(t.g().Gamestate, Combat) << "never while held";
        t.touch_up();
        t.step();
        EXPECT_EQ(t.g().Gamestate == Pause, k.pauses);
    }
}

TEST(HudMenu, NothingButTheLoadingScreenBeforePlay) {
    TestGame t;
    t.step(4);  // the main menu, no hero yet
    for (const DrawCall& d : t.renderer().calls) {
        EXPECT_NE(d.sprite, t.world().sprite("s_icon_menu"));
        EXPECT_NE(d.sprite, t.world().sprite("s_gui_coin"));
    }
    // The only words are the main menu's own: its button and the notes panel.
    const std::set<std::string> menu{"Begin", "Credits", devnotes_notes_text()};
    for (const std::string& text : t.renderer().texts()) EXPECT_TRUE(menu.count(text)) << text;
}

TEST(HudHull, WedgesPerSideFollowTheHull) {
    struct Case {
        double hull;
        int wedges;
    };
    // The count is the hull's share of eight wedges, rounded up: 51 of 100 gives 4.08 and so 5,
    // while 50 gives exactly 4. Rounding up keeps one wedge for a hull of 1, and only 0 shows
    // none. 12.5 and 12.6 sit on either side of the first step.
    for (const Case& k : {Case{100, 8}, Case{51, 5}, Case{50, 4}, Case{1, 1}, Case{0, 0}, Case{12.5, 1}, Case{12.6, 2}})
        EXPECT_EQ(hud_wedge_count(k.hull, 100), k.wedges) << k.hull;
}

// Wedge i runs from -7.5 i to -7.5 (i + 1) degrees (downward on screen) between radius
// 150 and 185 around the display's corner, so a falling hull takes wedges off the lower end.
TEST(HudHull, WedgesFanDownwardFromTheShipAndLoseTheirLowerEndsFirst) {
    Hud t(Combat);
    // Lets the display settle first, so the brightness checked below comes from the hull change
    // and not from the start of play.
    t.step(200);
    t.g().HULL = 50;
    t.step();
    std::vector<const DrawCall*> w;
    for (const DrawCall& d : t.renderer().calls)
        if (d.kind == DrawCall::Kind::SpritePos && d.target == t.c().surf_gui_shipdisplay_) w.push_back(&d);
    ASSERT_EQ(w.size(), 4u);
    const double rad = std::acos(-1.0) / 180;
    for (std::size_t i = 0; i < w.size(); ++i) {
        SCOPED_TRACE(i);
        // For i = 3 the wedge runs from 22.5 to 30 degrees, so its outer end lies at y = 185 * sin
        // 30 = 92.5. The sines stay positive because y grows downward on the screen.
        const double a0 = 7.5 * static_cast<double>(i) * rad, a1 = 7.5 * static_cast<double>(i + 1) * rad;
        EXPECT_NEAR(w[i]->x, 150 * std::cos(a0), 1e-3);  // inner corner where it starts
        EXPECT_NEAR(w[i]->y, 150 * std::sin(a0), 1e-3);
        EXPECT_NEAR(w[i]->x2, 185 * std::cos(a1), 1e-3);  // outer corner where it ends
        EXPECT_NEAR(w[i]->y2, 185 * std::sin(a1), 1e-3);
        EXPECT_FLOAT_EQ(w[i]->alpha, 0.85f) << "bright right after the change";
    }
    EXPECT_GT(w[3]->y2, w[0]->y2) << "the last wedge is the lowest";
}

TEST(HudHull, DisplayIsRedrawnOnlyWhileItChangesAndDrawnMirroredInCombat) {
    Hud t(Combat);
    t.step(200);  // settled
    EXPECT_EQ(t.wedges(), 0u);
    t.g().HULL = 50;
    int redrawn = 0;
    // 200 frames outlast the expected 146, so the loop also sees the redrawing stop. The count
    // follows from (4 - 0.35) / 0.025 = 146.
    for (int n = 0; n < 200; ++n) {
        t.step();
        if (t.wedges() > 0) {
            EXPECT_EQ(t.wedges(), 4u);
            ++redrawn;
        }
    }
    // Bright at 4, down to 0.35 by 0.025 a frame: 146 frames above 0.35, then the surface is kept.
    EXPECT_EQ(redrawn, 146);
    int surfaces = 0;
    float xs[2] = {0, 0};
    // For surface calls the sprite field holds the surface's id. The remainder keeps the index
    // inside xs even if more than two are drawn, so the count check reports that instead of the
    // array being overrun.
    for (const DrawCall& d : t.renderer().calls)
        if (d.kind == DrawCall::Kind::Surface && d.sprite == t.c().surf_gui_shipdisplay_) xs[surfaces++ % 2] = d.xscale;
    EXPECT_EQ(surfaces, 2);
    EXPECT_FLOAT_EQ(xs[0], 1);
    EXPECT_FLOAT_EQ(xs[1], -1);

    t.g().Gamestate = Idle;
    t.step();
    for (const DrawCall& d : t.renderer().calls) EXPECT_NE(d.kind, DrawCall::Kind::Surface);
}

TEST(HudHull, ALostDisplaySurfaceIsMadeAgainAtThreeHundred) {
    Hud t(Combat);
    t.renderer().lose_surfaces();
    // 70 of 100 is 5.6 wedges, rounded up to 6. The hull change makes the display redraw, which
    // needs the surface to exist again.
    t.g().HULL = 70;
    t.step();
    EXPECT_TRUE(t.world().draw().surface_exists(t.c().surf_gui_shipdisplay_));
    EXPECT_EQ(t.wedges(), 6u);
}

TEST(HudCounters, SpendingRollsTheCounterDownAndStopsOnTheAmount) {
    Hud t(Idle);
    t.g().Coin = 500;
    // The shadow is the rolling value behind the counter. Setting it equal to Coin starts the test
    // at rest, so the later drop to 300 is the sole cause of movement.
    t.g().coinshadow = 500;
    t.step();
    t.g().Coin = 300;
    double last = 500;
    int frames = 0;
    for (; frames < 600; ++frames) {
        t.step();
        // The shown number may never rise or pass 300 on the way down. If it never arrives, the
        // loop ends with frames at 600 and the limit below fails.
        const double shown = hud_shown(t.g().coinshadow, t.g().Coin);
        ASSERT_LE(shown, last);
        ASSERT_GE(shown, 300);
        last = shown;
        if (shown == 300) break;
    }
    EXPECT_LT(frames, 150) << "rolls over in about two seconds";
    // The shown number reaches 300 while the shadow is still a fraction above it, so more frames
    // are needed before the shadow itself can be compared exactly.
    t.step(300);
    EXPECT_EQ(t.g().coinshadow, 300) << "comes to rest on the amount";
    EXPECT_NE(std::find(t.renderer().texts().begin(), t.renderer().texts().end(), "300"), t.renderer().texts().end());
}

// Rounding goes toward the amount: 150.5 on its way up to 300 shows 151, and 450.5 on its way down
// shows 450. The counter therefore reads 300 once it is within one of it, from either side.
TEST(HudCounters, CountingUpRoundsUpAndDownRoundsDown) {
    EXPECT_EQ(hud_shown(299.2, 300), 300);
    EXPECT_EQ(hud_shown(300.8, 300), 300);
    EXPECT_EQ(hud_shown(150.5, 300), 151);
    EXPECT_EQ(hud_shown(450.5, 300), 450);
}

TEST(HudCounters, DimmedInCombat) {
    for (GameState st : {Idle, Combat}) {
        Hud t(st);
        t.step();
        const DrawCall* coin = t.sprite_call("s_gui_coin");
        ASSERT_NE(coin, nullptr);
        EXPECT_FLOAT_EQ(coin->alpha, st == Combat ? 0.25f : 1.0f);
        EXPECT_EQ(t.sprite_call("s_gui_hp") != nullptr, st == Combat) << "hull bar only in combat";
    }
}

// A count at its ceiling has ten digits: each counter still ends before the next icon.
TEST(HudCounters, ACountAtItsCeilingEndsBeforeTheNextIcon) {
    Hud t(Idle);
    Globals& G = t.g();
    G.Coin = G.Scrap = kCountCeiling;
    G.coinshadow = G.scrapshadow = kCountCeiling;
    t.step();
    const std::string shown = std::to_string(kCountCeiling);
    std::vector<const DrawCall*> counters;
    for (const DrawCall& d : t.renderer().calls)
        if (d.kind == DrawCall::Kind::Text && d.text == shown) counters.push_back(&d);
    ASSERT_EQ(counters.size(), 2u);
    std::sort(counters.begin(), counters.end(), [](const DrawCall* a, const DrawCall* b) { return a->x < b->x; });
    const DrawCall* scrap = t.sprite_call("s_gui_scrap");
    ASSERT_NE(scrap, nullptr);
    const SpriteInfo* icon = t.world().assets().sprite_info(scrap->sprite);
    const double coin_end = counters[0]->x + t.renderer().text_width(counters[0]->font, shown) * counters[0]->xscale;
    EXPECT_LE(coin_end, scrap->x - icon->xorig + icon->bbox.left) << "the coins run into the scrap icon";
    const double scrap_end = counters[1]->x + t.renderer().text_width(counters[1]->font, shown) * counters[1]->xscale;
    EXPECT_LE(scrap_end, G.ScreenW - 200) << "the scrap runs into the gems";
}

TEST(HudVignette, AHitFlashesRedAndFadesInTwentySixFramesAShieldKeepsAWhiteRim) {
    Hud t(Combat);
    t.g().FlashRed_ = 0.65;
    int frames = 0;
    while (t.g().FlashRed_ > 0 && frames < 100) {
        t.step();
        ++frames;
    }
    EXPECT_EQ(frames, 26);
    t.g().invincible = true;
    t.step(40);
    EXPECT_NEAR(t.g().FlashRed_, 0.2, 1e-9);
    bool white = false;
    for (const DrawCall& d : t.renderer().calls)
        white = white ||
                (d.kind == DrawCall::Kind::Quads && d.sprite == t.world().sprite("s_gui_vignette") && d.count == 4);
    EXPECT_TRUE(white);
}

TEST(HudVignette, TheShieldsRimHugsTheEdgesAHitFadesToTheCentre) {
    // The farthest any vignette corner lies from its nearest screen edge.
    const auto reach = [](Hud& t) {
        const double W = t.g().ScreenW, H = t.g().ScreenH;
        double far = -1;
        for (const DrawCall& d : t.renderer().calls)
            if (d.kind == DrawCall::Kind::Quads && d.sprite == t.world().sprite("s_gui_vignette"))
                for (const Quad& q : d.quads)
                    for (int k = 0; k < 4; ++k)
                        far = std::max(far, std::min({static_cast<double>(q.x[k]), W - q.x[k],
                                                      static_cast<double>(q.y[k]), H - q.y[k]}));
        return far;
    };
    Hud t(Combat);
    t.g().invincible = true;
    t.step(10);
    const double shield = reach(t);
    EXPECT_GT(shield, 0) << "the rim is drawn";
    EXPECT_LE(shield, 120) << "the field inside the rim stays clear";

    t.g().invincible = false;
    t.g().FlashRed_ = 0.65;
    t.step();
    EXPECT_NEAR(reach(t), std::min(t.g().ScreenW, t.g().ScreenH) / 2, 1) << "a hit still reddens toward the centre";
}

TEST(HudSteering, CircleUnderTheFingerOnlyWhileSteeringInTheWorkArea) {
    Hud t(Idle);
    t.touch_down(540, 1300);
    t.step(2);
    const DrawCall* ring = t.sprite_call("s_gui_steer");
    ASSERT_NE(ring, nullptr);
    EXPECT_FLOAT_EQ(ring->y, static_cast<float>(t.g().HeroGotoY + t.g().shipcontroldis - t.g().ViewY));
    t.touch_up();
    t.step();
    EXPECT_EQ(t.sprite_call("s_gui_steer"), nullptr);

    // A touch that began outside the work area: above it (which still steers) and
    // on the bottom menu's band, then slid into it.
    for (const double start_y : {150.0, t.g().ScreenH - 60}) {
        SCOPED_TRACE("touch began at y " + std::to_string(start_y));
        t.touch_down(300, start_y);
        t.step();
        t.touch_move(540, 1300);
        t.step(2);
        EXPECT_EQ(t.sprite_call("s_gui_steer"), nullptr);
        t.touch_up();
        t.step();
    }
}

}  // namespace
}  // namespace zv::test
