// The command line of the game: parse, load the assets, open the host, run.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "app/app.hpp"
#include "app/script_file.hpp"
#include "app/touch_script.hpp"
#include "core/version.hpp"
#include "persistence/player_settings.hpp"
#include "persistence/save_settings.hpp"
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

std::string file_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The save a script's "# save:" names, beside the script, put where the game finds
// it. Only into a folder named with --save-dir, and never over a different save.
std::string place_script_save(const zv::CommandLine& cli, const std::string& save) {
    namespace fs = std::filesystem;
    const fs::path from = fs::path(cli.input).parent_path() / save;
    const std::string script = zv::shown(cli.input);
    if (cli.save_dir.empty())
        return script + " starts from the save " + save + ": give --save-dir FOLDER, so that your own save stays";
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return script + ": no save " + zv::shown(from.string());
    const fs::path to = fs::path(cli.save_dir) / zv::save_settings::kSaveFile;
    if (fs::exists(to, ec)) {
        if (file_text(to) == file_text(from)) return {};
        return script + " starts from the save " + save + ", but " + zv::shown(to.string()) +
               " holds another one; it is left as it is";
    }
    fs::create_directories(cli.save_dir, ec);
    if (!fs::copy_file(from, to, ec)) return "cannot copy " + zv::shown(from.string()) + ": " + ec.message();
    return {};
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
    // What the game refers to outlives main: in the browser the frame loop runs on after main
    // has handed control back to the page, which unwinds main's locals.
    static CommandLine cli = *parsed.line;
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
        std::string error = check_touch_script(file.text);
        const ScriptHeaderParse header = parse_script_header(file.text);
        if (error.empty()) error = header.error;
        if (error.empty()) error = apply_script_header(cli, header.header);
        if (!error.empty()) {
            std::cerr << "zorvane: " << shown(cli.input) << ": " << error << "\n";
            return 2;
        }
        if (!header.header.save.empty()) {
            if (const std::string why = place_script_save(cli, header.header.save); !why.empty()) {
                std::cerr << "zorvane: " << why << "\n";
                return 2;
            }
        }
        run.script = std::move(file.text);
    }

    static AssetCatalog assets;
    try {
        assets = load_asset_catalog(asset_folder(argv[0]));
    } catch (const AssetError& e) {
        std::cerr << "zorvane: " << e.what() << "\n";
        return 1;
    }

    // The settings first: the window opens where the player left it.
    static Storage storage(cli.save_dir.empty() ? user_data_dir() : std::filesystem::path(cli.save_dir));
    static std::unique_ptr<Host> host;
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
    if (cli.save_dir.empty()) storage.set_after_change([] { host->keep_saves(); });
    run.host = host.get();
    run.assets = &assets;
    run.storage = &storage;
    run.write_png = [](const RgbaImage& img, const std::string& file, std::string* error) {
        return write_png(img, file, error);
    };
    const int status = run_app(std::move(run));
    host.reset();  // the window closes before the game's other statics go
    return status;
}
