#include "menus/menu_pause.hpp"

#include <string>

#include "core/gamestate.hpp"
#include "core/widgets.hpp"
#include "persistence/save_settings.hpp"
#include "platform/excerpt.hpp"
#include "platform/log.hpp"

namespace zv {
namespace {

constexpr const char* kLabels[menu_Pause::RowCount] = {"Resume", "Abandon Mission", "Leave Feedback", "Restart Game",
                                                       "Quit Game"};
constexpr const char* kEraseSelected = "! Hold to Erase all Progress and Restart Game !";
constexpr const char* kQuitSelected = "Are you sure you want to quit?";
constexpr const char* kAbandonSelected = "Abandon the mission? Touch again";
constexpr Color kEraseRed{255, 0, 0};
constexpr double kLabelW = menu_Pause::kRowW - 60;
// The game room's backdrop, dimmed, so the rows read as laid over the paused game.
constexpr Color kBackdropDim{70, 72, 96};

}  // namespace

void menu_Pause::create() {
    Selected_ = -1;
    count_ = 0;
    countmax_ = kCountMax;
    World& w = world();
    w.background.sprite = w.sprite(g().Biome == 1 ? "s_bkg_1" : "s_bkg_0");
    w.background.blend = kBackdropDim;
    // The development notes sit below the rows; until the panel exists the name finds nothing.
    devnotes_ = w.create_by_name("sys_Devnotes", 0, 0);
}

void menu_Pause::clean_up() {
    world().destroy(devnotes_);
    world().destroy(settings_);
}

void menu_Pause::draw_gui_end() {
    bool confirmed = false;
    draw_rows(confirmed);
    if (home_icon()) Selected_ = RowResume;
    settings_icon();
    g().k_TOUCH0 = false;  // no later GUI handler acts on the same touch
    act(confirmed);
}

void menu_Pause::draw_rows(bool& confirmed) {
    Globals& G = g();
    World& w = world();
    Draw& d = w.draw();
    const FontIndex large = w.font("fnt_Aero_large"), small = w.font("fnt_Aero_small");
    const double cx = G.ScreenW / 2;
    const bool from_combat = G.prevgamestate == Combat;

    d.set_halign(1);
    d.set_valign(1);
    for (int i = 0; i < RowCount; ++i) {
        // Only a fight can be abandoned: elsewhere the row is not there at all.
        if (i == RowAbandon && !from_combat) continue;
        const double cy = row_y(i);
        const double x1 = cx - kRowW / 2, y1 = cy - kRowH / 2, x2 = cx + kRowW / 2, y2 = cy + kRowH / 2;
        if (G.k_TOUCH0 && G.Mx >= x1 && G.Mx <= x2 && G.My >= y1 && G.My <= y2) {
            if (Selected_ == i) confirmed = true;
            Selected_ = i;
        }

        const bool selected = Selected_ == i;
        const bool erase_row = i == RowErase && selected;
        d.set_font(erase_row || Selected_ == RowQuit ? small : large);
        if (erase_row) {
            d.rectangle_color(x1, y1, x2, y2, kEraseRed, 1, false);
            // The hold's bar grows under the warning, which keeps a dark rim to read over it.
            const double half = kRowW * (static_cast<double>(count_) / kCountMax) / 2;
            if (half > 0) d.rectangle_color(cx - half, y1, cx + half, y2, c_white, 1, false);
        } else {
            d.rectangle_color(x1, y1, x2, y2, c_white, 1, true);
        }

        std::string label = kLabels[i];
        if (selected && i == RowErase) label = kEraseSelected;
        if (selected && i == RowQuit) label = kQuitSelected;
        if (selected && i == RowAbandon) label = kAbandonSelected;
        if (selected && i == RowFeedback) label = kFeedbackUnavailable;  // selected only while there is no page
        // The large face runs wider than a row for the longer labels: shrink those to fit.
        const double width = d.string_width(label);
        const double scale = width > kLabelW ? kLabelW / width : 1;
        if (erase_row) d.text_color(cx + 3, cy + 3, label, scale, scale, 0, c_black, 1);
        d.text_color(cx, cy, label, scale, scale, 0, c_white, 1);
    }
}

bool menu_Pause::home_icon() {
    World& w = world();
    return scr_click_button_edge(game(), g().ARY_menu_x[0], g().ScreenH, 0, -1, 100, w.sprite("s_icon_menu"), 0,
                                 c_white, 0.65, 100);
}

// At the right end of the bottom menu, the home icon's mirror: the page and the notes
// take turns in the terminal.
void menu_Pause::settings_icon() {
    World& w = world();
    if (settings_ && !w.exists(settings_)) {  // the page's Back button closed it
        settings_ = InstanceId::none();
        devnotes_ = w.create_by_name("sys_Devnotes", 0, 0);
    }
    if (!scr_click_button_edge(game(), g().ARY_menu_x.back(), g().ScreenH, 0, -1, 100, w.sprite("s_icon_menu"), 4,
                               c_white, 0.65, 100))
        return;
    if (settings_) {
        w.destroy(settings_);
        settings_ = InstanceId::none();
        devnotes_ = w.create_by_name("sys_Devnotes", 0, 0);
    } else {
        w.destroy(devnotes_);
        devnotes_ = InstanceId::none();
        settings_ = w.create_by_name("menu_Settings", 0, 0);
    }
}

void menu_Pause::act(bool confirmed) {
    Globals& G = g();
    World& w = world();
    switch (Selected_) {
        case RowResume:
            resume();
            break;
        case RowAbandon:
            // Back to the last save: the mission and everything since are dropped, so
            // it asks for a second touch, as Quit does.
            if (confirmed && G.prevgamestate == Combat) {
                w.game_restart();
                Selected_ = -1;
            }
            break;
        case RowFeedback: {
            // Without an address the row stays selected, saying so, until another touch.
            const std::string& url = game().options().feedback_url;
            if (url.empty()) break;
            log::info("pause menu: opening the feedback page " + url);
            if (!game().device().open_url(url)) log::warn("pause menu: the feedback page " + url + " did not open");
            Selected_ = -1;
            break;
        }
        case RowErase:
            if (G.k_TOUCH0_HOLD) {
                if (count_ >= kCountMax) {
                    erase_and_restart();
                    break;
                }
                ++count_;
            } else {
                count_ = 0;
            }
            break;
        case RowQuit:
            if (confirmed) w.game_end();
            break;
        default:
            break;
    }
}

void menu_Pause::resume() {
    scr_resume(game());
    Selected_ = -1;
}

void menu_Pause::erase_and_restart() {
    Storage& storage = game().storage();
    const std::string save(save_settings::kSaveFile);
    Selected_ = -1;
    if (storage.exists(save) && !storage.remove(save)) {
        // Restarting would load the progress the player asked to erase.
        log::error("pause menu: could not erase " + shown(storage.dir() / save) + "; the game goes on");
        count_ = 0;
        return;
    }
    world().game_restart();
}

}  // namespace zv
