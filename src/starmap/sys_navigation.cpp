#include "starmap/sys_navigation.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/gamestate.hpp"
#include "core/input_regions.hpp"
#include "core/widgets.hpp"
#include "data/formations.hpp"
#include "terminal/terminal_screen.hpp"

namespace zv {
namespace {

constexpr Color kOrange{255, 111, 25};
constexpr double kTerminalDim = 0.65;  // the backdrop's opacity, which the map's plain shapes keep
constexpr double kTextSep = 75, kTextWrap = 710;
constexpr double kLocationTop = 518;  // just under the poster's header band
constexpr double kPosterMargin = 12, kObjectiveScale = 0.9, kObjectiveScaleMin = 0.5;

// Our face runs wider than the poster's columns were laid out for: a heading too wide
// for its column is shrunk to fit, never grown.
double fit(Draw& d, const std::string& text, double scale, double width) {
    return d.fit_scale(text, scale, width);
}

// Lines of text up to its last one with something on it.
std::size_t inked_lines(const std::vector<std::string>& lines) {
    std::size_t n = lines.size();
    while (n > 0 && lines[n - 1].empty()) --n;
    return n;
}

bool in_rect(double px, double py, double x1, double y1, double x2, double y2) {
    return px >= x1 && px <= x2 && py >= y1 && py <= y2;
}

}  // namespace

NavLayout nav_layout(const CampaignGlobals& g) {
    const Bounty* b = overworld_entry(g.LIST_Overworld, g.Overworld_Selected);
    if (!b) return NavLayout::None;
    if (b->threat == kThreatGateway)
        return b->boss == 1 && g.Boss == 1 ? NavLayout::GuardedGateway : NavLayout::Gateway;
    return g.Overworld_Selected == g.Overworld_Location ? NavLayout::Current : NavLayout::Target;
}

NavChoice nav_panel_touch(NavLayout layout, double tx, double ty) {
    using N = sys_Navigation;
    const auto in_box = [&](double x, double y, double w, double h) {
        return in_rect(tx, ty, x - w / 2, y - h / 2, x + w / 2, y + h / 2);
    };
    switch (layout) {
        case NavLayout::GuardedGateway:
            if (in_box(N::kGuardianX, N::kGuardianY, N::kGuardianW, N::kGuardianH)) return {kNavWarp, -1};
            [[fallthrough]];
        case NavLayout::Gateway:
            // The split line itself belongs to the left column.
            if (in_rect(tx, ty, 0, 0, N::kGatewaySplit, 800)) return {kNavHyperJump, 1};
            if (in_rect(tx, ty, N::kGatewaySplit, 0, 1000, 800)) return {kNavHyperJump, 0};
            return {};
        case NavLayout::Target:
            if (in_box(N::kWarpX, N::kWarpY, N::kWarpW, N::kWarpH)) return {kNavWarp, -1};
            return {};
        default:
            return {};
    }
}

Color threat_colour(int threat) {
    static constexpr Color kColours[] = {
        {90, 255, 110}, {255, 225, 60}, {255, 140, 30}, {255, 45, 45}, {190, 140, 255}};
    return kColours[std::clamp(threat, 0, kThreatGateway)];
}

bool nav_position_shown(const CampaignGlobals& g, int i) {
    // Once this is false for one index it is false for each higher one, which is why the loops
    // over the list can break instead of skipping.
    return g.Milestone >= 5 || i < 2;
}

std::string nav_target_text(const Bounty& b) {
    return "Location : " + b.name + "\nObjective : " + b.description + "\n";
}

std::string nav_current_text(const Bounty& b) {
    return "Area Clear\nLocation : " + b.name +
           " [Current Location]\nThe area has been deemed clear of all threats. Search the System for further "
           "Missions";
}

void sys_Navigation::create() {
    Globals& G = g();
    World& w = world();
    locked_ = true;
    set_timer(0, 1);
    view_ = gen_Overworld(G, w.random());
    G.Overworld_Selected = G.Overworld_Location;
    selloc_ = G.Overworld_Selected;

    for (int i = 0; i < static_cast<int>(G.LIST_Overworld.size()); ++i) {
        if (!nav_position_shown(G, i)) break;
        const Bounty* b = overworld_entry(G.LIST_Overworld, i);
        if (!b) continue;
        const MapPosition p = marker_at(*b);
        const GuiPos at = scr_gui_to_pos(G, p[0], p[1]);
        markers_.push_back(w.create<o_point_of_interest>(at.x, at.y, [i](o_point_of_interest& m) { m.num_ = i; }));
    }

    panel_.open(game(), Navigation);
    scr_Mission_to_surface();
}

void sys_Navigation::alarm(int timer) {
    if (timer == 0) locked_ = false;
}

void sys_Navigation::clean_up() {
    panel_.release(game());
    terminal_.release(game());
    for (InstanceId m : markers_) world().destroy(m);
    markers_.clear();
}

MapPosition sys_Navigation::marker_at(const Bounty& b) const {
    const MapPosition p = view_.to_screen(b.x, b.y);
    const double side = view_.OW_mapscale_ * kOverworldSize;
    const auto inside = [](double v, double lo, double hi) { return hi > lo ? std::clamp(v, lo, hi) : v; };
    return {inside(p[0], view_.left + kMarkerInset, view_.left + side - kMarkerInset),
            inside(p[1], view_.top + kMarkerInset, view_.top + side - kMarkerInset)};
}

void sys_Navigation::select_nearest_marker() {
    Globals& G = g();
    const GuiPos touch = scr_gui_to_pos(G, G.Mx, G.My);
    // Distance has no limit: a touch passed on to this method picks the closest marker, however
    // far off. With no marker found the selection stays as it was.
    if (auto* m =
            world().find<o_point_of_interest>(world().nearest(o_point_of_interest::static_type(), touch.x, touch.y)))
        G.Overworld_Selected = m->num_;
}

void sys_Navigation::draw_gui_end() {
    if (locked_) return;
    Globals& G = g();
    World& w = world();
    Draw& d = w.draw();
    const bool touch = G.k_TOUCH0;
    if (touch) scr_Regionstate(G);
    scr_draw_set_text(game(), 0, 0, w.font("fnt_VT323"), c_white, 1);
    // A lost panel is made again and drawn once more; otherwise only a new selection redraws it.
    bool redraw = !d.surface_exists(panel_.surface());

    NavChoice choice;
    if (touch && (G.Regionstate == kRegionWorkArea || G.Regionstate == kRegionUpperArea)) {
        // Selecting comes first, so the redraw check and the panel test both work with the new
        // selection.
        if (G.Regionstate == kRegionWorkArea) select_nearest_marker();
        redraw = redraw || G.Overworld_Selected != rendered_selection_;
        const HoloPanel p = holo_panel(G.TerminalDrawData, G.ScreenW, G.HoloScreenW, G.HoloScreenH);
        const auto t = p.to_panel(G.Mx, G.My);
        choice = nav_panel_touch(nav_layout(G), t[0], t[1]);
        G.k_TOUCH0 = false;  // the terminal and its panel had this touch
    }
    if (redraw) scr_Mission_to_surface();

    if (choice.action == kNavWarp) {
        scr_Gamestate(game(), Warp);
        return;
    }
    if (choice.action == kNavHyperJump) {
        // The system index doubles as the faction number, and both are set before the state
        // changes to HyperWarp.
        G.Biome = choice.biome;
        G.Faction = choice.biome;
        scr_Gamestate(game(), HyperWarp);
        return;
    }

    scr_NavMap_to_Terminal(G.GuiColor[2]);
    // selloc_ holds the selection as of the last map drawn. rendered_selection_ cannot serve here,
    // because scr_Mission_to_surface has already brought it up to date by this point.
    if (G.Overworld_Selected != selloc_) w.audio().play(w.sound("snd_select"), false);
    selloc_ = G.Overworld_Selected;
}

void sys_Navigation::scr_NavMap_to_Terminal(Color c) {
    terminal_.draw(
        game(), map_still_key(c), [&] { draw_map_still(c); }, [&] { draw_map_moving(c); });
}

// Rotation and Sinewave0 stay out of the key: draw_map_moving reads them, draw_map_still does not,
// and they would alter the hash as they change. A double goes in as its eight bytes, lowest first,
// so even the smallest change of position counts.
std::uint64_t sys_Navigation::map_still_key(Color c) const {
    const Globals& G = g();
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over what draw_map_still reads
    const auto mix = [&h](double v) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i) h = (h ^ ((bits >> (8 * i)) & 0xff)) * 1099511628211ull;
    };
    for (double v : {double(c.r), double(c.g), double(c.b), view_.left, view_.top, view_.OW_mapscale_,
                     double(G.Overworld_Location), double(G.Overworld_Selected)})
        mix(v);
    for (int i = 0; i < static_cast<int>(G.LIST_Overworld.size()) && nav_position_shown(G, i); ++i) {
        const Bounty* b = overworld_entry(G.LIST_Overworld, i);
        // A cleared entry still feeds in a 0, so clearing a location changes what is hashed even
        // though its fields are skipped.
        mix(b ? 1 : 0);
        if (b)
            for (double v : {b->x, b->y, double(b->threat), double(b->mine)}) mix(v);
    }
    return h;
}

void sys_Navigation::draw_map_still(Color c) {
    const Globals& G = g();
    World& w = world();
    Draw& d = w.draw();
    const TerminalDrawData& t = G.TerminalDrawData;
    d.sprite_ext(w.sprite("s_gui_grid"), 0, t.backx, t.backy, 1, 1, 0, c_white, kTerminalDim);
    d.set_alpha(static_cast<float>(kTerminalDim));
    d.set_color(c);
    d.sprite_ext(w.sprite("s_star"), 0, view_.left + t.screenh / 2, view_.top + t.screenh / 2, 1, 1, 0, c, 1);

    const SpriteIndex threat_icon = w.sprite("s_dIcon");
    bool have_from = false, have_to = false;
    MapPosition from{}, to{};
    for (int i = 0; i < static_cast<int>(G.LIST_Overworld.size()); ++i) {
        if (!nav_position_shown(G, i)) break;
        const Bounty* b = overworld_entry(G.LIST_Overworld, i);
        if (!b) continue;
        const MapPosition p = marker_at(*b);
        // Shape by kind, colour by threat: a filled dot under the threat's pips for a
        // bounty, the turning drill (drawn with what moves) for a mining site, the
        // gate's spokes for the gateway.
        const Color k = threat_colour(b->threat);
        if (b->threat == kThreatGateway) {
            d.sprite_ext(threat_icon, kThreatGateway, p[0], p[1], 1.2, 1.2, 0, k, 1);
        } else if (b->mine == 1) {
            d.set_color(k);
            d.circle(p[0], p[1], 7, false);
        } else {
            d.set_color(k);
            d.circle(p[0], p[1], 15, false);
            d.sprite_ext(threat_icon, b->threat, p[0], p[1], 1, 1, 0, k, 0.9);
        }
        d.set_color(c);
        if (i == G.Overworld_Location) {
            d.circle(p[0], p[1], 26, true);
            d.circle(p[0], p[1], 28, true);
            from = p, have_from = true;
        }
        if (i == G.Overworld_Selected) to = p, have_to = true;
    }
    if (have_from && have_to) d.line_width(from[0], from[1], to[0], to[1], 3);
    d.set_alpha(1);
    d.set_color(c_white);
}

void sys_Navigation::draw_map_moving(Color c) {
    const Globals& G = g();
    World& w = world();
    Draw& d = w.draw();
    const SpriteIndex mine_icon = w.sprite("s_micon"), arrow = w.sprite("s_gui_target_arrow");
    for (int i = 0; i < static_cast<int>(G.LIST_Overworld.size()); ++i) {
        if (!nav_position_shown(G, i)) break;
        const Bounty* b = overworld_entry(G.LIST_Overworld, i);
        if (!b) continue;
        const MapPosition p = marker_at(*b);
        if (b->mine == 1) d.sprite_ext(mine_icon, 0, p[0], p[1], 1, 1, G.Rotation / 2, threat_colour(b->threat), 0.9);
        if (i == G.Overworld_Selected) {
            const double L = 25 + 10 * G.Sinewave0;
            d.sprite_ext(arrow, 0, p[0] + L, p[1], 1, 1, 180, c, 0.75);
            d.sprite_ext(arrow, 0, p[0], p[1] - L, 1, 1, 270, c, 0.75);
            d.sprite_ext(arrow, 0, p[0] - L, p[1], 1, 1, 0, c, 0.75);
            d.sprite_ext(arrow, 0, p[0], p[1] + L, 1, 1, 90, c, 0.75);
        }
    }
}

void sys_Navigation::scr_Mission_to_surface() {
    const Globals& G = g();
    // Recorded before the early return, so a cleared selection counts as handled and does not by
    // itself ask for a redraw on the next touch.
    rendered_selection_ = G.Overworld_Selected;
    if (nav_layout(G) == NavLayout::None) return;  // a cleared entry leaves the last image up
    ++renders_;
    panel_.render(game(), [&](Draw& d) { draw_panel(d); });
}

void sys_Navigation::draw_panel(Draw& d) {
    const Globals& G = g();
    World& w = world();
    d.set_color(c_white);
    d.set_alpha(1);
    scr_draw_holo_panel(game(), 0, 0, [&] {
        // The current system's world looms in the corner.
        d.sprite_ext(w.sprite("s_planet"), G.Biome, 960, 0, 1, 1, 0, c_white, 1);
        const Bounty& b = *overworld_entry(G.LIST_Overworld, G.Overworld_Selected);
        switch (nav_layout(G)) {
            case NavLayout::Gateway:
            case NavLayout::GuardedGateway:
                draw_gateway(d);
                break;
            case NavLayout::Target:
                draw_target(d, b);
                break;
            default:
                draw_current(d, b);
                break;
        }
    });
}

void sys_Navigation::draw_gateway(Draw& d) {
    World& w = world();
    // Each column shows its system's world; the overlay's jump gate then rings the right one.
    const SpriteIndex planet = w.sprite("s_planet");
    d.sprite_ext(planet, 1, kGatewaySplit / 2, 400, 0.75, 0.75, 0, c_white, 1);
    d.sprite_ext(planet, 0, kGatewaySplit * 1.5 - 10, 470, 0.75, 0.75, 0, c_white, 1);
    d.sprite_ext(w.sprite("s_holoback3"), 0, 0, 0, 2, 2, 0, c_white, 1);
    scr_draw_set_text(game(), 1, 0, w.font("fnt_atomic"), c_white, 1);
    d.text_transformed(25, 50, "Explore. Expand. Exterminate. Join the Mission Today!", 0.45, 0.45, 0);
    d.set_font(w.font("fnt_Aero_small"));
    for (int column = 0; column < 2; ++column) {
        const BiomeData& sys = scr_get_biome_data(1 - column);  // system 1 on the left
        const double dx = column * kGatewaySplit, right = dx + kGatewaySplit - 20;
        const double name = fit(d, sys.biomename, 0.9, right - (75 + dx));
        d.text_transformed(75 + dx, 230, sys.biomename, name, name, 0);
        const double faction = fit(d, sys.factionname, 0.9, right - (168 + dx));
        d.text_transformed(168 + dx, 570, sys.factionname, faction, faction, 0);
        const double dominant = fit(d, "Dominant Faction", 0.75, right - (168 + dx));
        d.text_transformed(168 + dx, 620, "Dominant Faction", dominant, dominant, 0);
        d.text_transformed(143 + dx, 730, "HYPER JUMP", 0.85, 1, 0);
    }
    if (nav_layout(g()) == NavLayout::GuardedGateway) {
        // The button fills its touch box.
        const SpriteIndex button = w.sprite("s_gui_button_0");
        const SpriteInfo* bi = w.assets().sprite_info(button);
        const double sx = bi ? kGuardianW / bi->width : 1, sy = bi ? kGuardianH / bi->height : 1;
        d.sprite_ext(button, 0, kGuardianX, kGuardianY, sx, sy, 0, c_white, 1);
        scr_draw_set_text(game(), 1, 1, w.font("fnt_VT323"), c_white, 1);
        const double label = fit(d, "FIGHT THE GUARDIAN", 1.25, kGuardianW - 80);
        d.text_transformed(kGuardianX, kGuardianY, "FIGHT THE GUARDIAN", label, label, 0);
    }
}

void sys_Navigation::draw_target(Draw& d, const Bounty& b) {
    const Globals& G = g();
    World& w = world();
    auto enemy = [&](int type, double frame, double ex, double ey, double scale) {
        const SpriteIndex s = w.sprite(get_faction_index(G.Faction, type).sprite);
        d.sprite_ext(s, frame, ex, ey, scale, scale, 0, c_white, 1);
    };
    enemy(0, 0, 150, 170, 1);
    if (b.threat >= 1) enemy(1, 0, 425, 300, 1);
    if (b.threat >= 2) enemy(2, 0, 800, 330, 1);
    if (b.threat >= 3) {
        if (G.Faction == 0)
            enemy(3, 0, 520, 25, 0.85);
        else
            enemy(3, 1, 440, 25, 0.85);
    }

    d.sprite_ext(w.sprite("s_bounty_target"), 0, 100, 250, 0.5, 0.5, 0, c_white, 1);
    d.sprite_ext(w.sprite("s_faction_logo"), G.Faction, 100, 250, 0.5, 0.5, 0, c_white, 1);
    const SpriteIndex display = w.sprite("s_bounty_display");
    const SpriteInfo* di = w.assets().sprite_info(display);
    const double display_y = 980 - (di ? di->height : 0);
    d.sprite_ext(display, 0, 500, display_y, 1, 1, 0, c_white, 1);
    const double poster_bottom = di ? display_y - di->yorig + di->bbox.bottom : 800;

    const SpriteIndex warp = w.sprite("s_gui_button_0");
    if (const SpriteInfo* bi = w.assets().sprite_info(warp))
        d.sprite_ext(warp, 0, kWarpX, kWarpY, kWarpW / bi->width, kWarpH / bi->height, 0, c_white, 1);
    scr_draw_set_text(game(), 1, 1, -1, c_white, 1);
    d.text_transformed(kWarpX, kWarpY, "WARP NOW", 1.25, 1.25, 0);

    scr_draw_set_text(game(), 1, 0, w.font("fnt_Aero_small"), c_red, 1);
    const double wanted = fit(d, "WANTED", 1.5, 345 - 55 - 15);
    d.text_ext_transformed(55, 455, "WANTED", kTextSep, kTextWrap, wanted, wanted, 0);
    const std::string threat = "Threat : " + std::string(threat_word(b.threat));
    const double threat_scale = fit(d, threat, 1, 700 - 345 - 15);
    d.set_color(threat_colour(b.threat));
    d.text_ext_transformed(345, 435, threat, kTextSep, kTextWrap, threat_scale, threat_scale, 0);
    const SpriteIndex skull = w.sprite("s_gui_skull");
    const SpriteInfo* si = w.assets().sprite_info(skull);
    const double pitch = (si ? si->width : 0) + 20;
    for (int i = 0; i <= b.threat; ++i)
        d.sprite_ext(skull, 0, 380 + i * pitch, 475, 1, 1, 0, threat_colour(b.threat), 1);

    d.set_color(c_silver);
    // The reward box of the poster art spans x 712 to 964: the same margin on both sides.
    constexpr double kRewardLeft = 740, kRewardRight = 964 - (kRewardLeft - 712);
    const double reward = fit(d, "REWARD", 1.3, kRewardRight - kRewardLeft);
    d.text_ext_transformed(kRewardLeft, 440, "REWARD", kTextSep, kTextWrap, reward, reward, 0);
    d.set_color(kOrange);
    d.text_ext_transformed(830, 535, std::to_string(b.coin), kTextSep, kTextWrap, 1.5, 1.5, 0);
    d.sprite_ext(w.sprite("s_gui_coin_large"), 0, 765, 515, 0.65, 0.65, 0, c_white, 1);

    // Hung from the top under the header rather than centred on y 640: a long
    // objective then grows downward instead of up over "WANTED".
    // A long objective shrinks until its last word is on the poster, wrapping wider so its
    // lines keep their width.
    scr_draw_set_text(game(), 0, 0, -1, c_silver, 1);
    const std::string text = nav_target_text(b);
    const double room = poster_bottom - kPosterMargin - kLocationTop;
    double scale = kObjectiveScale, wrap = kTextWrap;
    while (scale > kObjectiveScaleMin &&
           static_cast<double>(inked_lines(d.text_lines(text, wrap))) * kTextSep * scale > room) {
        scale -= 0.05;
        wrap = kTextWrap * kObjectiveScale / scale;
    }
    d.text_ext_transformed(50, kLocationTop, text, kTextSep, wrap, scale, scale, 0);
    d.set_color(c_white);
}

void sys_Navigation::draw_current(Draw& d, const Bounty& b) {
    World& w = world();
    scr_draw_set_text(game(), 1, 0, w.font("fnt_Aero_small"), c_silver, 1);
    // No button is drawn, in step with nav_panel_touch, which gives an empty choice for this
    // layout.
    d.text_ext_transformed(50, 490, nav_current_text(b), kTextSep, kTextWrap, 0.9, 0.9, 0);
    d.set_color(c_white);
}

}  // namespace zv
