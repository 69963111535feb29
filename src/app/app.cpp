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
    game->boot();
    return game;
}

namespace {

// What the frame loop works on. It lives on the heap: in a browser the loop outlives the call
// that started it, and that call's stack is reused.
struct Session {
    explicit Session(AppRun r)
        : run(std::move(r)),
          cli(*run.cli),
          host(*run.host),
          frames(cli.frames.value_or(host.headless() ? kHeadlessDefaultFrames : UINT64_MAX)),
          script(std::move(run.script)),
          headless_device(host.device()),
          device(host.headless() ? static_cast<Device&>(headless_device) : host.device()),
          taken(cli.screenshots.size(), false) {}

    double play_frame();
    void finish();

    AppRun run;
    const CommandLine& cli;
    Host& host;
    const std::uint64_t frames;
    TouchScriptPlayer script;
    HeadlessDevice headless_device;
    Device& device;
    std::unique_ptr<Game> game;
    int status = 0;
    std::vector<bool> taken;
    std::uint64_t frame = 0;
};

// One frame; the frame rate to pace the next at, or 0 when the run is over.
double Session::play_frame() {
    if (frame >= frames) return 0;
    InputFrame in = host.poll();
    script.apply(frame, in);
    if (in.quit) return 0;
    game->run_frame(in);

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
    ++frame;

    World& w = game->world();
    if (w.end_requested()) return 0;
    if (w.restart_requested()) {
        game.reset();  // the whole world goes before the new one boots
        game = new_game(run, device);
    }
    return game->world().fps();
}

void Session::finish() {
    // A run that ended early (quit, the window closed, the game ended) never drew the frame.
    for (std::size_t i = 0; i < cli.screenshots.size(); ++i) {
        if (taken[i]) continue;
        log::error("no screenshot " + shown(cli.screenshots[i].file) + ": the run ended before frame " +
                   std::to_string(cli.screenshots[i].frame));
        status = 1;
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
    host.report_done();
}

}  // namespace

int run_app(AppRun run) {
    const auto s = std::make_shared<Session>(std::move(run));
    s->game = new_game(s->run, s->device);
    s->host.publish_state([s] { return dump_state(*s->game).dump(); });
    s->host.run([s] { return s->play_frame(); }, [s] { s->finish(); });
    return s->status;
}

}  // namespace zv
