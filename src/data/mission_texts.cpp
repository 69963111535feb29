/*
 * Supplies place names and objective sentences, both as fixed tables and as shuffled copies. Each
 * table is built on the first call and then shared by reference, while the two getters copy a
 * table and shuffle the copy, so the fixed order is never disturbed. Both getters draw from the
 * caller's generator, so the order in which they are called changes the texts and the draws that
 * follow.
 */
#include "data/mission_texts.hpp"

#include "data/shuffle.hpp"

namespace zv {

// Order and length matter to seeded results. Shuffling 73 names takes 72 draws, so one more name
// shifts whatever is drawn from the same generator afterwards, and moving a name changes which one
// a given seed brings to the front.
const std::vector<std::string>& location_names_table() {
    static const std::vector<std::string> names = {
        "Acheron",     "Brakka",    "Caldera",  "Draxis", "Eridane", "Fennix",  "Gorrath", "Halcyon", "Ixion",
        "Jorvik",      "Kestrel",   "Lumen",    "Morrow", "Nyxa",    "Obsidia", "Pyrrhos", "Quillon", "Rhadix",
        "Sable",       "Tarsus",    "Umbra",    "Vesper", "Wraith",  "Xyloth",  "Yarrow",  "Zephyr",  "Arcturo",
        "Borealis",    "Cinder",    "Duskhold", "Ember",  "Faraday", "Gallows", "Helix",   "Icarus",  "Jadeite",
        "Kharon",      "Lazarus",   "Mireth",   "Nadir",  "Orison",  "Perdita", "Quasar",  "Rook",    "Styx",
        "Thule",       "Ulric",     "Valkor",   "Wyvern", "Xerxes",  "Yssa",    "Zenith",  "Aldra",   "Brimstone",
        "Corvus",      "Deimos",    "Erebus",   "Fathom", "Grendel", "Hadley",  "Ionis",   "Jubal",   "Kordax",
        "Lyra",        "Maelstrom", "Nox",      "Oberon", "Pallas",  "Rigel",   "Solace",  "Tycho",   "Wolfram",
        "Dead Harbor",
    };
    return names;
}

// The sentences carry no closing full stop, so a new one should leave it out too. The 26 entries
// cost 25 draws per shuffle.
const std::vector<std::string>& mission_descriptions_table() {
    static const std::vector<std::string> sentences = {
        "Fly to the marked sector and wipe out the raiders holed up there",
        "Warp to the designated coordinates and destroy every hostile ship",
        "Head to the flagged outpost and blast the pirate squadron to scrap",
        "Jump to the contested zone and eliminate the enemy patrol",
        "Set course for the tagged system and vaporize the outlaw fleet",
        "Burn hard for the listed waypoint and annihilate the marauders",
        "Make way to the reported sector and crush the hostile wing",
        "Race to the charted location and obliterate the smuggler escort",
        "Drift into the forsaken quadrant and purge the renegade drones",
        "Travel to the hostile frontier and neutralize the enemy gunships",
        "Cruise to the abandoned station and scatter the scavenger gang",
        "Proceed to the hazardous belt and demolish the bandit cruisers",
        "Navigate to the uncharted rift and exterminate the rogue fighters",
        "Push through to the besieged colony and rout the invading swarm",
        "Hyperjump to the derelict shipyard and dismantle the warlord's guard",
        "Slip into the shadowed nebula and take down the ambush party",
        "Speed to the distress beacon and break the blockade ships",
        "Venture to the remote relay and erase the cutthroat crews",
        "Descend on the occupied moon and incinerate the enemy garrison",
        "Go to the lawless outskirts and shred the mercenary squadron",
        "Sail to the volatile corridor and torch the privateer raiders",
        "Steer toward the silent waystation and gun down the hijackers",
        "Thrust toward the disputed orbit and decimate the hostile armada",
        "Dive into the scorched wastes and hunt down the fugitive fleet",
        "Coast to the frozen perimeter and sink the enemy flotilla",
        "Launch for the hidden anchorage and wreck the outlaw strike force",
    };
    return sentences;
}

// The shuffle only swaps entries of the copy, so each name still occurs exactly once. That is what
// keeps the first entries distinct, as long as no more than 73 are taken.
std::vector<std::string> get_location_names(Random& rng) {
    std::vector<std::string> names = location_names_table();
    scr_shuffle(names, rng);
    return names;
}

// Works like get_location_names, but there are only 26 distinct sentences to take before the list
// runs out.
std::vector<std::string> get_mission_descriptions(Random& rng) {
    std::vector<std::string> sentences = mission_descriptions_table();
    scr_shuffle(sentences, rng);
    return sentences;
}

}  // namespace zv
