// make_sdl_host: SDL start-up and shut-down, the window or the headless surface,
// and turning SDL events into one InputFrame per game frame.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <stdexcept>
#include <thread>

#include "platform/finger_latch.hpp"
#include "platform/host.hpp"
#include "platform/log.hpp"
#include "platform/sdl/handles.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_device.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/web/web.hpp"
#endif

namespace zv {
namespace {

// SDL, SDL_ttf and SDL_image for the host's lifetime.
class Libraries {
public:
    explicit Libraries(Uint32 sdl_flags) {
        if (SDL_Init(sdl_flags) != 0) throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
        // A constructor that throws never gets its destructor run, so SDL has to be shut down by
        // hand here.
        if (TTF_Init() != 0) {
            SDL_Quit();
            throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        }
        // IMG_Init returns the formats it has ready, not an error code, so the PNG bit is tested.
        // Its absence is only logged and start-up goes on.
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
            log::warn(std::string("SDL_image has no PNG support loaded: ") + IMG_GetError());
    }
    ~Libraries() {
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
    }
    Libraries(const Libraries&) = delete;
    Libraries& operator=(const Libraries&) = delete;
};

constexpr int kCanvasW = 1080, kCanvasH = 1920;

// Without a display SDL falls back to a driver that draws nowhere, and the game would run
// unseen and report success. Such a driver is used only when asked for by name.
void refuse_stand_in_video_driver() {
    // The driver is null when SDL's video was not started; the empty name then passes the check
    // below.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name != "offscreen" && name != "dummy") return;
    // Any non-empty value counts as asking; it is not compared with the driver SDL chose.
    if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked && *asked) return;
    throw std::runtime_error("no display found (SDL could only offer its \"" + name +
                             "\" video driver, which shows nothing): run with --headless, or start it where a "
                             "display is (DISPLAY or WAYLAND_DISPLAY)");
}

// Maps an SDL key code to the game's Key, or nothing for keys the game has no name for. The range
// cases add an offset, so F1 to F12, A to Z, D0 to D9 and KP1 to KP9 must each stay consecutive in
// Key: SDLK_F5 is SDLK_F1 + 4 and becomes Key::F1 + 4.
std::optional<Key> key_for(SDL_Keycode k) {
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::D0) + (k - SDLK_0));
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<Key>(static_cast<int>(Key::KP1) + (k - SDLK_KP_1));
    switch (k) {
        // SDL numbers keypad 0 after keypad 9, so it falls outside the KP1 to KP9 range above.
        case SDLK_KP_0:
            return Key::KP0;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_TAB:
            return Key::Tab;
        default:
            return std::nullopt;
    }
}

class SdlHost final : public Host {
public:
    SdlHost(const HostConfig& config, AssetCatalog& assets)
        : libs_(config.headless ? 0u : SDL_INIT_VIDEO | SDL_INIT_EVENTS),
          config_(config),
          start_(std::chrono::steady_clock::now()) {
        device_.page_is_display = !config.headless && !config.scripted;
        if (config.headless) {
            // The game sets the logical size at boot; the window size never becomes a surface
            // here (16384 x 16384 would be a gigabyte).
            renderer_ = std::make_unique<sdl::SdlRenderer>(assets, kCanvasW, kCanvasH, config.draw);
            audio_ = std::make_unique<NullAudioDevice>();
            return;
        }
        refuse_stand_in_video_driver();
        // The finger is handled from touch events; SDL's mouse copies of them would count twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
#ifdef __EMSCRIPTEN__
        // The canvas fills the page; SDL sizes its pixels at the device's pixel density.
        const DisplaySize page = web::page_css_size();
        const WindowPlace place{0, 0, page.w, page.h, false};
        web::watch_page_size([this](DisplaySize css) { SDL_SetWindowSize(window_.get(), css.w, css.h); });
        // The window's points are the canvas's CSS pixels.
        device_.on_text_field = [this](const ScreenBox* box) {
            if (!box) return web::offer_text_field(0, 0, 0, 0);
            float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            renderer_->screen_to_window(static_cast<float>(box->x1), static_cast<float>(box->y1), x1, y1);
            renderer_->screen_to_window(static_cast<float>(box->x2), static_cast<float>(box->y2), x2, y2);
            web::offer_text_field(x1, y1, x2 - x1, y2 - y1);
        };
#else
        const WindowPlace place = window_place();
#endif
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (place.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = sdl::Window(SDL_CreateWindow(config.title.c_str(), place.x, place.y, place.w, place.h, flags));
        if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
        device_.attach(window_.get());
        set_icon(assets);
        sdl::RendererHandle r(SDL_CreateRenderer(
            window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE));
        if (!r) {
            log::info(std::string("no hardware renderer (") + SDL_GetError() + "), drawing in software");
            r = sdl::RendererHandle(
                SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
        }
        if (!r) throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
        renderer_ = std::make_unique<sdl::SdlRenderer>(window_.get(), std::move(r), assets);
        log::debug(std::string("video: ") + SDL_GetCurrentVideoDriver() + ", renderer: " + renderer_->driver_name());
        audio_ = sdl::SdlAudioDevice::open(assets);
#if !defined(__ANDROID__) && !defined(__IPHONEOS__)
        // Typed text for the name entry. On a phone this would keep the on-screen keyboard up, so
        // there it waits for a way for the game to ask for the keyboard.
        SDL_StartTextInput();
#endif
    }

    Renderer& renderer() override {
        return *renderer_;
    }
    AudioDevice& audio() override {
        return *audio_;
    }
    Device& device() override {
        return device_;
    }
    bool headless() const override {
        return config_.headless;
    }

    int display_w() const override {
        return display_size().w;
    }
    int display_h() const override {
        return display_size().h;
    }

    // Counted from construction on the steady clock, so changes to the system time cannot make it
    // jump or run backwards.
    double seconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    void sleep(double s) override {
        if (s > 0) std::this_thread::sleep_for(std::chrono::duration<double>(s));
    }

    std::filesystem::path data_dir() const override {
        return user_data_dir();
    }

#ifdef __EMSCRIPTEN__
    void run(std::function<double()> frame, std::function<void()> finished) override {
        web::run_loop(std::move(frame), std::move(finished), config_.headless);
    }
    void publish_state(std::function<std::string()> state) override {
        web::publish_state(std::move(state));
    }
    void report_done() override {
        web::report_done();
    }
    void keep_saves() override {
        web::flush_saves();
    }
#endif

    InputFrame poll() override;

private:
    // A phone's window fills its display. A desktop window goes where the player left it
    // (when that is still on a screen), else centred at the asked size, scaled to fit.
    WindowPlace window_place() const {
        if (const auto d = device_.fullscreen_display()) return {0, 0, d->w, d->h, false};
        if (const auto& p = config_.place; p && on_a_display(*p)) return *p;
        WindowPlace w{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                      config_.window_w, config_.window_h, config_.place && config_.place->fullscreen};
        SDL_Rect usable{};
        if (config_.fit_window && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 &&
            w.h > usable.h * 9 / 10) {
            w.h = usable.h * 9 / 10;
            w.w = w.h * 9 / 16;
        }
        return w;
    }
    static bool on_a_display(const WindowPlace& p) {
        const SDL_Rect r{p.x, p.y, p.w, p.h};
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect b{}, both{};
            // Its title bar (the top 40 pixels) must be reachable to move it back.
            const SDL_Rect top{r.x, r.y, r.w, std::min(r.h, 40)};
            if (SDL_GetDisplayBounds(i, &b) == 0 && SDL_IntersectRect(&top, &b, &both) && both.w >= 80) return true;
        }
        return false;
    }
    void set_icon(const AssetCatalog& assets) {
        const auto file = (assets.dir / "icon" / "zorvane.png").string();
        const sdl::Surface icon(IMG_Load(file.c_str()));
        if (!icon) return log::warn("no window icon: " + file + ": " + IMG_GetError());
        SDL_SetWindowIcon(window_.get(), icon.get());
    }
    // Minimised or hidden, nothing is drawn; shown again, every surface is made afresh.
    void follow_visibility() {
        const Uint32 f = SDL_GetWindowFlags(window_.get());
        renderer_->set_shown((f & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0);
    }
    DisplaySize display_size() const {
        return screen_display(device_, {config_.window_w, config_.window_h});
    }
    void touch_at(float wx, float wy) {
        renderer_->window_to_screen(wx, wy, x_, y_);
    }
    void toggle_fullscreen() {
        const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        device_.set_fullscreen(!full);
    }

    // Members are destroyed in reverse order: audio, renderer and window go while SDL is still
    // running. Keep the renderer declared after the window it draws to.
    Libraries libs_;  // first in, last out
    HostConfig config_;
    sdl::Window window_;
    std::unique_ptr<sdl::SdlRenderer> renderer_;
    std::unique_ptr<AudioDevice> audio_;
    sdl::SdlDevice device_;
    std::chrono::steady_clock::time_point start_;

    // Last pointer position, kept between frames so that a frame without events repeats it.
    // Headless it stays at 0, 0.
    float x_ = 0, y_ = 0;
    FingerLatch latch_;
    bool finger_down_ = false;
    // Meaningful only while finger_down_ is true.
    SDL_FingerID finger_ = 0;
};

InputFrame SdlHost::poll() {
    InputFrame f;
    if (config_.headless) {
        f.x = x_, f.y = y_;
        return f;
    }
    latch_.begin_frame();
    device_.begin_frame();
    // Hidden or minimised (and so paused, having lost the focus), the game has nothing to
    // show: waiting here for the next event, a tenth of a second at most, keeps its frames
    // few and its cost near nothing.
    if (!renderer_->drawing()) SDL_WaitEventTimeout(nullptr, 100);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                f.quit = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                f.focus_lost = true;
                break;
            case SDL_WINDOWEVENT:
                // A page hidden (another app, the screen off) is a phone's app sent away.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN)
                    f.focus_lost = true;
                follow_visibility();
                break;
            case SDL_RENDER_TARGETS_RESET:
                renderer_->targets_reset();
                break;
            case SDL_RENDER_DEVICE_RESET:
                renderer_->device_reset();
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    touch_at(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                touch_at(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    latch_.down();
                else
                    latch_.up();
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Only the first finger down is the finger; others are ignored until it lifts.
                if (e.type == SDL_FINGERDOWN && !finger_down_) finger_down_ = true, finger_ = e.tfinger.fingerId;
                if (!finger_down_ || e.tfinger.fingerId != finger_) break;
                int ww = 1, wh = 1;
                SDL_GetWindowSize(window_.get(), &ww, &wh);
                touch_at(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
                if (e.type == SDL_FINGERDOWN) latch_.down();
                if (e.type == SDL_FINGERUP) latch_.up(), finger_down_ = false;
                break;
            }
            case SDL_KEYDOWN: {
                if (e.key.repeat) break;
                const SDL_Keycode k = e.key.keysym.sym;
                if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
                    f.back = true;
                } else if ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)) {
                    toggle_fullscreen();
                } else if (const auto key = key_for(k)) {
                    f.keys.push_back(*key);
                }
                break;
            }
            case SDL_TEXTINPUT:
                f.text += e.text.text;
                break;
            default:
                break;
        }
    }
    f.x = x_, f.y = y_;
    latch_.write(f);
    return f;
}

}  // namespace

std::filesystem::path user_data_dir() {
#ifdef __EMSCRIPTEN__
    return "/save";  // the page mounts the browser's storage here before the game starts
#endif
    std::filesystem::path dir;
    if (const sdl::SdlString pref{SDL_GetPrefPath("zorvane", "zorvane")}) {
        dir = pref.get();
    } else {
        // SDL's own rule, with the home folder from the account entry instead of HOME.
        const passwd* pw = getpwuid(getuid());
        if (!pw || !pw->pw_dir || pw->pw_dir[0] != '/') {
            log::error("no data folder: neither HOME nor an account entry names a home folder; nothing is saved");
            return {};
        }
        dir = std::filesystem::path(pw->pw_dir) / ".local" / "share" / "zorvane" / "zorvane";
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

std::unique_ptr<Host> make_sdl_host(const HostConfig& config, AssetCatalog& assets) {
#if defined(__GLIBC__)
    // glibc raises its mmap threshold each time a large block is freed; from then on
    // image-sized buffers (decoded sprites, read-back surfaces) come from the heap and
    // the holes they leave stay with the process. Held fixed, they go back when freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    return std::make_unique<SdlHost>(config, assets);
}

}  // namespace zv
