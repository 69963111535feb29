#include "harness/test_game.hpp"

#include <atomic>
#include <random>

namespace zv::test {

AssetCatalog& assets() {
    static AssetCatalog catalog = load_asset_catalog(ZV_TEST_ASSET_DIR);
    return catalog;
}

namespace {
std::filesystem::path fresh_temp_dir() {
    static std::atomic<int> counter{0};
    const auto base = std::filesystem::temp_directory_path();
    std::random_device rd;
    for (;;) {
        auto p = base / ("zorvane-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
        // create_directory returns true only if it made the folder, so a name already taken leads
        // to another try.
        if (std::filesystem::create_directory(p)) return p;
    }
}
}  // namespace

TestGame::TestGame(TestGameOptions options) : options_(std::move(options)), renderer_(assets()) {
    if (options_.save_dir.empty()) {
        dir_ = fresh_temp_dir();
        own_dir_ = true;
    } else {
        // A folder passed in is not removed at the end, so a later TestGame can open the same
        // saves.
        dir_ = options_.save_dir;
        std::filesystem::create_directories(dir_);
    }
    storage_ = std::make_unique<Storage>(dir_);
    make_game();
}

TestGame::~TestGame() {
    // The game goes first, while the storage and the folder it uses still exist.
    game_.reset();
    if (own_dir_) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
}

void TestGame::make_game() {
    game_.reset();
    GameServices s;
    s.renderer = options_.renderer ? options_.renderer : &renderer_;
    s.assets = &assets();
    s.audio_device = &audio_;
    s.storage = storage_.get();
    s.device = &device_;
    s.display_w = options_.display_w;
    s.display_h = options_.display_h;
    GameOptions o;
    o.seed = options_.seed;
    o.dev = options_.dev;
    o.feedback_url = options_.feedback_url;
    game_ = std::make_unique<Game>(s, o);
    if (options_.boot) game_->boot();
}

void TestGame::touch_down(double x, double y) {
    finger_.down();
    next_.x = static_cast<float>(x);
    next_.y = static_cast<float>(y);
}

void TestGame::touch_move(double x, double y) {
    next_.x = static_cast<float>(x);
    next_.y = static_cast<float>(y);
}

void TestGame::touch_up() {
    finger_.up();
}

void TestGame::key(Key k) {
    next_.keys.push_back(k);
}
void TestGame::back() {
    next_.back = true;
}
void TestGame::text(const std::string& s) {
    next_.text += s;
}
void TestGame::focus_lost() {
    next_.focus_lost = true;
}

void TestGame::step(int n) {
    for (int i = 0; i < n; ++i) {
        InputFrame in = next_;
        finger_.write(in);
        game_->run_frame(in);
        ++frames_;
        // One-frame events are gone; the position and the finger stay.
        finger_.begin_frame();
        next_.back = next_.focus_lost = next_.quit = false;
        next_.keys.clear();
        next_.text.clear();
        // Any frames left in n run on the new game, and frames_ keeps counting across the restart.
        if (game_->world().restart_requested()) make_game();
    }
}

Instance* TestGame::find(const std::string& object) {
    const ObjectType* t = world().registry().type(object);
    return t ? world().find(world().first(*t)) : nullptr;
}

std::size_t TestGame::count(const std::string& object) {
    return world().count(std::string_view(object));
}

}  // namespace zv::test
