#pragma once
// Every generator writes its files and returns its share of the manifest.
#include "manifest.hpp"

namespace assetgen {

Manifest make_ships(const AssetWriter& out);                 // s_rocket, s_rocket_fire
Manifest make_explosion(const AssetWriter& out, int which);  // s_explosion_1, _minor, _medium, _major
Manifest make_particles(const AssetWriter& out);             // s_pixel, s_EF_spark, s_pt_*
Manifest make_energy(const AssetWriter& out);                // s_effect_energy0
Manifest make_backdrop(const AssetWriter& out, int system);  // s_bkg_<system>
Manifest make_planets(const AssetWriter& out);               // s_planet
Manifest make_rocks(const AssetWriter& out);                 // s_prop_rock, s_far_asteroid
Manifest make_terminal(const AssetWriter& out);              // s_Terminal
Manifest make_hud(const AssetWriter& out);                   // currency and menu icons, steering ring, vignette
Manifest make_holograms(const AssetWriter& out);             // s_holoback*, sLight, s_contact
Manifest make_contact_voice(const AssetWriter& out);         // snd_text, the contact's message
Manifest make_explosion_sounds(const AssetWriter& out);      // booms, engine burst, snare zap
Manifest make_ui_sounds(const AssetWriter& out);             // select, cancel, hologram
Manifest make_weapon_sounds(const AssetWriter& out);         // shots, beams, launcher, enemies, boss
Manifest make_world_sounds(const AssetWriter& out);          // shield, warp, upgrades, reward, voice, rocks
Manifest make_music_outside(const AssetWriter& out);         // snd_music
Manifest make_music_battle(const AssetWriter& out);          // snd_battle
Manifest make_music_mining(const AssetWriter& out);          // snd_Music_Mining
Manifest make_fonts(const AssetWriter& out);
Manifest make_enemies_inferno(const AssetWriter& out);  // s_enemy_0_0 .. s_enemy_0_4
Manifest make_enemies_cryo(const AssetWriter& out);     // s_enemy_1_0 .. s_enemy_1_4
Manifest make_projectiles(const AssetWriter& out);      // hero shots, missiles, enemy bullets, mine
Manifest make_pickups(const AssetWriter& out);          // s_crate, s_item_scrap, s_CoinShip
Manifest make_hero_gear(const AssetWriter& out);        // shield, muzzle flash, equipment, force field
Manifest make_combat_gui(const AssetWriter& out);       // reticle, lock-on triangle, bar icons
Manifest make_mining_rock(const AssetWriter& out);      // s_asteroid_tiles, s_asteroid_part, debris, s_gem_pickup
Manifest make_mining_craft(const AssetWriter& out);     // s_miner, s_drill, s_powerups, s_powerup_ui, s_arrows
Manifest make_starmap_art(const AssetWriter& out);      // star map grid, star, location icons, wanted poster
Manifest make_menu_art(const AssetWriter& out);         // s_gui_begin, s_me, s_gui_videoplay
Manifest make_dialog_art(const AssetWriter& out);       // s_avatar, dialog frames, s_GUI_target
Manifest make_equipment_art(const AssetWriter& out);    // item pictures, locks, ring, logos, crew, outline

// The 100 px icon of an item (slot, item), as s_equip_<slot> shows it.
Canvas equipment_icon(int slot, int item);

}  // namespace assetgen
