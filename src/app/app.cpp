#include "app/app.hpp"

#include <fstream>
#include <memory>

#include "app/dump_state.hpp"
#include "core/game.hpp"
#include "platform/excerpt.hpp"
#include "platform/log.hpp"

namespace zv {

HeadlessDevice::HeadlessDevice(Device& real) : real_(&real) {}

bool HeadlessDevice::open_url(const std::string& url) {
    log::info("headless: not opening " + url);
    return true;
}

std::unique_ptr<Game> new_game(const AppRun& run, Device& device) {
    GameServices s;
    s.renderer = &run.host->renderer();
    s.assets = run.assets;
    s.audio_device = &run.host->audio();
    s.storage = run.storage;
    s.device = &device;
    s.display_w = run.host->display_w();
    s.display_h = run.host->display_h();
    GameOptions o;
    o.seed = run.cli->seed;
    o.dev = run.cli->dev;
    auto game = std::make_unique<Game>(s, o);
    game->world().set_draw_twice(run.cli->draw_twice);
    game->boot();
    return game;
}

int run_app(AppRun run) {
    const CommandLine& cli = *run.cli;
    Host& host = *run.host;
    const std::uint64_t frames = cli.frames.value_or(host.headless() ? kHeadlessDefaultFrames : UINT64_MAX);
    TouchScriptPlayer script(std::move(run.script));
    HeadlessDevice headless_device(host.device());
    Device& device = host.headless() ? static_cast<Device&>(headless_device) : host.device();
    auto game = new_game(run, device);
    std::vector<bool> taken(cli.screenshots.size(), false);

    std::ofstream hashes;
    int status = 0;
    if (!cli.frame_hashes.empty()) {
        hashes.open(cli.frame_hashes, std::ios::binary | std::ios::trunc);
        if (!hashes) {
            log::error("cannot write the frame hashes " + cli.frame_hashes);
            status = 1;
        }
    }

    double next = host.seconds();
    for (std::uint64_t frame = 0; frame < frames; ++frame) {
        InputFrame in = host.poll();
        script.apply(frame, in);
        if (in.quit) break;
        game->run_frame(in);
        if (hashes.is_open()) hashes << dump_state(*game)["hash"].get<std::string>() << '\n';

        for (std::size_t i = 0; i < cli.screenshots.size(); ++i) {
            const Screenshot& shot = cli.screenshots[i];
            if (shot.frame != frame) continue;
            taken[i] = true;
            std::string error;
            auto image = host.renderer().read_screen();
            if (image && run.write_png(*image, shot.file, &error)) {
                log::info("screenshot of frame " + std::to_string(frame) + ": " + shown(shot.file));
            } else {
                // The writer's reason names the file already.
                log::error("could not write screenshot " + (error.empty() ? shown(shot.file) : error));
                status = 1;
            }
        }

        World& w = game->world();
        if (w.end_requested()) break;
        if (w.restart_requested()) {
            game.reset();  // the whole world goes before the new one boots
            game = new_game(run, device);
        }

        if (!host.headless()) {
            // Real-time pacing: never faster than the game's frame rate; drop time rather than spiral.
            const double dt = 1.0 / game->world().fps();
            next += dt;
            const double now = host.seconds();
            if (now < next)
                host.sleep(next - now);
            else if (now - next > 0.25)
                next = now;
        }
    }

    // A run that ended early (quit, the window closed, the game ended) never drew the frame.
    for (std::size_t i = 0; i < cli.screenshots.size(); ++i) {
        if (taken[i]) continue;
        log::error("no screenshot " + shown(cli.screenshots[i].file) + ": the run ended before frame " +
                   std::to_string(cli.screenshots[i].frame));
        status = 1;
    }

    if (hashes.is_open()) {
        hashes.close();
        if (!hashes) {
            log::error("could not write the frame hashes " + cli.frame_hashes);
            status = 1;
        }
    }
    // Where the player left the window, for the next start.
    if (const auto place = device.window_place(); place && place != game->settings().window) {
        PlayerSettings s = game->settings();
        s.window = place;
        game->change_settings(s);
    }

    if (run.storage->a_write_failed()) {
        log::error("the game could not be saved in " + run.storage->dir().string() + ": " +
                   run.storage->failure_in_words());
        status = 1;
    }

    if (!cli.dump_state.empty()) {
        std::ofstream out(cli.dump_state, std::ios::binary | std::ios::trunc);
        out << dump_state(*game).dump(2) << '\n';
        out.close();  // a full disk shows only when the buffer goes out
        if (!out) {
            log::error("could not write the state dump " + shown(cli.dump_state));
            status = 1;
        }
    }
    return status;
}

}  // namespace zv
