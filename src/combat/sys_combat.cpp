#include "combat/sys_combat.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "combat/combat_effects.hpp"
#include "combat/damage.hpp"
#include "combat/pickups.hpp"
#include "core/gamestate.hpp"
#include "core/widgets.hpp"
#include "data/shuffle.hpp"
#include "platform/log.hpp"
#include "starmap/overworld.hpp"
#include "tutorial/tutorial_next.hpp"

namespace zv {
namespace {

constexpr Color kWaveBarGreen{0, 255, 0};

// Type '3' is the carrier; it may stand in either row.
bool has_carrier(const Formation& f) {
    return f.rear.find('3') != std::string::npos || f.front.find('3') != std::string::npos;
}

// A cell without a list of its own (the faction-1 gateway) fights the hardest list
// with its carrier held back: the carrier guards the gate as the last wave fought, so
// a long gateway fight builds to one carrier and then the boss, never two carriers
// at random in between.
FormationList formations_for(const FormationGrid& grid, int faction, int threat, std::optional<Formation>& guard) {
    guard.reset();
    if (auto list = faction_formations(grid, faction, threat)) return *list;
    FormationList waves;
    // A threat outside 0 to 3 is clamped, so 5 uses list 3. The first formation with a carrier
    // becomes the guard and further ones are dropped from the fight.
    for (const Formation& f : formation_list(std::clamp(threat, 0, 3))) {
        if (!has_carrier(f))
            waves.push_back(f);
        else if (!guard)
            guard = f;
    }
    return waves;
}

}  // namespace

void sys_Combat::create() {
    Globals& G = g();
    World& w = world();
    Accomplished_ = false;
    killed_ = false;
    for (InstanceId id : instances_named(w, "o_equip_2_0"))
        if (auto* shield = w.find<o_equipPar>(id)) shield->Uses_ = 1;

    G.enemy_wave = 0;
    G.LIST_enemy_wave.clear();
    G.bulboundary = {-100, -100, G.ScreenW + 100, G.ScreenH + 100};
    coinShip_spawn = true;

    Bounty bounty;
    const int sel = G.Overworld_Selected;
    if (const Bounty* selected = overworld_entry(G.LIST_Overworld, sel))
        bounty = *selected;
    else
        log::warn("sys_Combat: no bounty at the selected location " + std::to_string(sel) + "; the fight has no waves");
    faction_ = bounty.faction;
    threat_ = bounty.threat;
    waves_ = bounty.waves;
    mine_ = bounty.mine;
    boss_ = bounty.boss;

    LIST_Formations_ = formations_for(G.GRID_faction_formations, faction_, threat_, gate_guard_);
    scr_shuffle(LIST_Formations_, w.random());
    Formation_count_ = 0;

    G.wavelimit = waves_;
    BossMob_ = InstanceId::none();
}

void sys_Combat::step() {
    if (Accomplished_) return;
    Globals& G = g();
    World& w = world();

    // A boss that was spawned and no longer exists has been beaten. Clearing boss_ before the wave
    // checks lets win run in this same step if the wave list is empty.
    if (BossMob_ && !w.exists(BossMob_)) {
        boss_ = 0;
        G.Boss = 0;
    }

    if (G.enemy_wave < G.wavelimit) {
        if (G.LIST_enemy_wave.empty() && timer(kWaveTimer) <= 0) {
            set_timer(kWaveTimer, 1);
            if (coinShip_spawn) {
                const bool lucky = w.random().irange(0, 9) == 0;
                // One chance in ten per wave, then certain from the second-last wave on: with 5
                // waves it is forced once enemy_wave is 3. The flag limits it to one ship per
                // fight.
                if (lucky || G.enemy_wave >= G.wavelimit - 2) {
                    w.create<oCoinShip>(kCoinShipX, kCoinShipY);
                    coinShip_spawn = false;
                }
            }
        }
    } else if (G.enemy_wave == G.wavelimit) {
        set_timer(kWaveTimer, -1);
        if (boss_ == 0) {
            if (G.LIST_enemy_wave.empty()) win();
        } else if (!BossMob_) {
            // Must run before spawn_boss, because the boss is an o_enemyPar too and would be
            // destroyed with the rest. Mines and the coin ship also go.
            w.destroy_all<o_enemyPar>();
            spawn_boss();
        }
    }
    if (!Accomplished_) keep_projectiles_inside();
}

void sys_Combat::keep_projectiles_inside() {
    World& w = world();
    const Region& b = g().bulboundary;
    for (InstanceId id : w.all<o_bulletPar>())
        if (const Instance* p = w.find(id); p && !b.contains(p->x, p->y)) w.destroy(id);
    // Enemy shots at y 0 or above are kept however far out, since enemies enter from y -900 to
    // -600, well beyond the boundary's top edge.
    for (InstanceId id : w.all<o_ebulletPar>())
        if (const Instance* p = w.find(id); p && !b.contains(p->x, p->y) && p->y > 0) w.destroy(id);
}

void sys_Combat::win() {
    Globals& G = g();
    killed_ = true;
    Accomplished_ = true;
    world().each<o_crate>([](o_crate& c) { c.Hp_ = 0; });
    set_timer(kEndTimer, kEndDelay);
    scr_repair_hull(G, kFullRepair);
}

// Returns an id that may name no instance, so both callers test it with exists before using it.
InstanceId sys_Combat::spawn_enemy(char type, int column, int row) {
    World& w = world();
    Globals& G = g();
    Random& r = w.random();
    const std::string name = "o_enemy_" + std::to_string(faction_) + "_" + type;
    const double sx = r.real(0, G.ScreenW);
    const double sy = r.real(kSpawnBandTop, kSpawnBandBottom);
    const InstanceId id = w.create_by_name(name, sx, sy);
    auto* enemy = w.find<o_enemyPar>(id);
    if (!enemy) {
        if (!id) log::warn("sys_Combat: no enemy object named " + name);
        return id;
    }
    const Region cell = G.GRID_formation_regions.get(column, row, Region{});
    const double tx = r.real(cell.x1, cell.x2);
    const double ty = r.real(cell.y1, cell.y2);
    enemy->gotoX_ = tx;
    enemy->gotoY_ = ty;
    return id;
}

void sys_Combat::spawn_wave() {
    if (Accomplished_) return;
    Globals& G = g();
    if (LIST_Formations_.empty()) return;
    // Each formation is fought once before the list is reshuffled and may repeat.
    if (Formation_count_ >= LIST_Formations_.size()) {
        scr_shuffle(LIST_Formations_, world().random());
        Formation_count_ = 0;
    }
    // The boss replaces the last wave spawned, so the guard comes one wave earlier there.
    const int guard_wave = G.wavelimit - (boss_ ? 2 : 1);
    // With 10 waves the guard comes when enemy_wave is 9, or 8 if a boss follows. A one-wave boss
    // fight gives -1, which never matches, so no guard appears.
    const bool guard = gate_guard_ && G.enemy_wave == guard_wave;
    const Formation f = guard ? *gate_guard_ : LIST_Formations_[Formation_count_];
    for (int column = 0; column < kFormationColumns; ++column) {
        for (int row = 0; row < kFormationRows; ++row) {
            const std::string& line = row == 0 ? f.rear : f.front;
            const auto c = static_cast<std::size_t>(column);
            // A row string shorter than the grid leaves its remaining columns empty, just as 'x'
            // does.
            if (c >= line.size() || line[c] == 'x') continue;
            const InstanceId id = spawn_enemy(line[c], column, row);
            if (world().exists(id)) G.LIST_enemy_wave.push_back(id);
        }
    }
    // The guard stands outside the shuffled list, so it does not use up a place in it.
    if (!guard) ++Formation_count_;
    ++G.enemy_wave;
}

void sys_Combat::spawn_boss() {
    const InstanceId id = spawn_enemy('4', 0, 0);
    if (!world().exists(id)) {
        // Without a boss object the fight is won like an ordinary one.
        boss_ = 0;
        return;
    }
    BossMob_ = id;
}

void sys_Combat::alarm(int timer) {
    if (timer == kWaveTimer)
        spawn_wave();
    else if (timer == kEndTimer)
        world().destroy(id());
}

void sys_Combat::draw_gui() {
    if (Accomplished_) return;
    const Globals& G = g();
    StatusLabel label;
    label.sprite = world().sprite("s_gui_waves");
    // The + 1 counts the wave being fought: in the third of 5 waves enemy_wave is 3 and the bar
    // shows 3 left.
    scr_draw_status_bar(game(), G.wavelimit - G.enemy_wave + 1, G.wavelimit, 0, 0, kWaveBarGreen, label);
}

void sys_Combat::destroy() {
    Game& G = game();
    if (killed_) {
        scr_tutorial_next(G, 60);
        scr_Gamestate(G, mine_ ? MiningRun : Reward);
    }
    LIST_Formations_.clear();
}

}  // namespace zv
