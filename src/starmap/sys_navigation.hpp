#pragma once
// The navigation screen (state Navigation): the star map on the terminal, the
// selected location's panel projected above it, and the jumps it starts.
#include <string>
#include <vector>

#include "core/game.hpp"
#include "starmap/overworld.hpp"
#include "terminal/holo_screen.hpp"
#include "terminal/terminal_screen.hpp"

namespace zv {

// An invisible touch target on the map: the list index of the record it stands for.
class o_point_of_interest final : public GameObject {
    ZV_OBJECT(o_point_of_interest, GameObject)
public:
    void create() override { visible = false; }
    int num_ = -1;
};

// What the panel shows for the selected entry. A gateway whose guardian is unbeaten
// also offers the guardian's fight.
enum class NavLayout { None, Gateway, GuardedGateway, Target, Current };
NavLayout nav_layout(const CampaignGlobals& g);

// What a touch on the panel asks for.
enum NavAction : int { kNavNone = 0, kNavWarp = 1, kNavHyperJump = 2 };
struct NavChoice {
    int action = kNavNone;
    int biome = -1;  // the system chosen on the gateway panel
};
// (tx, ty) in panel coordinates.
NavChoice nav_panel_touch(NavLayout layout, double tx, double ty);

// Whether list position i is drawn and touchable: all of them from milestone 5 on,
// before that only the first two.
bool nav_position_shown(const CampaignGlobals& g, int i);

// The colour of a threat, the same on the map's markers and the wanted poster:
// green, yellow, orange and red from Minor to Critical; the gateway violet.
Color threat_colour(int threat);

// The panel texts of the target and current-location layouts.
std::string nav_target_text(const Bounty& b);
std::string nav_current_text(const Bounty& b);

class sys_Navigation final : public GameObject {
    ZV_OBJECT(sys_Navigation, GameObject)
public:
    // A marker's centre is kept this far inside the map's edges, so none is cut off.
    static constexpr double kMarkerInset = 44;
    // The WARP NOW button, in panel coordinates.
    // The picture is stretched to this box, which is also what answers a touch; it keeps a
    // margin inside the panel's border.
    static constexpr double kWarpX = 820, kWarpY = 710, kWarpW = 300, kWarpH = 100;
    static constexpr double kGatewaySplit = 500;  // gateway columns: system 1 left, system 0 right
    // The guardian's fight on a guarded gateway, in panel coordinates, between the
    // tagline and the system names.
    static constexpr double kGuardianX = 500, kGuardianY = 160, kGuardianW = 520, kGuardianH = 80;

    void create() override;
    void alarm(int timer) override;
    void draw_gui_end() override;
    void clean_up() override;

    // Renders the selected entry's panel and hands the new image to the hologram.
    void scr_Mission_to_surface();
    // The star map on the terminal in colour c: what stays put while the map and the
    // selection do (the grid, the star, the markers, the current location's rings, the
    // course to the selection), then what moves every frame (the turning mine icons, the
    // selection's pulsing arrows).
    void scr_NavMap_to_Terminal(Color c);
    std::uint64_t map_still_key(Color c) const;
    void draw_map_still(Color c);
    void draw_map_moving(Color c);

    bool locked_ = true;
    int selloc_ = -1;
    OverworldView view_;

    const ProjectedPanel& panel() const { return panel_; }
    const std::vector<InstanceId>& markers() const { return markers_; }
    int renders() const { return renders_; }

private:
    void draw_panel(Draw& d);
    void draw_gateway(Draw& d);
    void draw_target(Draw& d, const Bounty& b);
    void draw_current(Draw& d, const Bounty& b);
    void select_nearest_marker();
    // Where record b is drawn and touched on the terminal: its place, held inside the map.
    MapPosition marker_at(const Bounty& b) const;

    ProjectedPanel panel_;
    ComposedTerminal terminal_;  // the terminal with the map's still layers
    std::vector<InstanceId> markers_;
    int rendered_selection_ = -1;  // the selection the panel image shows
    int renders_ = 0;
};

// Registers the starmap folder's objects by name.
void register_starmap(ObjectRegistry& r);

}  // namespace zv
