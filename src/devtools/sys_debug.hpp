#pragma once
// The developer object: keyboard shortcuts that reach any state or fight, cheats,
// an information overlay and boxes of values over every enemy. Only a run with
// --dev has one; nothing else in the game depends on it.
#include "core/game.hpp"

namespace zv {

class sys_Debug final : public GameObject {
    ZV_OBJECT(sys_Debug, GameObject)
public:
    sys_Debug() {
        persistent = true;
        depth = kDepth;
    }
    void create() override;
    void begin_step() override;    // the keys that need Debug, in the game room
    void draw() override;          // the enemy boxes
    void draw_gui_end() override;  // the keys that work always, then the overlay

    static constexpr double kDepth = -1000;
    int audio_ = 1;  // 1 while sound is on, 0 while muted

private:
    void press(Key k);
    void test_fight(int threat);
    void start_play_equipped();
    void next_owned_item(int slot);
    void new_system(int biome_and_faction);
    void draw_overlay();
};

// Creates the developer object when the game runs with --dev; otherwise nothing.
void devtools_attach(Game& game);

}  // namespace zv
