// Feeds arbitrary bytes to the save loader. Beyond "no crash, no sanitizer report"
// it checks that whatever loads also saves and loads back to the same globals, and
// that the star map code can run on what was loaded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/campaign_globals.hpp"
#include "persistence/savegame.hpp"
#include "platform/log.hpp"
#include "starmap/overworld.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zv::log::set_level(zv::log::Level::Error);
    return 0;
}

namespace {

bool same_saved_globals(const zv::CampaignGlobals& a, const zv::CampaignGlobals& b) {
    return zv::savegame_text(a) == zv::savegame_text(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    zv::CampaignGlobals g;
    zv::Random rng(size);
    const zv::SaveLoadReport report = zv::savegame_load_bytes(g, bytes, rng);
    if (report.result != zv::SaveLoad::Loaded) return 0;

    std::string again = zv::savegame_text(g);
    again.push_back('\0');
    zv::CampaignGlobals reloaded;
    const zv::SaveLoadReport second = zv::savegame_load_bytes(reloaded, again, rng);
    if (second.result != zv::SaveLoad::Loaded || !second.skipped.empty() || !second.cut.empty() ||
        second.fresh_star_map || !same_saved_globals(g, reloaded))
        std::abort();

    g.Overworld_Selected = g.Overworld_Location;
    zv::scr_update_loc(g);
    zv::gen_Overworld(g, rng);
    return 0;
}
