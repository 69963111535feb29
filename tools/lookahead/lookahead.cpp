// A player-like bot with look-ahead: it plays the game as a new player would, by
// touch alone, and in a fight tries a few finger moves a second ahead on copies of
// the game (forked processes) and keeps the one that loses least hull. What it
// touched is written out as a touch script, which replays the same game through
// `zorvane --headless --input`.
//
//   zorvane-lookahead --seed N [--save FILE] [--goal equipment|boss] [--frames N]
//                     [--script OUT.txt] [--jobs N]
//
// Goals: "equipment" plays a new game through the tutorial to the equipment screen;
// "boss" starts from a saved game past the tutorial, takes the gateway's guardian
// fight and wins it, then fights a regular bounty to its end (a fight after a boss win
// is a whole fight) and returns to Idle. Exit status 0 when the goal was reached.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/touch_script.hpp"
#include "combat/families.hpp"
#include "core/gamestate.hpp"
#include "core/terminal_geometry.hpp"
#include "menus/holo_main_menu.hpp"
#include "menus/o_devintro.hpp"
#include "platform/host.hpp"
#include "platform/log.hpp"
#include "rewards/sys_reward.hpp"
#include "starmap/sys_navigation.hpp"
#include "tutorial/dialog.hpp"

namespace zv {
namespace {

struct Options {
    std::uint64_t seed = 1;
    std::string save;  // a save file to start from
    std::string goal = "equipment";
    std::uint64_t frames = 40000;
    std::string script;
    int jobs = 2;
};

// How the look-ahead steers: the finger held this far below where the ship is to go.
constexpr double kFingerY = 1650;
constexpr int kDecideEvery = 15;  // frames between decisions in a fight
constexpr int kLookAhead = 60;    // frames each candidate is played ahead
constexpr double kDeathCost = 1e6;

struct Outcome {
    double hull_lost = 0;
    double progress = 0;  // waves reached, less the hit points left in the wave
};

std::string event_line(const ScriptEvent& e) {
    const auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    switch (e.kind) {
        case ScriptEvent::Kind::Down:
            return std::to_string(e.frame) + " down " + n(e.x) + " " + n(e.y);
        case ScriptEvent::Kind::Move:
            return std::to_string(e.frame) + " move " + n(e.x) + " " + n(e.y);
        case ScriptEvent::Kind::Up:
            return std::to_string(e.frame) + " up";
        default:
            return "";
    }
}

class Bot {
public:
    Bot(const Options& o, AppRun& run, Device& device) : opt_(o), run_(run), device_(device), player_() {
        game_ = new_game(run_, device_);
    }

    // Plays until the goal, a failure or the frame limit; true at the goal.
    bool play() {
        while (frame_ < opt_.frames) {
            if (done_) return true;
            if (failed_) return false;
            decide();
            step();
        }
        return false;
    }

    const std::vector<ScriptEvent>& events() const { return events_; }
    std::uint64_t frame() const { return frame_; }
    double hull_lost() const { return hull_lost_; }
    int deaths() const { return deaths_; }
    const std::string& why() const { return why_; }

private:
    Globals& G() { return game_->g(); }
    World& W() { return game_->world(); }

    void add(ScriptEvent::Kind kind, std::uint64_t at, double x = 0, double y = 0) {
        ScriptEvent e;
        e.kind = kind;
        e.frame = at;
        // Whole pixels, as the written script has them: the replay must see the same touches.
        e.x = static_cast<float>(std::lround(x));
        e.y = static_cast<float>(std::lround(y));
        events_.push_back(e);
        player_.add(event_line(e));
    }
    void tap(double x, double y) {
        add(ScriptEvent::Kind::Down, frame_, x, y);
        add(ScriptEvent::Kind::Up, frame_ + 1);
        busy_until_ = frame_ + 30;  // let the tap land and the screen answer
    }

    void step() {
        const double before = G().HULL;
        InputFrame in;
        player_.apply(frame_, in);
        game_->run_frame(in);
        if (G().Gamestate == Combat && G().HULL < before) hull_lost_ += before - G().HULL;
        if (G().Gamestate == Death && !dead_) {
            dead_ = true;
            ++deaths_;
            failed_ = true;
            why_ = "the ship was destroyed at frame " + std::to_string(frame_);
        }
        if (W().restart_requested()) {
            game_.reset();
            game_ = new_game(run_, device_);
        }
        ++frame_;
    }

    void lift() {
        if (finger_) add(ScriptEvent::Kind::Up, frame_);
        finger_ = false;
    }

    void decide() {
        Globals& g = G();
        World& w = W();
        const GameState state = g.Gamestate;
        if (state == Reward && last_state_ != Reward) ++rewards_;
        last_state_ = state;
        if (frame_ < busy_until_) return;
        if (state != Combat) lift();
        switch (state) {
            case MainMenu:
                if (auto* title = w.first_instance<holo_Main_menu>()) {
                    tap(title->button_x(), title->button_y());
                } else if (w.exists("o_devintro")) {
                    tap(g.ScreenW / 2, g.ScreenH - o_devintro::kButtonFromBottom);
                }
                return;
            case Arrived:
            case Idle:
                idle_like();
                return;
            case Navigation:
                navigation();
                return;
            case Reward:
                if (auto* r = w.first_instance<sys_Reward>()) {
                    tap(r->panel_x() + sys_Reward::kButtonX,
                        r->panel_y() + sys_Reward::kButtonY + sys_Reward::kContinueDrop);
                }
                return;
            case Equipment:
                if (opt_.goal == "equipment") done_ = true;
                return;
            case Combat:
                fight();
                return;
            default:
                return;  // warps and the rest play by themselves
        }
    }

    void idle_like() {
        Globals& g = G();
        World& w = W();
        // A ring asks to steer: a touch of its own, held a moment.
        if (w.exists("o_GUI_target_out") && g.Milestone < 4) {
            add(ScriptEvent::Kind::Down, frame_, g.ScreenW / 2, 1500);
            add(ScriptEvent::Kind::Move, frame_ + 20, g.ScreenW / 2 + 60, 1450);
            add(ScriptEvent::Kind::Up, frame_ + 40);
            busy_until_ = frame_ + 60;
            return;
        }
        if (w.exists("o_Dialog_speaker")) return;  // read it
        if (g.Gamestate != Idle) return;
        if (opt_.goal == "boss") {
            if (rewards_ >= 2) {
                done_ = g.Boss == 0;
                if (!done_) {
                    failed_ = true;
                    why_ = "two fights won and the guardian not beaten";
                }
                return;
            }
            tap(g.ARY_menu_x[1], g.ScreenH - 100);  // the star map
            return;
        }
        if (g.Milestone >= 5) {
            tap(g.ARY_menu_x[2], g.ScreenH - 100);  // the equipment screen
        } else if (w.exists("o_GUI_target")) {
            tap(g.ARY_menu_x[1], g.ScreenH - 100);  // the marked star-map icon
        }
    }

    void navigation() {
        Globals& g = G();
        World& w = W();
        auto* nav = w.first_instance<sys_Navigation>();
        if (!nav || nav->locked_) return;
        const HoloPanel p = holo_panel(g.TerminalDrawData, g.ScreenW, g.HoloScreenW, g.HoloScreenH);
        const int want = target_entry();
        if (want < 0) {
            failed_ = true;
            why_ = "no bounty to warp to on the star map";
            return;
        }
        if (g.Overworld_Selected != want) {
            for (InstanceId id : nav->markers()) {
                auto* m = w.find<o_point_of_interest>(id);
                if (m && m->num_ == want) tap(m->x - w.view_x, m->y - w.view_y);
            }
            return;
        }
        if (boss_fight()) {
            tap(p.x + sys_Navigation::kGuardianX, p.y + sys_Navigation::kGuardianY);
        } else {
            tap(p.x + sys_Navigation::kWarpX, p.y + sys_Navigation::kWarpY);
        }
    }

    bool boss_fight() const { return opt_.goal == "boss" && rewards_ == 0; }

    // The star-map entry to go to: the gateway for the boss, else the first live
    // bounty the map shows that is not where the ship is.
    int target_entry() {
        Globals& g = G();
        for (int i = 0; i < static_cast<int>(g.LIST_Overworld.size()); ++i) {
            if (!nav_position_shown(g, i)) break;
            const Bounty* b = overworld_entry(g.LIST_Overworld, i);
            if (!b) continue;
            if (boss_fight() ? b->threat == kThreatGateway
                             : (i != g.Overworld_Location && b->mine == 0 && b->threat != kThreatGateway))
                return i;
        }
        return -1;
    }

    // --- the fight: candidates played ahead on forked copies

    struct Move {
        double x, y;
        bool lift;  // lifted first (the secondary gun fires on a lift)
    };

    std::vector<Move> candidates() {
        const Globals& g = G();
        std::vector<Move> out;
        for (double dx : {0.0, -160.0, 160.0, -320.0, 320.0, -480.0, 480.0})
            for (double dy : {0.0, -250.0}) {
                const double x = std::clamp(g.HeroX + dx, 60.0, g.ScreenW - 60);
                out.push_back({x, std::min(g.ScreenH - 120, kFingerY + dy), false});
            }
        out.push_back({g.HeroX, kFingerY, true});
        return out;
    }

    void apply(const Move& m) {
        if (m.lift && finger_) {
            add(ScriptEvent::Kind::Up, frame_);
            finger_ = false;
            return;  // down again at the next decision
        }
        if (!finger_) {
            add(ScriptEvent::Kind::Down, frame_, m.x, m.y);
            finger_ = true;
        } else {
            add(ScriptEvent::Kind::Move, frame_, m.x, m.y);
        }
    }

    Outcome measure() {
        Outcome o;
        Globals& g = G();
        double left = 0;
        for (InstanceId id : g.LIST_enemy_wave)
            if (auto* e = W().find<o_enemyPar>(id)) left += std::max(0.0, e->Hp_);
        o.progress = g.enemy_wave * 1e5 - left + (g.Gamestate != Combat ? 1e7 : 0);
        return o;
    }

    void fight() {
        if (finger_ && frame_ % kDecideEvery != 0) return;
        const std::vector<Move> moves = candidates();
        std::vector<Outcome> results(moves.size());
        std::size_t next = 0;
        while (next < moves.size()) {
            std::vector<std::pair<pid_t, int>> running;
            for (int j = 0; j < opt_.jobs && next < moves.size(); ++j, ++next) {
                int fd[2];
                if (pipe(fd) != 0) {
                    std::perror("pipe");
                    std::exit(3);
                }
                const pid_t pid = fork();
                if (pid == 0) {
                    close(fd[0]);
                    const Outcome o = play_ahead(moves[next]);
                    const std::string line = std::to_string(o.hull_lost) + " " + std::to_string(o.progress) + "\n";
                    const ssize_t n = write(fd[1], line.data(), line.size());
                    _exit(n == static_cast<ssize_t>(line.size()) ? 0 : 1);
                }
                close(fd[1]);
                running.emplace_back(pid, fd[0]);
            }
            std::size_t k = next - running.size();
            for (auto [pid, fd] : running) {
                std::string text;
                char buf[128];
                ssize_t n;
                while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
                close(fd);
                waitpid(pid, nullptr, 0);
                std::istringstream in(text);
                Outcome o;
                if (!(in >> o.hull_lost >> o.progress)) o.hull_lost = kDeathCost;
                results[k++] = o;
            }
        }
        std::size_t best = 0;
        for (std::size_t i = 1; i < moves.size(); ++i) {
            const Outcome &a = results[i], &b = results[best];
            if (a.hull_lost < b.hull_lost - 1e-9 ||
                (std::abs(a.hull_lost - b.hull_lost) < 1e-9 && a.progress > b.progress + 1e-9))
                best = i;
        }
        apply(moves[best]);
    }

    // In the forked child: the move, then held still, for kLookAhead frames.
    Outcome play_ahead(const Move& m) {
        // Saves the child makes must not reach the parent's folder.
        char tmpl[] = "/tmp/zorvane-lookahead-XXXXXX";
        if (const char* dir = mkdtemp(tmpl)) *run_.storage = Storage(dir);
        log::set_level(log::Level::Error);
        apply(m);
        double lost = 0;
        for (int i = 0; i < kLookAhead && !failed_; ++i) {
            if (!finger_ && i == 2) apply({m.x, m.y, false});
            const double before = G().HULL;
            step();
            if (G().Gamestate != Combat) break;
            lost += std::max(0.0, before - G().HULL);
        }
        Outcome o = measure();
        o.hull_lost = dead_ ? kDeathCost : lost;
        std::error_code ec;
        std::filesystem::remove_all(run_.storage->dir(), ec);
        return o;
    }

    const Options& opt_;
    AppRun& run_;
    Device& device_;
    std::unique_ptr<Game> game_;
    TouchScriptPlayer player_;
    std::vector<ScriptEvent> events_;
    std::uint64_t frame_ = 0, busy_until_ = 0;
    bool finger_ = false, done_ = false, failed_ = false, dead_ = false;
    GameState last_state_ = MainMenu;
    int rewards_ = 0;
    double hull_lost_ = 0;
    int deaths_ = 0;
    std::string why_;
};

std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i], v = argv[i + 1];
        const auto number = [&v](std::uint64_t& out) {
            return std::from_chars(v.data(), v.data() + v.size(), out).ec == std::errc{};
        };
        std::uint64_t jobs = 0;
        if (k == "--seed" && number(o.seed)) continue;
        if (k == "--frames" && number(o.frames)) continue;
        if (k == "--jobs" && number(jobs) && jobs > 0) {
            o.jobs = static_cast<int>(jobs);
            continue;
        }
        if (k == "--save")
            o.save = v;
        else if (k == "--goal" && (v == "equipment" || v == "boss"))
            o.goal = v;
        else if (k == "--script")
            o.script = v;
        else
            return std::nullopt;
    }
    if (argc % 2 == 0) return std::nullopt;
    return o;
}

std::filesystem::path asset_folder() {
    if (const char* env = std::getenv("ZORVANE_ASSETS"); env && *env) return env;
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "assets";
}

}  // namespace
}  // namespace zv

int main(int argc, char** argv) {
    using namespace zv;
    const auto opt = parse(argc, argv);
    if (!opt) {
        std::cerr << "usage: zorvane-lookahead --seed N [--save FILE] [--goal equipment|boss] [--frames N] "
                     "[--script OUT.txt] [--jobs N]\n";
        return 2;
    }
    log::set_level(log::Level::Warn);
    AssetCatalog assets;
    try {
        assets = load_asset_catalog(asset_folder());
    } catch (const AssetError& e) {
        std::cerr << "zorvane-lookahead: " << e.what() << "\n";
        return 1;
    }
    HostConfig hc;
    hc.headless = true;
    hc.draw = false;
    std::unique_ptr<Host> host = make_sdl_host(hc, assets);

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zorvane-lookahead-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    if (!opt->save.empty()) {
        std::error_code ec;
        std::filesystem::copy_file(opt->save, dir / "savedgame1.save", ec);
        if (ec) {
            std::cerr << "zorvane-lookahead: cannot read the save " << opt->save << ": " << ec.message() << "\n";
            return 2;
        }
    }
    Storage storage(dir);
    CommandLine cli;
    cli.headless = true;
    cli.seed = opt->seed;
    AppRun run;
    run.cli = &cli;
    run.host = host.get();
    run.assets = &assets;
    run.storage = &storage;
    HeadlessDevice device(host->device());

    Bot bot(*opt, run, device);
    const bool ok = bot.play();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);

    if (!opt->script.empty()) {
        std::ofstream out(opt->script);
        out << "# Played by zorvane-lookahead --seed " << opt->seed << " --goal " << opt->goal
            << (opt->save.empty() ? "" : " --save " + std::filesystem::path(opt->save).filename().string()) << "\n";
        out << "# seed: " << opt->seed << "\n# frames: " << bot.frame() + 1 << "\n# flags:\n";
        for (const ScriptEvent& e : bot.events()) out << event_line(e) << "\n";
    }
    std::cout << "seed " << opt->seed << " goal " << opt->goal << ": " << (ok ? "reached" : "NOT reached")
              << " at frame " << bot.frame() << ", hull lost " << bot.hull_lost()
              << (bot.why().empty() ? "" : " (" + bot.why() + ")") << "\n";
    return ok ? 0 : 1;
}
