#pragma once
// One run of the game: the world with every instance, the global data and the
// services they draw on. A restart throws the Game away and builds a new one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/campaign_globals.hpp"
#include "core/combat_globals.hpp"
#include "core/debug_globals.hpp"
#include "core/globals.hpp"
#include "core/mining_globals.hpp"
#include "core/player_settings.hpp"
#include "platform/device.hpp"
#include "platform/storage.hpp"
#include "runtime/world.hpp"

namespace zv {

inline constexpr RoomIndex rm_load_sys = 0, rm_game = 1, rm_pause = 2;

struct GameServices {
    Renderer* renderer = nullptr;
    AssetCatalog* assets = nullptr;
    AudioDevice* audio_device = nullptr;
    Storage* storage = nullptr;
    Device* device = nullptr;
    int display_w = 540, display_h = 960;  // the display the logical screen is computed from
};

struct GameOptions {
    std::optional<std::uint64_t> seed;           // none: seeded from a varying source at launch
    bool dev = false;                            // developer tools present
    std::string feedback_url = ZV_FEEDBACK_URL;  // the build's setting; empty: no feedback page
};

struct Globals : SystemGlobals, FlightGlobals, CampaignGlobals, CombatGlobals, DebugGlobals, MiningGlobals {};

class Game final : public WorldContext {
public:
    Game(GameServices services, GameOptions options);
    ~Game() override;

    // Creates SYS_System in the start-up room; the first frame then routes onward.
    void boot();
    void run_frame(const InputFrame& input) { world_.run_frame(input); }

    World& world() { return world_; }
    Globals& g() { return g_; }
    const Globals& g() const { return g_; }
    Storage& storage() { return *services_.storage; }
    Device& device() { return *services_.device; }
    const GameServices& services() const { return services_; }
    const GameOptions& options() const { return options_; }

    // Seeds the random engine: from --seed when given, else from a varying source.
    void randomize();

    // The player's settings, read from their file at boot, before any sound plays.
    const PlayerSettings& settings() const { return settings_; }
    // Applies the settings at once and keeps them in their file.
    void change_settings(const PlayerSettings& s);

    // What campaign rules may do to the world: create and destroy by name, change state.
    const CampaignHooks& hooks() const { return hooks_; }

    // The state machine's rows, one per state; a test may give the game others.
    StateTable states() const { return states_; }
    void set_states(StateTable rows) { states_ = rows; }

private:
    GameServices services_;
    GameOptions options_;
    World world_;
    Globals g_;
    CampaignHooks hooks_;
    StateTable states_;
    PlayerSettings settings_;
};

// Every game object derives from this to reach the game it belongs to.
class GameObject : public Instance {
    ZV_OBJECT(GameObject, Instance)
public:
    Game& game() const { return *static_cast<Game*>(world().context()); }
    Globals& g() const { return game().g(); }
    Draw& draw_api() const { return world().draw(); }
};

// Registers every object of the game by name (one call per subsystem).
void register_objects(ObjectRegistry& r);

}  // namespace zv
