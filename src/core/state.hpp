#pragma once
// The game's states: every screen and phase of play is one of them. The state machine
// (game/state_machine.cpp) holds one row per state and is the only code that changes
// the current state.
#include <array>
#include <cstddef>
#include <span>

namespace zv {

class Game;

enum class GameState : int {
    Idle,
    Navigation,
    Warp,
    Combat,
    MiningRun,
    Arrived,
    Spare,  // unused by the game: a free row
    Equipment,
    Death,
    Pause,
    MainMenu,
    Reward,
    HyperWarp,
};
using enum GameState;  // the states read as the game names them: Combat, Pause

inline constexpr int kStateCount = static_cast<int>(HyperWarp) + 1;

// One value per state, indexed by the state.
template <class T>
struct PerState {
    std::array<T, kStateCount> items{};
    T& operator[](GameState s) { return items[static_cast<std::size_t>(s)]; }
    const T& operator[](GameState s) const { return items[static_cast<std::size_t>(s)]; }
};

// Where a state's touch regions lie: the flight field, or above the terminal.
enum class Layout { None, Flight, Terminal };

// A state: its layout, the screen object created on entering it, what it leaves
// behind, and what happens on entering (before the screen) and on leaving it. Any
// change removes every state's leftovers and screen.
struct StateRow {
    GameState state;
    Layout layout = Layout::Flight;
    const char* screen = nullptr;
    std::span<const char* const> leftovers{};
    // Big sprites the sprite budget may have let go that this state, or the one it leads to,
    // draws: fetched in the background on entry, so their first draw does not stall a frame.
    std::span<const char* const> ahead{};
    void (*enter)(Game& game, GameState from) = nullptr;
    void (*leave)(Game& game) = nullptr;
};
using StateTable = std::span<const StateRow>;

}  // namespace zv
