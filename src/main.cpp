// The command line of the game: parse, load the assets, open the host, run.
#include <filesystem>
#include <iostream>

#include "app/app.hpp"
#include "app/script_file.hpp"
#include "core/version.hpp"
#include "persistence/player_settings.hpp"
#include "platform/excerpt.hpp"
#include "platform/host.hpp"
#include "platform/log.hpp"
#include "platform/png.hpp"

namespace {

std::filesystem::path asset_folder(const char* argv0) {
    if (const char* env = std::getenv("ZORVANE_ASSETS"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    // Beside the game in a build folder; installed, the game is in <prefix>/bin and its
    // assets in <prefix>/share/zorvane.
    const auto built = exe.parent_path() / "assets";
    const auto installed = exe.parent_path().parent_path() / "share" / "zorvane";
    if (!std::filesystem::exists(built / "manifest.json", ec) &&
        std::filesystem::exists(installed / "manifest.json", ec))
        return installed;
    return built;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zv;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CliResult parsed = parse_command_line(args);
    if (!parsed.line) {
        std::cerr << "zorvane: " << parsed.error << "\n" << usage();
        return 2;
    }
    const CommandLine& cli = *parsed.line;
    if (cli.help) {
        std::cout << usage();
        return 0;
    }
    if (cli.version) {
        std::cout << "zorvane " << kGameVersion << "\n";
        return 0;
    }

    AppRun run;
    run.cli = &cli;
    if (!cli.input.empty()) {
        ScriptFile file = read_script_file(cli.input);
        if (!file.error.empty()) {
            std::cerr << "zorvane: " << file.error << "\n";
            return 2;
        }
        if (const std::string error = check_touch_script(file.text); !error.empty()) {
            std::cerr << "zorvane: " << shown(cli.input) << ": " << error << "\n";
            return 2;
        }
        run.script = std::move(file.text);
    }

    AssetCatalog assets;
    try {
        assets = load_asset_catalog(asset_folder(argv[0]));
    } catch (const AssetError& e) {
        std::cerr << "zorvane: " << e.what() << "\n";
        return 1;
    }

    // The settings first: the window opens where the player left it.
    Storage storage(cli.save_dir.empty() ? user_data_dir() : std::filesystem::path(cli.save_dir));
    std::unique_ptr<Host> host;
    try {
        HostConfig hc;
        hc.headless = cli.headless;
        hc.window_w = cli.window_w;
        hc.window_h = cli.window_h;
        hc.fit_window = !cli.window_given;
        if (!cli.window_given && !cli.headless) hc.place = load_player_settings(storage).settings.window;
        hc.draw = !cli.headless || !cli.screenshots.empty();
        hc.scripted = !cli.input.empty();
        host = make_sdl_host(hc, assets);
    } catch (const std::exception& e) {
        std::cerr << "zorvane: " << e.what() << "\n";
        return 1;
    }
    if (cli.save_dir.empty()) storage.set_after_change([&host] { host->keep_saves(); });
    run.host = host.get();
    run.assets = &assets;
    run.storage = &storage;
    run.write_png = [](const RgbaImage& img, const std::string& file, std::string* error) {
        return write_png(img, file, error);
    };
    return run_app(std::move(run));
}
