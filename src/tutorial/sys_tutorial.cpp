#include "tutorial/sys_tutorial.hpp"

#include <algorithm>

#include "core/gamestate.hpp"
#include "core/input_regions.hpp"
#include "core/utilities.hpp"
#include "core/widgets.hpp"
#include "equipment/economy.hpp"
#include "tutorial/tutorial_next.hpp"

namespace zv {
namespace {

InstanceId ring_on_hero(Game& game, bool closes_dialog = false) {
    World& w = game.world();
    Instance* hero = w.find(game.g().Hero);
    const InstanceId ring = w.create<o_GUI_target_out>(hero ? hero->x : 0, hero ? hero->y : 0);
    if (auto* r = w.find<o_GUI_target_out>(ring)) {
        r->target_ = game.g().Hero;
        r->closes_dialog_ = closes_dialog;
    }
    return ring;
}

void step_dialog(World& w) {
    w.create<o_dialog_Tutorial>(0, 0, [](o_dialog_Tutorial& d) { d.step_ = true; });
}

}  // namespace

const std::string& contact_warning_text() {
    // Short enough to be typed out in full before the contact's 9-second voice ends.
    static const std::string text =
        "Unregistered vessel, you have entered the Zorvane frontier without clearance. Syndicate raiders hunt "
        "these lanes and fire on anything flying alone. Take the controls, pilot, and stay alive out here.";
    return text;
}

TutorialLine contact_line() {
    return {"Contact", {contact_warning_text()}};
}

TutorialLine tutorial_step_line(int milestone) {
    switch (milestone) {
        case 0:
            return {"Viz", {"Touch and hold below the ship to fly it there."}, /*until_done=*/true};
        case 1:
            return {"Viz",
                    {"Hostile detected. Weapons are hot and ready to fire.",
                     "They fire while your finger steers. Touch and hold to fly into the fight."}};
        case 3:
            return {"Viz", {"Bounty Nearby! ", "Open the star map below and warp to a marked bounty."}};
        case 4:
            return {"Viz", {"Release Missiles ! ", "Lift your finger to launch them, then touch again to steer."}};
        default:
            return {};
    }
}

void sys_Tutorial::create() {
    // Play can be started twice in one run (a developer start): one controller steps.
    for (InstanceId other : world().all<sys_Tutorial>())
        if (other != id()) {
            // The newcomer gives way to the controller already there, and returning before the
            // timer is set keeps it from running a step.
            world().destroy(id());
            return;
        }
    // A game loaded past the start waits for the next advance.
    if (g().Milestone < 1) set_timer(0, 1);
}

void sys_Tutorial::alarm(int timer) {
    if (timer != 0) return;
    Game& gm = game();
    Globals& G = g();
    World& w = world();
    if (G.Gamestate == Reward || w.exists<o_Dialog_speaker>()) {
        set_timer(0, 1);  // the step waits until the reward screen has been left and the message read
        return;
    }
    switch (G.Milestone) {
        case 0:
            ring_on_hero(gm, /*closes_dialog=*/true);
            step_dialog(w);
            break;
        case 1:
            scr_Equip(G, 0, 0, gm.hooks());
            ring_on_hero(gm);
            step_dialog(w);
            break;
        case 2:
            G.Overworld_Selected = 0;
            scr_Gamestate(gm, Combat);
            break;
        case 3: {
            scr_Gamestate(gm, Idle);
            scr_GUI_target(gm, G.ARY_menu_x[1], G.ScreenH - 100, o_GUI_target::kAnyState, Navigation);
            step_dialog(w);
            break;
        }
        case 4:
            step_dialog(w);
            scr_Equip(G, 1, 0, gm.hooks());
            ring_on_hero(gm);
            break;
        default:
            break;
    }
}

void sys_Tutorial::draw_gui() {
    const Globals& G = g();
    if (G.Milestone != 2 || G.Gamestate != Combat || G.shipcontrol) return;
    World& w = world();
    scr_draw_set_text(game(), 1, 1, w.font("fnt_Aero_small"), G.GuiColor[0], 1);
    Draw& d = draw_api();
    const double width = d.string_width(kFireWhileSteering);
    // Between the enemies and the ship, clear of the bars at the left edge.
    const double scale = std::min(0.8, (G.ScreenW - 160) / std::max(1.0, width));
    d.text_transformed(G.ScreenW / 2, G.ScreenH * 0.45, kFireWhileSteering, scale, scale, 0);
    d.set_halign(0);
    d.set_valign(0);
}

void o_dialog_Tutorial::create() {
    World& w = world();
    const SoundIndex call = w.sound("snd_dialog_call");
    if (!w.audio().is_playing(call)) w.audio().play(call, false);
    dialog.clear();
    dialog_line = 0;
    const TutorialLine line = step_ ? tutorial_step_line(g().Milestone) : contact_line();
    if (line.speaker.empty() || line.lines.empty()) {
        w.destroy(id());
        return;
    }
    until_done_ = line.until_done;
    int first = -1;
    for (std::size_t i = 0; i < line.lines.size(); ++i) {
        const int at =
            scr_add_dialog(*this, line.speaker, line.lines[i], c_white, i + 1 < line.lines.size() ? 1 : 0, 0);
        if (first < 0) first = at;
    }
    scr_start_dialog(*this, first);
    if (auto* box = w.first_instance<o_Dialog_speaker>(); box && step_) box->portrait_ = true;
}

void o_dialog_Tutorial::step() {
    if (!step_ || until_done_) return;  // the opening scene's message ends with its voice
    auto* box = world().first_instance<o_Dialog_speaker>();
    if (!box || box->fetch || box->dialog_output.size() < box->dialog_text.size()) {
        read_ = 0;
        return;
    }
    if (++read_ >= kReadFrames) {
        read_ = 0;
        box->advance_ = true;
    }
}

void o_GUI_target_out::step() {
    World& w = world();
    Globals& G = g();
    if (target_ && !w.exists(target_)) {
        w.destroy(id());  // not taken by the player: no advance
        return;
    }
    radius_ += 0.35 * G.Sinewave0;
    angoffset_ += rotspeed_;
    if (const Instance* t = w.find(target_)) {
        x = t->x;
        y = t->y;
    }
    // Taken by a touch that steers while the ring is shown: a finger still down from
    // the last step has not answered this one.
    if (G.shipcontrol && G.k_TOUCH0) {
        killed_ = true;
        w.destroy(id());
    }
}

void o_GUI_target_out::destroy() {
    if (!killed_) return;
    if (closes_dialog_) world().destroy_all<o_dialogPar>();
    if (g().Milestone < 4) scr_tutorial_next(game(), waitafter_);
}

void o_GUI_target_out::draw_gui() {
    Globals& G = g();
    World& w = world();
    const Instance* t = w.find(target_);
    // The target moves in world coordinates while this pass draws on the GUI, so the position is
    // converted first.
    const auto [gx, gy] = scr_pos_to_gui(G, t ? t->x : x, t ? t->y : y);
    const SpriteIndex tri = w.sprite("s_triangle");
    for (int i = 0; i < points_; ++i) {
        // Triangles stand 60 degrees apart, and the growing angoffset_ turns them all together.
        const double dir = i * 60 + angoffset_;
        const double px = gx + lengthdir_x(radius_, dir);
        const double py = gy + lengthdir_y(radius_, dir);
        draw_api().sprite_ext(tri, 0, px, py, 1, 1, dir, G.GuiColor[0], G.guialpha[0]);
    }
}

void o_GUI_target::create() {
    sprite_index = world().sprite("s_GUI_target");
    image_speed = 0;
    depth = -3;  // with the interface
}

void o_GUI_target::step() {
    Globals& G = g();
    if (G.Gamestate == destroystate_) {
        world().destroy(id());
        return;
    }
    // Pulses around normal size: a Sinewave0 of 0.3 gives a scale of 1.1.
    image_xscale = image_yscale = 1 + G.Sinewave0 / 3;
}

void o_GUI_target::draw_gui() {
    Globals& G = g();
    if (G.Gamestate == Pause) return;
    if (currentstate_ && G.Gamestate != *currentstate_) return;
    Draw& d = draw_api();
    d.sprite_ext(sprite_index, 0, X_, Y_, image_xscale, image_yscale, 0, G.GuiColor[0], 1);
    d.sprite_ext(sprite_index, 1, X_, Y_, image_xscale, image_yscale, G.Rotation, G.GuiColor[0], 1);
    count_ -= kArrowSpeed;
    if (count_ < kArrowNear) count_ = kArrowFar;
    const SpriteIndex arrow = world().sprite("s_gui_target_arrow");
    for (int i = 0; i < 6; ++i) {
        const double dir = i * 60.0;
        const double px = X_ + lengthdir_x(count_, dir);
        const double py = Y_ + lengthdir_y(count_, dir);
        d.sprite_ext(arrow, 0, px, py, 1, 1, dir - 180, c_white, 0.85);
    }
}

InstanceId scr_GUI_target(Game& game, double x, double y, std::optional<GameState> current_state,
                          std::optional<GameState> end_state) {
    World& w = game.world();
    const InstanceId id = w.create<o_GUI_target>(x, y);
    if (auto* t = w.find<o_GUI_target>(id)) {
        t->X_ = x;
        t->Y_ = y;
        t->currentstate_ = current_state;
        t->destroystate_ = end_state;
    }
    return id;
}

void register_tutorial(ObjectRegistry& r) {
    r.add_family<o_dialogPar>();
    r.add<o_Dialog_speaker>();
    r.add<o_dialog_Tutorial>();
    r.add<sys_Tutorial>();
    r.add<o_GUI_target_out>();
    r.add<o_GUI_target>();
}

}  // namespace zv
