#include "core/game.hpp"

#include <random>

#include "core/sys_system.hpp"

namespace zv {

Game::Game(GameServices services, GameOptions options)
    : services_(services),
      options_(options),
      world_(WorldServices{services.renderer, services.assets, services.audio_device}, options.seed.value_or(0)) {
    world_.set_context(this);
    world_.set_room_kept(rm_game, true);
    register_objects(world_.registry());
}

Game::~Game() { world_.clear(); }

void Game::boot() {
    world_.create<SYS_System>(0, 0);
    world_.room_goto(rm_load_sys);
}

void Game::randomize() {
    if (options_.seed) {
        world_.random().seed(*options_.seed);
        return;
    }
    // One draw gives 32 bits, so two are joined to fill the 64-bit seed.
    std::random_device rd;
    const std::uint64_t hi = rd();
    const std::uint64_t lo = rd();
    world_.random().seed((hi << 32) ^ lo);
}

}  // namespace zv
