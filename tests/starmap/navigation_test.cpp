#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "core/gamestate.hpp"
#include "game/sys_game.hpp"
#include "harness/test_game.hpp"
#include "starmap/sys_navigation.hpp"

namespace zv::test {
namespace {

Bounty record(double x, double y, int threat, int mine = 0) {
    Bounty b;
    b.x = x;
    b.y = y;
    b.name = "Cell " + std::to_string(static_cast<int>(x)) + std::to_string(static_cast<int>(y));
    b.description = "Clear the lanes.";
    b.threat = threat;
    b.coin = threat_coin(threat < 4 ? threat : 0);
    b.waves = 8;
    b.mine = mine;
    return b;
}

// A game in play, parked in Idle, on a hand-made map: 0 (0.5, 0.5) threat 0 where
// the ship is, 1 (5.5, 0.5) threat 2, 2 cleared, 3 (0.5, 5.5) threat 3, a mine,
// 4 (5.5, 5.5) threat 1, a mine, and 5 (1.5, 4.5) threat 0. Five live records and
// two mines: opening the screen neither regenerates nor tops up.
struct Nav : TestGame {
    explicit Nav(int milestone = 5, TestGameOptions o = {}) : TestGame(o) {
        step(4);
        scr_Play(game(), Arrived);  // as the new-game introduction does
        step();
        scr_Gamestate(game(), Idle);
        step();
        Globals& G = g();
        G.Milestone = milestone;
        G.LIST_Overworld = {record(0.5, 0.5, 0),    record(5.5, 0.5, 2),    std::nullopt,
                            record(0.5, 5.5, 3, 1), record(5.5, 5.5, 1, 1), record(1.5, 4.5, 0)};
        G.GRID_Overworld = Grid<int>(6, 6, 0);
        G.Overworld_Location = 0;
    }
    sys_Navigation* nav() { return find<sys_Navigation>(); }
    // Opens the screen and runs its locked first frame.
    void open() {
        scr_Gamestate(game(), Navigation);
        step();
    }
    MapPosition screen_of(int i) {
        const Bounty& b = *g().LIST_Overworld[static_cast<std::size_t>(i)];
        return nav()->view_.to_screen(b.x, b.y);
    }
    HoloPanel panel() { return holo_panel(g().TerminalDrawData, g().ScreenW, g().HoloScreenW, g().HoloScreenH); }
    // A tap: down this frame, up the next.
    void tap(double x, double y) {
        touch_down(x, y);
        step();
        touch_up();
        step();
    }
    void tap_panel(double px, double py) { tap(panel().x + px, panel().y + py); }
    int panel_clears() {
        const SurfaceIndex s = nav() ? nav()->panel().surface() : kNoAsset;
        return static_cast<int>(std::count_if(renderer().calls.begin(), renderer().calls.end(), [&](const DrawCall& c) {
            return c.kind == DrawCall::Kind::Clear && c.target == s && s != kNoAsset;
        }));
    }
    bool select_playing() { return world().audio().is_playing(world().sound("snd_select")); }
    std::vector<const DrawCall*> sprites(const char* name) {
        std::vector<const DrawCall*> out;
        for (const DrawCall& c : renderer().calls)
            if (c.kind == DrawCall::Kind::Sprite && c.sprite == world().sprite(name)) out.push_back(&c);
        return out;
    }
    bool drew_text(const std::string& s) {
        const auto t = renderer().texts();
        return std::find(t.begin(), t.end(), s) != t.end();
    }
};

TEST(NavigationPanel, TouchesInPanelCoordinatesPickTheAction) {
    struct Case {
        NavLayout layout;
        double x, y;
        int action, biome;
    };
    const Case cases[] = {
        {NavLayout::Target, 820, 710, kNavWarp, -1},
        {NavLayout::Target, 670, 660, kNavWarp, -1},
        {NavLayout::Target, 970, 760, kNavWarp, -1},
        {NavLayout::Target, 669.5, 710, kNavNone, -1},
        {NavLayout::Target, 850, 760.5, kNavNone, -1},
        {NavLayout::Current, 850, 710, kNavNone, -1},
        {NavLayout::Target, 990, 710, kNavNone, -1},  // beside the picture, short of the panel's border
        {NavLayout::None, 850, 710, kNavNone, -1},
        {NavLayout::Gateway, 0, 0, kNavHyperJump, 1},
        {NavLayout::Gateway, 500, 400, kNavHyperJump, 1},
        {NavLayout::Gateway, 500.5, 400, kNavHyperJump, 0},
        {NavLayout::Gateway, 1000, 800, kNavHyperJump, 0},
        {NavLayout::Gateway, 300, 800.5, kNavNone, -1},
        {NavLayout::Gateway, -0.5, 300, kNavNone, -1},
        {NavLayout::Gateway, 500, 160, kNavHyperJump, 1},
        // The guardian's button, 520 x 80 around (500, 160), before the jump halves.
        {NavLayout::GuardedGateway, 500, 160, kNavWarp, -1},
        {NavLayout::GuardedGateway, 240, 120, kNavWarp, -1},
        {NavLayout::GuardedGateway, 760, 200, kNavWarp, -1},
        {NavLayout::GuardedGateway, 239.5, 160, kNavHyperJump, 1},
        {NavLayout::GuardedGateway, 500, 200.5, kNavHyperJump, 1},
        {NavLayout::GuardedGateway, 700, 400, kNavHyperJump, 0},
    };
    for (const Case& c : cases) {
        const NavChoice got = nav_panel_touch(c.layout, c.x, c.y);
        EXPECT_EQ(got.action, c.action) << c.x << "," << c.y;
        EXPECT_EQ(got.biome, c.biome) << c.x << "," << c.y;
    }
}

TEST(Navigation, OpensOnTheCurrentLocationWithAMarkerPerShownLiveRecord) {
    for (int milestone : {4, 5}) {
        Nav t(milestone);
        t.g().Overworld_Selected = 3;
        t.open();
        auto* n = t.nav();
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(t.g().Overworld_Selected, t.g().Overworld_Location);
        std::vector<int> nums;
        for (InstanceId id : n->markers()) nums.push_back(t.world().find<o_point_of_interest>(id)->num_);
        // Past the tutorial every record shows, and the gateway the map gains is the 7th.
        const std::vector<int> want = milestone >= 5 ? std::vector<int>{0, 1, 3, 4, 5, 6} : std::vector<int>{0, 1};
        EXPECT_EQ(nums, want) << "milestone " << milestone;
        EXPECT_EQ(t.world().count<o_point_of_interest>(), want.size());
        t.step();
        // The drawn map matches: a mark per shown record, the threat's pips for a bounty
        // or the gateway, the drill for a mine.
        const std::size_t mines = milestone >= 5 ? 2u : 0u;
        EXPECT_EQ(t.sprites("s_dIcon").size(), want.size() - mines);
        EXPECT_EQ(t.sprites("s_micon").size(), mines);
        EXPECT_EQ(t.sprites("s_gui_target_arrow").size(), 4u);
    }
}

// The panel stands centred on the terminal's top edge whatever the screen: WARP NOW
// answers at its own screen point on a phone-shaped, a tall and a wide screen.
TEST(Navigation, WarpNowAnswersWhereThePanelIsDrawnOnEveryScreen) {
    struct Case {
        int w, h;  // the display
        double screen_w;
    };
    for (const Case c : {Case{540, 960, 1080}, Case{1080, 2400, 1080}, Case{1536, 2048, 1440}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        TestGameOptions o;
        o.display_w = c.w, o.display_h = c.h;
        Nav t(5, o);
        ASSERT_DOUBLE_EQ(t.g().ScreenW, c.screen_w);
        t.open();
        const MapPosition p3 = t.screen_of(3);
        t.tap(p3[0], p3[1]);
        ASSERT_EQ(t.g().Overworld_Selected, 3);
        // The button is 300 x 100 around panel (820, 710); the panel's bottom is the terminal's top.
        const double x = c.screen_w / 2 - 500 + 820, top = t.g().TerminalDrawData.terminaly - 800;
        const auto* holo = t.world().find<holo_Screen>(t.world().first<holo_Screen>());
        ASSERT_NE(holo, nullptr);
        EXPECT_DOUBLE_EQ(holo->Ax_, c.screen_w / 2) << "projected from where it is touched";
        EXPECT_DOUBLE_EQ(holo->Ay_, top + 800);
        t.tap(x, top + 710 - 54);   // just above the button
        t.tap(x + 154, top + 710);  // just right of it
        EXPECT_EQ(t.g().Gamestate, Navigation);
        t.tap(x + 146, top + 710 - 46);  // just inside its top right corner
        EXPECT_EQ(t.g().Gamestate, Warp);
    }
}

TEST(Navigation, ATerminalTouchSelectsTheNearestLiveMarker) {
    Nav t;
    t.open();
    // Right on record 1: it is picked and the selection sound plays.
    const MapPosition p1 = t.screen_of(1);
    t.tap(p1[0], p1[1]);
    EXPECT_EQ(t.g().Overworld_Selected, 1);
    EXPECT_TRUE(t.select_playing());
    // Where the cleared entry 2 would be there is nothing; the terminal band's far corner
    // still picks the nearest live marker, 4 at the bottom right.
    const TerminalDrawData& td = t.g().TerminalDrawData;
    t.tap(td.terminalx + 1070, td.terminaly + 850);
    EXPECT_EQ(t.g().Overworld_Selected, 4);
    // Touching the selected marker again changes nothing and plays nothing.
    t.world().audio().stop_all();
    const MapPosition p4 = t.screen_of(4);
    t.tap(p4[0] + 10, p4[1] - 10);
    EXPECT_EQ(t.g().Overworld_Selected, 4);
    EXPECT_FALSE(t.select_playing());
}

TEST(Navigation, ATouchOutsideTheTerminalAndPanelSelectsNothing) {
    Nav t;
    t.open();
    const MapPosition p1 = t.screen_of(1);
    // A touch in the menu bar, clear of its icons, leaves the selection.
    t.tap(t.g().ScreenW - 40, t.g().ScreenH - 20);
    EXPECT_EQ(t.g().Overworld_Selected, 0);
    // So does one on the panel, even right above a marker.
    t.tap(p1[0], t.panel().y + 100);
    EXPECT_EQ(t.g().Gamestate, Navigation);
    EXPECT_EQ(t.g().Overworld_Selected, 0);
}

TEST(Navigation, IgnoresInputAndDrawsNothingInItsFirstFrame) {
    Nav t;
    scr_Gamestate(t.game(), Navigation);
    auto* n = t.nav();
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(n->locked_);
    const MapPosition p1 = t.screen_of(1);
    Globals& G = t.g();
    G.Mx = p1[0], G.My = p1[1], G.k_TOUCH0 = true;
    t.renderer().calls.clear();
    n->draw_gui_end();
    EXPECT_EQ(G.Overworld_Selected, 0);
    EXPECT_TRUE(G.k_TOUCH0) << "the touch is left for others";
    EXPECT_TRUE(t.renderer().calls.empty()) << "nothing is drawn while locked";
    t.step();
    EXPECT_FALSE(n->locked_);
    t.tap(p1[0], p1[1]);
    EXPECT_EQ(G.Overworld_Selected, 1);
}

TEST(Navigation, WarpNowStartsTheWarpToTheSelectedTarget) {
    Nav t;
    t.open();
    // On the current location the panel has no button.
    t.tap_panel(850, 710);
    EXPECT_EQ(t.g().Gamestate, Navigation);

    const MapPosition p3 = t.screen_of(3);
    t.tap(p3[0], p3[1]);
    ASSERT_EQ(t.g().Overworld_Selected, 3);
    // A finger put down beside the button and slid onto it does nothing.
    t.touch_down(t.panel().x + 600, t.panel().y + 710);
    t.step();
    t.touch_move(t.panel().x + 850, t.panel().y + 710);
    t.step(2);
    t.touch_up();
    t.step();
    EXPECT_EQ(t.g().Gamestate, Navigation);

    t.tap_panel(965, 755);  // inside the button's corner
    EXPECT_EQ(t.g().Gamestate, Warp);
    EXPECT_EQ(t.g().prevgamestate, Navigation);
    EXPECT_EQ(t.nav(), nullptr);
    EXPECT_EQ(t.world().count<o_point_of_interest>(), 0u);
    EXPECT_EQ(t.world().count<holo_Screen>(), 0u);
    t.step(340);
    EXPECT_EQ(t.g().Gamestate, Arrived);
    EXPECT_EQ(t.g().Overworld_Location, 3);
    EXPECT_FALSE(t.g().LIST_Overworld[0]) << "the location left is cleared";
}

TEST(Navigation, TheGatewayHyperJumpsToTheChosenSystem) {
    struct Case {
        double px;
        int biome;
    };
    for (const Case c : {Case{500, 1}, Case{120, 1}, Case{501, 0}, Case{990, 0}}) {
        Nav t;
        Bounty gate = record(4.5, 1.5, kThreatGateway);
        gate.boss = 1;
        t.g().LIST_Overworld.push_back(gate);
        t.open();
        const MapPosition pg = t.screen_of(6);
        t.tap(pg[0], pg[1]);
        ASSERT_EQ(t.g().Overworld_Selected, 6);
        EXPECT_EQ(t.g().Gamestate, Navigation) << "picking the gateway on the map jumps nowhere";
        t.tap_panel(c.px, 400);
        EXPECT_EQ(t.g().Gamestate, HyperWarp) << c.px;
        EXPECT_EQ(t.g().Biome, c.biome) << c.px;
        EXPECT_EQ(t.g().Faction, c.biome) << c.px;
    }
}

TEST(Navigation, AGuardedGatewayOffersTheGuardiansFightUntilABossIsBeaten) {
    for (const int boss : {1, 0}) {
        Nav t;
        t.g().Boss = boss;
        Bounty gate = record(4.5, 1.5, kThreatGateway);
        gate.boss = 1;
        t.g().LIST_Overworld.push_back(gate);
        t.open();
        const MapPosition pg = t.screen_of(6);
        t.touch_down(pg[0], pg[1]);
        t.step();
        EXPECT_EQ(t.drew_text("FIGHT THE GUARDIAN"), boss == 1);
        t.touch_up();
        t.step();
        t.tap_panel(500, 160);
        EXPECT_EQ(t.g().Gamestate, boss == 1 ? Warp : HyperWarp) << "boss " << boss;
        EXPECT_EQ(t.g().Overworld_Selected, 6);
    }
}

TEST(Navigation, RendersThePanelOnlyWhenItChanges) {
    Nav t;
    scr_Gamestate(t.game(), Navigation);
    EXPECT_EQ(t.nav()->renders(), 1) << "once on opening";
    t.step(3);
    EXPECT_EQ(t.nav()->renders(), 1) << "idle frames draw the map, not the panel";
    const MapPosition p0 = t.screen_of(0), p1 = t.screen_of(1);
    t.tap(p0[0], p0[1]);    // the selected marker again
    t.tap_panel(300, 300);  // the panel, on no control
    EXPECT_EQ(t.nav()->renders(), 1);
    t.touch_down(p1[0], p1[1]);
    t.step();
    EXPECT_EQ(t.panel_clears(), 1) << "a new selection renders in the frame of the touch";
    EXPECT_TRUE(t.drew_text("WANTED"));
    t.touch_up();
    t.step();
    EXPECT_EQ(t.nav()->renders(), 2);
}

TEST(Navigation, ALostPanelIsMadeAgainAndRedrawn) {
    Nav t;
    t.open();
    const SpriteIndex before = t.nav()->panel().image();
    t.renderer().lose_surfaces();
    t.step();
    auto* n = t.nav();
    EXPECT_TRUE(t.world().draw().surface_exists(n->panel().surface()));
    EXPECT_EQ(n->renders(), 2);
    EXPECT_NE(n->panel().image(), before);
    EXPECT_EQ(t.world().find<holo_Screen>(n->panel().hologram())->sprite_index, n->panel().image());
    t.step();
    EXPECT_EQ(n->renders(), 2) << "made once, then left alone";
}

TEST(NavigationPanel, TheWantedPosterShowsTheTargetsThreat) {
    struct Case {
        int index, threat;
        const char* word;
        std::size_t enemies;
    };
    for (const Case c :
         {Case{5, 0, "Minor", 1}, Case{4, 1, "Moderate", 2}, Case{1, 2, "Severe", 3}, Case{3, 3, "Critical", 4}}) {
        for (int faction : {0, 1}) {
            Nav t;
            t.g().Faction = faction;
            t.open();
            const MapPosition p = t.screen_of(c.index);
            t.touch_down(p[0], p[1]);
            t.step();
            t.touch_up();
            EXPECT_TRUE(t.drew_text("WANTED"));
            EXPECT_TRUE(t.drew_text(std::string("Threat : ") + c.word));
            EXPECT_TRUE(t.drew_text(std::to_string(threat_coin(c.threat))));
            EXPECT_TRUE(t.drew_text("WARP NOW"));
            EXPECT_EQ(t.sprites("s_gui_skull").size(), static_cast<std::size_t>(c.threat + 1));
            std::size_t enemies = 0;
            for (int type = 0; type < 4; ++type) {
                const auto drawn = t.sprites(get_faction_index(faction, type).sprite.c_str());
                enemies += drawn.size();
                if (type == 3 && !drawn.empty()) {
                    EXPECT_EQ(drawn[0]->frame, faction);
                    EXPECT_FLOAT_EQ(drawn[0]->x, faction == 0 ? 520 : 440);
                    EXPECT_FLOAT_EQ(drawn[0]->y, 25);
                }
            }
            EXPECT_EQ(enemies, c.enemies) << c.word << " faction " << faction;
            const auto logo = t.sprites("s_faction_logo");
            ASSERT_EQ(logo.size(), 1u);
            EXPECT_EQ(logo[0]->frame, faction);
        }
    }
}

// The poster's headings stay inside the boxes of its art (the red header box spans
// x 36 to 700, the reward box 712 to 964) with a margin, however broad the face:
// a face twice as wide as the recorder's usual guess makes every heading shrink.
TEST(NavigationPanel, TheWantedPostersHeadingsSitInsideTheirBoxes) {
    struct Case {
        const char* text;
        float box_left, box_right;
    };
    const Case cases[] = {{"WANTED", 36, 700}, {"Threat : Critical", 36, 700}, {"REWARD", 712, 964}};
    constexpr float kMargin = 15;
    for (float glyph_width : {0.5f, 1.0f, 1.5f}) {
        Nav t;
        t.renderer().glyph_width = glyph_width;
        t.open();
        const MapPosition p = t.screen_of(3);  // threat 3: the longest threat word
        t.tap(p[0], p[1]);
        t.renderer().calls.clear();
        t.nav()->scr_Mission_to_surface();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " at glyph width " + std::to_string(glyph_width));
            const auto& calls = t.renderer().calls;
            const auto it = std::find_if(calls.begin(), calls.end(), [&](const DrawCall& d) {
                return d.kind == DrawCall::Kind::Text && d.text == c.text;
            });
            ASSERT_NE(it, calls.end()) << "not drawn";
            const float w = t.renderer().text_width(it->font, it->text) * it->xscale;
            const float left = it->x - w * static_cast<float>(it->halign) / 2;
            EXPECT_GE(left, c.box_left + kMargin);
            EXPECT_LE(left + w, c.box_right - kMargin);
        }
    }
}

TEST(NavigationPanel, TheCurrentLocationReadsAreaClear) {
    Nav t;
    scr_Gamestate(t.game(), Navigation);
    const Bounty& here = *t.g().LIST_Overworld[0];
    EXPECT_TRUE(t.drew_text(nav_current_text(here)));
    EXPECT_NE(nav_current_text(here).find("Location : " + here.name + " [Current Location]"), std::string::npos);
    EXPECT_FALSE(t.drew_text("WARP NOW"));
    EXPECT_FALSE(t.drew_text("WANTED"));
}

TEST(Navigation, LeavingReleasesEverythingItMade) {
    Nav t;
    t.open();
    const SurfaceIndex surface = t.nav()->panel().surface();
    scr_Gamestate(t.game(), Idle);
    EXPECT_EQ(t.nav(), nullptr);
    EXPECT_EQ(t.world().count<o_point_of_interest>(), 0u);
    EXPECT_EQ(t.world().count<holo_Screen>(), 0u);
    EXPECT_FALSE(t.world().draw().surface_exists(surface));
}

// Where the renderer composes, the terminal's still layers are one image: made again when
// what they show changes, never because the mine icons turn or the arrows pulse.
TEST(Navigation, TheComposedTerminalIsMadeAgainOnlyWhenTheMapOrTheSelectionChanges) {
    Nav t;
    t.renderer().composes = true;
    t.open();
    // Grids drawn into the terminal's images this frame, and mine icons on the screen.
    const auto count = [&](const char* sprite, bool on_screen) {
        const auto drawn = t.sprites(sprite);
        return std::count_if(drawn.begin(), drawn.end(),
                             [&](const DrawCall* c) { return (c->target == kNoAsset) == on_screen; });
    };
    const auto composes = [&] { return count("s_gui_grid", false); };
    t.step();
    const struct {
        const char* what;
        std::function<void()> change;
        bool composes;
    } frames[] = {
        {"nothing changed", [] {}, false},
        {"the icons turned", [&] { t.g().Rotation += 40; }, false},
        {"a marker picked",
         [&] {
             const MapPosition p1 = t.screen_of(1);
             t.touch_down(p1[0], p1[1]);
         },
         true},
        {"the finger lifted", [&] { t.touch_up(); }, false},
        {"a record cleared", [&] { t.g().LIST_Overworld[5] = std::nullopt; }, true},
        {"the ship moved on", [&] { t.g().Overworld_Location = 1; }, true},
    };
    for (const auto& f : frames) {
        f.change();
        t.step();
        EXPECT_EQ(composes() > 0, f.composes) << f.what;
        EXPECT_EQ(count("s_micon", true), 2) << f.what << ": the two mines' icons, drawn every frame";
    }
    // Leaving frees the images with the rest.
    std::vector<SurfaceIndex> images;
    for (const DrawCall* c : t.sprites("s_gui_grid"))
        if (c->target != kNoAsset) images.push_back(c->target);
    ASSERT_FALSE(images.empty());
    scr_Gamestate(t.game(), Idle);
    for (SurfaceIndex s : images) EXPECT_FALSE(t.world().draw().surface_exists(s));
}

TEST(NavigationMap, MarkersTellKindAndThreatApartAndStayInsideTheMap) {
    Nav t;
    // Two records on the map's corners: their icons would reach past its edges.
    t.g().LIST_Overworld[1] = record(5.97, 0.02, 2);
    Bounty gate = record(0.03, 2.5, kThreatGateway);
    gate.boss = 1;
    t.g().LIST_Overworld.push_back(gate);
    t.open();
    t.step();
    const AssetCatalog& a = t.world().assets();
    const OverworldView& v = t.nav()->view_;
    const double side = v.OW_mapscale_ * kOverworldSize;
    std::map<int, Color> threat_colour_drawn;  // the pips' colour by frame (threat, 4 the gateway)
    std::size_t mines = 0;
    for (const char* name : {"s_dIcon", "s_micon"}) {
        const SpriteInfo* info = a.sprite_info(t.world().sprite(name));
        ASSERT_NE(info, nullptr);
        for (const DrawCall* c : t.sprites(name)) {
            const double half = info->width / 2.0 * c->xscale;
            EXPECT_GE(c->x - half, v.left) << name;
            EXPECT_LE(c->x + half, v.left + side) << name;
            EXPECT_GE(c->y - half, v.top) << name;
            EXPECT_LE(c->y + half, v.top + side) << name;
            if (std::string_view(name) == "s_micon") {
                ++mines;
                continue;
            }
            EXPECT_GE(c->alpha, 0.9f) << "a marker reads at a glance";
            const auto [at, fresh] = threat_colour_drawn.emplace(c->frame, c->color);
            if (!fresh) {
                EXPECT_EQ(at->second, c->color) << "one colour per threat";
            }
        }
    }
    EXPECT_EQ(mines, 2u) << "each mining site its drill";
    // Pips for the three live bounties (threats 0, 2 and 0) and the gateway's gate; none for a mine.
    EXPECT_EQ(t.sprites("s_dIcon").size(), 4u);
    std::set<std::tuple<int, int, int>> colours;
    for (const auto& [frame, c] : threat_colour_drawn) colours.emplace(c.r, c.g, c.b);
    EXPECT_EQ(colours.size(), threat_colour_drawn.size()) << "every threat its own colour";
    EXPECT_EQ(threat_colour_drawn.count(kThreatGateway), 1u);

    // The poster's skulls take the colour of the marker touched.
    const MapPosition p1 = t.screen_of(1);
    t.touch_down(p1[0], p1[1]);
    t.step();
    const auto skulls = t.sprites("s_gui_skull");
    ASSERT_FALSE(skulls.empty());
    EXPECT_EQ(skulls[0]->color, threat_colour_drawn.at(2));
}

TEST(NavigationMap, FourArrowsPointAtTheSelectionAndACourseLineLeadsThere) {
    Nav t;
    t.open();
    const MapPosition from = t.screen_of(0), to = t.screen_of(4);
    t.touch_down(to[0], to[1]);
    t.step();
    ASSERT_EQ(t.g().Overworld_Selected, 4);
    const auto arrows = t.sprites("s_gui_target_arrow");
    ASSERT_EQ(arrows.size(), 4u);
    std::set<std::pair<int, int>> sides;
    for (const DrawCall* a : arrows) {
        // The art points along angle 0 (rightward); the screen's y grows downward.
        const double toward = std::atan2(-(to[1] - a->y), to[0] - a->x) * 180 / M_PI;
        EXPECT_NEAR(std::remainder(a->angle - toward, 360.0), 0, 1e-3) << "arrow at " << a->x << "," << a->y;
        sides.emplace((a->x > to[0] + 1) - (a->x < to[0] - 1), (a->y > to[1] + 1) - (a->y < to[1] - 1));
    }
    EXPECT_EQ(sides.size(), 4u) << "one on each side";
    bool course = false;
    for (const DrawCall& c : t.renderer().calls)
        course = course || (c.kind == DrawCall::Kind::Line && c.xscale == 3 &&
                            std::hypot(c.x - from[0], c.y - from[1]) < 1 && std::hypot(c.x2 - to[0], c.y2 - to[1]) < 1);
    EXPECT_TRUE(course) << "a 3-pixel line from the ship's location to the selection";
}

TEST(NavigationArt, FitsTheTerminalAndHasAFramePerIndexTheScreenUses) {
    Nav t;
    const AssetCatalog& a = t.world().assets();
    const TerminalDrawData& td = t.g().TerminalDrawData;
    const SpriteInfo* grid = a.sprite_info(t.world().sprite("s_gui_grid"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->width, td.backw) << "the grid covers the terminal backdrop";
    EXPECT_EQ(grid->height, td.backh);
    EXPECT_FLOAT_EQ(grid->xorig, 0);
    EXPECT_FLOAT_EQ(grid->yorig, 0);
    struct Need {
        const char* sprite;
        int frames;  // one per threat, per faction, ...
    };
    for (const Need n : {Need{"s_dIcon", kThreatGateway + 1}, Need{"s_faction_logo", 2}, Need{"s_planet", kBiomeCount},
                         Need{"s_enemy_1_3", 2}, Need{"s_micon", 1}, Need{"s_star", 1}, Need{"s_gui_skull", 1},
                         Need{"s_bounty_display", 1}, Need{"s_bounty_target", 1}, Need{"s_gui_coin_large", 1},
                         Need{"s_gui_button_0", 1}}) {
        const SpriteInfo* info = a.sprite_info(t.world().sprite(n.sprite));
        ASSERT_NE(info, nullptr) << n.sprite;
        EXPECT_GE(info->frames, n.frames) << n.sprite;
    }
    // The poster's frame, stood at y = 980 - its height, stays on the 800-high panel.
    const SpriteInfo* display = a.sprite_info(t.world().sprite("s_bounty_display"));
    const double top = 980 - display->height - display->yorig;
    EXPECT_GE(top, 0);
    EXPECT_LE(top + display->height, 800);
}

}  // namespace
}  // namespace zv::test
