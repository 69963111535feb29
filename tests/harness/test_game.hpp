#pragma once
// A headless game in memory: seeded, with a temporary save folder and recording
// renderer and audio doubles, driven frame by frame like a finger would.
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "core/game.hpp"
#include "platform/finger_latch.hpp"
#include "platform/recording_renderer.hpp"

namespace zv {
// States print by number in test messages.
inline std::ostream& operator<<(std::ostream& out, GameState s) {
    return out << static_cast<int>(s);
}
inline std::string to_string(GameState s) {
    return std::to_string(static_cast<int>(s));
}
}  // namespace zv

namespace zv::test {

// The generated asset catalogue, loaded once per test process.
AssetCatalog& assets();

class RecordingAudioDevice final : public AudioDevice {
public:
    void sync(const std::vector<VoiceState>& voices, const MixLevels& levels) override {
        last = voices;
        last_levels = levels;
    }
    std::vector<VoiceState> last;
    MixLevels last_levels;
};

struct TestGameOptions {
    std::uint64_t seed = 1;
    int display_w = 540, display_h = 960;
    bool dev = false;
    bool boot = true;
    std::string feedback_url = "https://feedback.test/zorvane";
    std::filesystem::path save_dir;  // empty: a fresh temporary folder, removed afterwards
    Renderer* renderer = nullptr;    // draws here instead of the recording renderer (real pixels)
};

class TestGame {
public:
    explicit TestGame(TestGameOptions options = {});
    ~TestGame();

    Game& game() { return *game_; }
    World& world() { return game_->world(); }
    Globals& g() { return game_->g(); }
    RecordingRenderer& renderer() { return renderer_; }
    RecordingAudioDevice& audio() { return audio_; }
    NullDevice& device() { return device_; }
    Storage& storage() { return *storage_; }
    const std::filesystem::path& save_dir() const { return dir_; }

    // Input for the next frame(s): the finger stays down from touch_down to touch_up,
    // with the window host's rule for a lift in the frame of its own touch-down.
    void touch_down(double x, double y);
    void touch_move(double x, double y);
    void touch_up();
    void key(Key k);
    void back();
    void text(const std::string& s);
    void focus_lost();

    // Runs n frames (a restart request builds a fresh game, as the app does).
    void step(int n = 1);
    std::uint64_t frames_run() const { return frames_; }

    template <class T>
    T* find() {
        return world().first_instance<T>();
    }
    Instance* find(const std::string& object);
    std::size_t count(const std::string& object);

private:
    void make_game();
    TestGameOptions options_;
    std::filesystem::path dir_;
    bool own_dir_ = false;
    RecordingRenderer renderer_;
    RecordingAudioDevice audio_;
    NullDevice device_;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<Game> game_;
    InputFrame next_;
    FingerLatch finger_;
    std::uint64_t frames_ = 0;
};

}  // namespace zv::test
