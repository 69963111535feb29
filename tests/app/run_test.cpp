// run_app on a stand-in host: where the logical screen's size comes from.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/app.hpp"
#include "harness/test_game.hpp"
#include "platform/recording_renderer.hpp"

namespace zv::test {
namespace {

class FakeHost final : public Host {
public:
    FakeHost(DisplaySize window, std::filesystem::path dir)
        : renderer_(assets()), window_(window), dir_(std::move(dir)) {}
    Renderer& renderer() override { return renderer_; }
    AudioDevice& audio() override { return audio_; }
    Device& device() override { return device_; }
    // As SdlHost chooses: the device's own display where it has one, else the window.
    int display_w() const override { return screen_display(device_, window_).w; }
    int display_h() const override { return screen_display(device_, window_).h; }
    InputFrame poll() override { return {}; }
    double seconds() const override { return 0; }
    void sleep(double) override {}
    bool headless() const override { return true; }
    std::filesystem::path data_dir() const override { return dir_; }

    NullDevice device_;

private:
    RecordingRenderer renderer_;
    NullAudioDevice audio_;
    DisplaySize window_;
    std::filesystem::path dir_;
};

// run_app on the stand-in host with the test assets; its exit status.
int run_on(FakeHost& host, Storage& storage, const CommandLine& cli) {
    AppRun run;
    run.cli = &cli;
    run.host = &host;
    run.assets = &assets();
    run.storage = &storage;
    return run_app(std::move(run));
}

TEST(RunApp, LogicalScreenComesFromThePhoneDisplayElseTheWindow) {
    struct Case {
        std::optional<DisplaySize> phone;
        DisplaySize window;
        double w, h;
    };
    const Case cases[] = {
        {std::nullopt, {540, 960}, 1080, 1920},    // desktop: the window stands in
        {std::nullopt, {1080, 2400}, 1080, 2400},  //
        {DisplaySize{1080, 2400}, {540, 960}, 1080, 2400},
        {DisplaySize{1536, 2048}, {540, 960}, 1440, 1920},
        {DisplaySize{0, 0}, {1200, 1920}, 1200, 1920},  // a display that reports nothing usable
    };
    for (const Case& c : cases) {
        const auto dir = std::filesystem::temp_directory_path() / ("zv-run-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        FakeHost host(c.window, dir);
        host.device_.display = c.phone;
        Storage storage(dir);
        CommandLine cli;
        cli.headless = true;
        cli.frames = 2;
        cli.seed = 1;
        cli.window_w = c.window.w, cli.window_h = c.window.h;
        cli.dump_state = (dir / "state.json").string();
        ASSERT_EQ(run_on(host, storage, cli), 0);
        const auto state = nlohmann::json::parse(std::ifstream(cli.dump_state))["state"]["screen"];
        EXPECT_NEAR(state["ScreenW"].get<double>(), c.w, 1e-6) << c.window.w << "x" << c.window.h;
        EXPECT_NEAR(state["ScreenH"].get<double>(), c.h, 1e-6) << c.window.w << "x" << c.window.h;
        std::filesystem::remove_all(dir);
    }
}

// A headless run is offline whatever the machine's network, so a replay recorded on a
// connected machine (where the reward screen would offer its video) plays the same on
// one without a network.
TEST(RunApp, AHeadlessRunNeverAsksTheMachinesNetwork) {
    const auto dir = std::filesystem::temp_directory_path() / ("zv-net-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    FakeHost host({540, 960}, dir);
    host.device_.connected = true;
    Storage storage(dir);
    CommandLine cli;
    cli.headless = true;
    cli.frames = 5;
    ASSERT_EQ(run_on(host, storage, cli), 0);
    EXPECT_EQ(host.device_.network_queries, 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zv::test
