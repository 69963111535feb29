#include "rewards/sys_reward.hpp"

#include <algorithm>
#include <string>

#include "core/gamestate.hpp"
#include "core/input_regions.hpp"
#include "core/widgets.hpp"
#include "platform/log.hpp"
#include "rewards/o_gotcoin.hpp"
#include "rewards/o_reward_video.hpp"
#include "starmap/overworld.hpp"
#include "terminal/terminal_screen.hpp"

namespace zv {
namespace {

// A missing record is logged and pays 0, so the screen still opens and can be left through
// "Continue".
int bounty_coin(const Globals& G) {
    const int at = G.Overworld_Selected;
    const Bounty* b = overworld_entry(G.LIST_Overworld, at);
    if (!b) {
        log::warn("reward screen: no bounty record at Overworld_Selected " + std::to_string(at) + "; paying 0");
        return 0;
    }
    return b->coin;
}

// The box is given by its centre, as the buttons are drawn, and its edges count as inside.
bool inside(double px, double py, double cx, double cy, double w, double h) {
    return px >= cx - w / 2 && px <= cx + w / 2 && py >= cy - h / 2 && py <= cy + h / 2;
}

}  // namespace

void scr_adreward(Game& game) {
    auto* r = game.world().first_instance<sys_Reward>();
    if (!r) return;
    World& w = game.world();
    // Multiplies the amount already shown and paid. With a bounty of 100 and a multiplier of 2,
    // 100 was paid on entry and 200 follows, 300 in all.
    r->CoinGain_ *= game.g().RewardMultiplier;
    r->Video_ = true;
    w.audio().play(w.sound("snd_reward"), false);
    r->locked_ = false;
    r->set_timer(1, 2);
}

void sys_Reward::create() {
    World& w = world();
    w.audio().play(w.sound("snd_reward"), false);
    locked_ = true;
    set_timer(0, 1);
    // Must be set before scr_coin, which pays exactly this amount; the panel and the later video
    // payment read the same field.
    CoinGain_ = bounty_coin(g());
    scr_coin(game(), CoinGain_);
    Video_ = false;
    x2_Reward_ = false;
}

void sys_Reward::alarm(int timer) {
    // Timer 0 is started on entry and timer 1 by scr_adreward; both only release the lock.
    if (timer == 0 || timer == 1) locked_ = false;
}

void sys_Reward::clean_up() {
    // A video still playing when the screen closes is never credited.
    world().destroy(video_);
    terminal_.release(game());
}

double sys_Reward::panel_x() const {
    return g().ScreenW / 2 - g().HoloScreenW / 2;
}

double sys_Reward::panel_y() const {
    // The panel's bottom edge rests on the terminal's top edge.
    return g().TerminalDrawData.terminaly - g().HoloScreenH;
}

bool sys_Reward::video_button_shown() const {
    // Goes away once a video has been credited, so one screen multiplies its reward through this
    // button only once.
    return !Video_ && g().Connected;
}

double sys_Reward::video_icon_x(double bx) const {
    // At the button's right end: any nearer the middle it covers the label's last letters.
    const AssetCatalog& a = world().assets();
    const SpriteInfo* button = a.sprite_info(world().sprite("s_gui_button_0"));
    const SpriteInfo* icon = a.sprite_info(world().sprite("s_gui_videoplay"));
    const double half_button = button ? button->width / 2.0 : kButtonW / 2;
    const double half_icon = icon ? icon->width / 2.0 : 0;
    // With a 350 wide button and a 60 wide icon the offset is 175 - 30 - 22 = 123. A 250 wide icon
    // would give 28, so the floor of 50 applies.
    return bx + std::max(50.0, half_button - half_icon - kVideoIconMargin);
}

void sys_Reward::start_video() {
    // One video at a time. After an early close the old id no longer exists, so the button can
    // start another.
    if (!world().exists(video_)) video_ = world().create<o_reward_video>(0, 0);
}

void sys_Reward::draw_gui_end() {
    Globals& G = g();
    Game& gm = game();
    if (gm.device().network_connected()) G.Connected = true;
    if (locked_) return;
    if (G.k_TOUCH0) scr_Regionstate(G);

    int action = scr_Reward_to_Surface(G.GuiColor[0], 1);
    if (Video_ && !x2_Reward_) {
        scr_coin(gm, CoinGain_);
        x2_Reward_ = true;
    }
    // The video covers the screen while it plays: nothing under it takes a touch.
    if (world().exists(video_)) action = ActionNone;
    if (action != ActionNone) G.k_TOUCH0 = false;
    if (action == ActionVideo) start_video();
    if (action == ActionContinue) {
        scr_Gamestate(gm, Idle);
        return;
    }

    terminal_.draw(game(), 0, nullptr, nullptr);
}

int sys_Reward::scr_Reward_to_Surface(Color /*colour*/, double /*opacity*/) {
    Globals& G = g();
    World& w = world();
    Draw& d = draw_api();
    const Color panel = G.GuiColor[0];
    const double px = panel_x(), py = panel_y();
    const bool video_shown = video_button_shown();
    int action = ActionNone;

    // A button image, or its outline until the art exists.
    auto button = [&](double bx0, double by0, double alpha) {
        const SpriteIndex s = w.sprite("s_gui_button_0");
        if (s != kNoAsset)
            d.sprite_ext(s, 0, bx0, by0, 1, 1, 0, c_white, alpha);
        else
            d.rectangle_color(bx0 - kButtonW / 2, by0 - kButtonH / 2, bx0 + kButtonW / 2, by0 + kButtonH / 2, panel,
                              alpha, true);
    };

    const auto content = [&] {
        const SpriteIndex contact = w.sprite("s_contact");
        const SpriteInfo* ci = w.assets().sprite_info(contact);
        const double cw = ci ? ci->width : 0;
        d.sprite_ext(contact, 0, px + 1000 - cw / 2, py + 800, 1, 1, 0, c_white, 1);

        d.set_font(w.font("fnt_atomic"));
        d.set_halign(1);
        d.set_valign(1);
        d.set_color(panel);
        d.set_alpha(1);
        // One line centred on its row: the blank lines after it would lift it over the panel's edge.
        d.text_ext_transformed(px + 1000.0 / 3, py + 100, "VANQUISHED!", 75, 960, 1, 1, 0);

        const SpriteIndex coin = w.sprite("s_gui_coin_large");
        if (coin != kNoAsset)
            d.sprite_ext(coin, 0, px + 220, py + 325, 1, 1, 0, c_white, 1);
        else
            d.sprite_ext(w.sprite("s_gui_coin"), 0, px + 170, py + 325, 2, 2, 0, c_white, 1);
        const std::string amount = std::to_string(CoinGain_);
        d.text_color(px + 375, py + 330, amount, 1.25, 1.25, 0, c_black, 0.9);
        d.text_color(px + 370, py + 325, amount, 1.25, 1.25, 0, panel, 1);

        const double bx = px + kButtonX, by = py + kButtonY;
        const bool touch = G.k_TOUCH0;
        // The art answers where it is drawn; the outline drawn in its place, on its own box.
        const SpriteIndex art = w.sprite("s_gui_button_0");
        const auto pressed = [&](double row_y) {
            return touch && (art != kNoAsset ? on_picture(w, art, G.Mx, G.My, bx, row_y)
                                             : inside(G.Mx, G.My, bx, row_y, kButtonW, kButtonH));
        };
        if (video_shown) {
            button(bx, by, 1);
            d.sprite_ext(w.sprite("s_gui_videoplay"), 0, video_icon_x(bx), by, 1, 1, 0, c_white, 1);
            d.text_color(bx, by, "WATCH  x" + std::to_string(G.RewardMultiplier), 0.7, 0.7, 0, panel, 1);
            if (pressed(by)) action = ActionVideo;
        }
        const double cy = by + kContinueDrop;
        button(bx, cy, video_shown ? 0.5 : 1);
        d.text_color(bx, cy, "Continue", 0.6, 0.6, 0, panel, 1);
        if (pressed(cy)) action = ActionContinue;
        d.set_halign(0);
        d.set_valign(0);
        d.set_color(c_white);
    };
    scr_draw_holo_panel(game(), px, py, content, w.sprite("s_holoback1"));
    return action;
}

}  // namespace zv
