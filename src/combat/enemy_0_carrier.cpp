/*
 * A large enemy run by countdown timers. The alarm handler picks new positions, lays mines,
 * launches divers and switches the barrage on and off, while step reads those results to move,
 * fire shell pairs and die. The GUI pass draws the health bar and, shortly before a barrage, a
 * warning taken from the same barrage timer. The two carriers share all of this and differ in
 * sprite, bar and what happens on death.
 */
#include "combat/enemy_0_carrier.hpp"

#include <algorithm>

#include "combat/combat_effects.hpp"
#include "combat/enemy_0_fighter.hpp"
#include "combat/enemy_projectiles.hpp"
#include "combat/obj_mine.hpp"
#include "core/camera.hpp"
#include "core/utilities.hpp"
#include "core/widgets.hpp"

namespace zv {
namespace {
constexpr Color kGreen{0, 255, 0};
constexpr Color kYellow{255, 255, 0};
}  // namespace

void Carrier0::create() {
    o_enemyPar::create();
    MaxHp_ = Hp_ = max_hp();
    image_speed = 0;
    speed = 0;
    sprite_index = world().sprite("s_enemy_0_3");
    // The first place it heads for, until the shift timer runs out and picks another.
    shiftX_ = 668;
    shiftY_ = 100;
    set_timer(kShiftTimer, 120);
    set_timer(kMineTimer, kFirstMines);
    set_timer(kBarrageTimer, kFirstBarrage);
    set_timer(kChargeSoundTimer, kFirstCharge);
    set_timer(kDiverTimer, kFirstDiver);
    barrage_ = false;
    shots_ = 0;
    warn_width_ = kWarningWidth;
}

bool Carrier0::warning() const {
    // True for the last kWarningFrames of the countdown. The lower bound of 1 keeps a timer that
    // is not running from counting as a warning.
    const int left = timer(kBarrageTimer);
    return left >= 1 && left <= kWarningFrames;
}

// Cases that repeat set their own timer again. The barrage end and the charge sound do not: the
// barrage case sets both.
void Carrier0::alarm(int timer) {
    Random& r = world().random();
    switch (timer) {
        case kShiftTimer: {
            // The 150 pixel margins need a screen at least 300 wide, or the range turns upside
            // down.
            const auto sx = r.irange(150, static_cast<std::int64_t>(g().ScreenW) - 150);
            const auto sy = r.irange(25, 200);
            shiftX_ = static_cast<double>(sx);
            shiftY_ = static_cast<double>(sy);
            set_timer(kShiftTimer, static_cast<double>(r.irange(60, 135)));
            break;
        }
        case kMineTimer:
            // Mines due during a barrage are skipped, not postponed: the timer below starts a
            // fresh wait of 240 to 600 frames either way.
            if (!barrage_) lay_mines();
            set_timer(kMineTimer, static_cast<double>(r.irange(240, 600)));
            break;
        case kBarrageTimer:
            barrage_ = true;
            set_timer(kBarrageEndTimer, kBarrageFrames);
            set_timer(kBarrageTimer, kBarrageEvery);
            // Counted from the same moment as the next barrage, so the sound comes kChargeLead
            // frames ahead of it.
            set_timer(kChargeSoundTimer, kBarrageEvery - kChargeLead);
            break;
        case kBarrageEndTimer:
            barrage_ = false;
            break;
        case kChargeSoundTimer:
            world().audio().play(world().sound("snd_bosscharge"), false);
            break;
        case kDiverTimer:
            set_timer(kDiverTimer, static_cast<double>(r.irange(60, 120)));
            // Asks the barrage end timer, so no diver starts while it is still counting; the next
            // try is 60 to 120 frames away. The parameter hides the method timer(), hence this->.
            if (this->timer(kBarrageEndTimer) <= 0) launch_diver();
            break;
        default:
            break;
    }
}

void Carrier0::lay_mines() {
    World& w = world();
    // The cast drops the fraction, so a draw of 4.9 lays 4 mines and 6.2 lays 6.
    const auto n = static_cast<int>(w.random().real(4, 7));
    for (int i = 0; i < n; ++i) w.create<obj_mine>(x, y);
    w.audio().play(w.sound("snd_synth_01"), false);
}

void Carrier0::launch_diver() {
    World& w = world();
    const double dx = w.random().real(200, g().ScreenW - 200);
    // Not in the wave list: divers never hold up a wave.
    if (auto* diver = w.find<o_enemy_0_0>(w.create<o_enemy_0_0>(dx, -300))) diver->dive_now();
}

void Carrier0::step() {
    // Checked first, so a carrier shot down mid-barrage fires no last pair.
    if (Hp_ <= 0) {
        on_killed();
        world().destroy(id());
        // Leaves at once, so a destroyed carrier neither moves nor counts a shot in this step.
        return;
    }
    // The 15 pixel margin lets it come to rest instead of stepping back and forth over the point.
    if (point_distance(x, y, shiftX_, shiftY_) > 15) {
        speed = kMoveSpeed;
        direction = point_direction(x, y, shiftX_, shiftY_);
    } else {
        speed = 0;
    }
    // shots_ counts steps since the last pair, also outside a barrage, so once enough have passed
    // the first barrage step fires at once. If kShellPairEvery were 10, ten steps would count up
    // and the eleventh would fire.
    if (barrage_ && shots_ >= kShellPairEvery)
        fire_shells();
    else
        ++shots_;
}

void Carrier0::fire_shells() {
    World& w = world();
    w.create<obj_Ebullet_04>(x - kShellOffset, y);
    w.create<obj_Ebullet_04>(x + kShellOffset, y);
    scr_screenshake(game(), 0.8, 0.005);
    w.audio().play(w.sound("snd_shot_06"), false);
    shots_ = 0;
}

void Carrier0::draw() {
    draw_api().sprite(world().sprite("s_enemy_0_3"), 0, x, y);
    o_enemyPar::draw();
}

void Carrier0::draw_gui() {
    draw_bar();
    if (warning())
        draw_warning();
    else
        warn_width_ = kWarningWidth;
}

void Carrier0::draw_warning() {
    const Globals& G = g();
    Draw& d = draw_api();
    combat_warning(game(), "! WARNING : CHARGING !");
    d.set_color(kYellow);
    d.set_alpha(0.5f);
    // Two lines run from the carrier's height to the bottom of the screen, one on each side, and
    // get one unit thinner with each draw down to kWarningWidthMin.
    d.line_width(x - kWarningOffset, y, x - kWarningOffset, G.ScreenH, warn_width_);
    d.line_width(x + kWarningOffset, y, x + kWarningOffset, G.ScreenH, warn_width_);
    // Colour and alpha belong to the shared Draw state and would tint whatever is drawn next.
    d.set_alpha(1);
    d.set_color(c_white);
    warn_width_ = std::max(kWarningWidthMin, warn_width_ - 1);
}

void o_enemy_0_3::draw_bar() {
    StatusLabel label;
    label.sprite = world().sprite("s_gui_boss");
    scr_draw_status_bar(game(), Hp_, MaxHp_, 0, 1, kGreen, label);
}

void o_enemy_0_4::create() {
    // The base create sets the other sprite, so it has to run before the line below.
    Carrier0::create();
    sprite_index = world().sprite("s_enemy_0_4");
}

void o_enemy_0_4::draw_bar() {
    Draw& d = draw_api();
    // Clamped because Hp_ can be below zero until the next step, and guarded against dividing by a
    // MaxHp_ of 0. The green part grows from the top: at a level of 0.25 it covers the upper
    // quarter.
    const double level = MaxHp_ > 0 ? std::clamp(Hp_ / MaxHp_, 0.0, 1.0) : 0.0;
    d.rectangle_color(kBarX1, kBarY1, kBarX2, kBarY2, c_black, kBarAlpha, false);
    if (level > 0)
        d.rectangle_color(kBarX1, kBarY1, kBarX2, kBarY1 + (kBarY2 - kBarY1) * level, kGreen, kBarAlpha, false);
    d.rectangle_color(kBarX1, kBarY1, kBarX2, kBarY2, c_black, kBarAlpha, true);
}

// Called by step just before the carrier is destroyed; it cuts off the sound that lay_mines
// starts, if it is still playing.
void o_enemy_0_4::on_killed() {
    Audio& a = world().audio();
    const SoundIndex synth = world().sound("snd_synth_01");
    if (synth != kNoAsset && a.is_playing(synth)) a.stop_sound(synth);
}

}  // namespace zv
