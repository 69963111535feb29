#include "app/dump_state.hpp"

#include "core/game.hpp"
#include "persistence/player_settings.hpp"
#include "persistence/save_codec.hpp"

namespace zv {
namespace {

std::string fnv1a_hex(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;
    // Read as unsigned char: a signed byte above 0x7f would be sign-extended and flip the upper
    // bits of h. The product wraps modulo 2^64.
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    static const char* digits = "0123456789abcdef";
    std::string out(16, '0');
    // Filled from the right, so the result keeps its leading zeros and is 16 digits long: 0x1f
    // ends in "1f" after fourteen zeros.
    for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<size_t>(i)] = digits[h & 15];
    return out;
}

}  // namespace

nlohmann::json dump_state(Game& game) {
    using nlohmann::json;
    const Globals& g = game.g();
    World& w = game.world();
    json s;
    s["Gamestate"] = g.Gamestate;
    s["prevgamestate"] = g.prevgamestate;
    s["Coin"] = g.Coin;
    s["Scrap"] = g.Scrap;
    s["Gem"] = g.Gem;
    s["Milestone"] = g.Milestone;
    s["Boss"] = g.Boss;
    s["Faction"] = g.Faction;
    s["Biome"] = g.Biome;
    s["CompanyName"] = g.CompanyName;
    s["company"] = {{"Logo", g.CompanyLogo}, {"Ship", g.Ship}, {"Captain", g.Captain}, {"Engineer", g.Engineer}};
    s["Iron"] = g.Iron;
    s["equipment"] = {
        {"Equip", g.Equip}, {"LIST_Equip", g.LIST_Equip}, {"ARY_Equip", equip_table_to_json(g.ARY_Equip)}};
    json map = json::array();
    for (const OverworldEntry& e : g.LIST_Overworld) map.push_back(e ? json(bounty_to_json(*e)) : json(-1));
    s["star_map"] = {{"Overworld_Location", g.Overworld_Location},
                     {"Overworld_Selected", g.Overworld_Selected},
                     {"LIST_Overworld", map}};
    s["HULL"] = g.HULL;
    s["HULLMAX"] = g.HULLMAX;
    s["screen"] = {{"ScreenW", g.ScreenW}, {"ScreenH", g.ScreenH}, {"lXstop", g.lXstop}, {"rXstop", g.rXstop}};
    s["view"] = {{"ViewX", g.ViewX}, {"ViewY", g.ViewY}};
    s["hero"] = {{"HeroX", g.HeroX}, {"HeroY", g.HeroY}, {"HeroGotoX", g.HeroGotoX}, {"HeroGotoY", g.HeroGotoY}};
    s["particle_ambience_"] = g.particle_ambience_;
    s["room"] = w.room() == rm_load_sys ? "rm_load_sys" : w.room() == rm_game ? "rm_game" : "rm_pause";
    s["frame"] = w.frame();
    json census = json::object();
    for (const auto& [name, n] : w.census()) census[name] = n;
    s["instances"] = census;
    if (auto* ps = w.particle_system(g.ps_floor)) s["particles_floor"] = ps->count();
    // Only where the player changed them: a run at the defaults hashes as it always did.
    if (game.settings() != PlayerSettings{})
        s["settings"] = nlohmann::json::parse(player_settings_text(game.settings()));
    json out;
    out["state"] = s;
    out["hash"] = fnv1a_hex(s.dump());
    return out;
}

}  // namespace zv
