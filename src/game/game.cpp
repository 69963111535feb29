#include "core/game.hpp"

#include <random>

#include "core/gamestate.hpp"
#include "game/state_machine.hpp"
#include "game/sys_game.hpp"
#include "game/sys_system.hpp"
#include "persistence/player_settings.hpp"

namespace zv {

Game::Game(GameServices services, GameOptions options)
    : services_(services),
      options_(options),
      world_(WorldServices{services.renderer, services.assets, services.audio_device}, options.seed.value_or(0)) {
    world_.set_context(this);
    world_.set_room_kept(rm_game, true);
    register_objects(world_.registry());
    states_ = game_states();
    hooks_.create_object = [this](std::string_view name) { world_.create_by_name(name, 0, 0); };
    hooks_.destroy_objects = [this](std::string_view name) { world_.destroy_all(name); };
    hooks_.change_state = [this](GameState state) { scr_Gamestate(*this, state); };
    hooks_.refresh_backdrop = [this] {
        if (auto* c = world_.first_instance<SYS_Game>()) c->set_timer(0, 1);
    };
}

Game::~Game() {
    world_.clear();
}

void Game::boot() {
    settings_ = load_player_settings(*services_.storage).settings;
    world_.audio().set_volumes(static_cast<float>(settings_.music_volume) / 100.0f,
                               static_cast<float>(settings_.sound_volume) / 100.0f);
    services_.renderer->preload_sprites();
    services_.renderer->preload_fonts();
    world_.create<SYS_System>(0, 0);
    world_.room_goto(rm_load_sys);
}

void Game::change_settings(const PlayerSettings& s) {
    // Against the window as it is: Alt+Enter may have switched it since the file was written.
    if (const auto now = services_.device->window_place(); s.window && now && now->fullscreen != s.window->fullscreen)
        services_.device->set_fullscreen(s.window->fullscreen);
    settings_ = s;
    world_.audio().set_volumes(static_cast<float>(s.music_volume) / 100.0f,
                               static_cast<float>(s.sound_volume) / 100.0f);
    save_player_settings(*services_.storage, s);
}

void Game::randomize() {
    if (options_.seed) {
        world_.seed_random(*options_.seed);
        return;
    }
    std::random_device rd;
    const std::uint64_t hi = rd();
    const std::uint64_t lo = rd();
    world_.seed_random((hi << 32) ^ lo);
}

}  // namespace zv
