#include "mining/sys_mining.hpp"

#include <stdexcept>
#include <string>

#include "combat/o_hero.hpp"
#include "core/camera.hpp"
#include "core/gamestate.hpp"
#include "devtools/debug_print.hpp"
#include "mining/o_asteroid.hpp"
#include "mining/o_hero_miner.hpp"

namespace zv {
namespace {

constexpr Color kSlotGround{8, 14, 12};
constexpr double kSlotInset = 12;  // inside the frame's corner marks

const SpriteInfo* info(World& w, std::string_view sprite) {
    return w.assets().sprite_info(w.sprite(sprite));
}

}  // namespace

void sys_Mining::create() {
    Globals& G = g();
    World& w = world();
    // Sizes that follow the art; the mask is built once and kept for the game.
    if (const SpriteInfo* s = info(w, "s_asteroid_part")) G.asteroid_block_size = s->width;
    if (const SpriteInfo* s = info(w, "s_powerup_ui")) G.powerup_slot_size = s->height;
    if (G.explosive_powerup_coords.empty()) G.explosive_powerup_coords = make_explosive_powerup_coords();

    asteroid_spawn_number = G.asteroid_spawn_number;
    powerup_max_num = G.powerup_max_num;
    powerup_queue = {Breaker, PowerupNone};
    pu_breaker_reset(G.pu_breaker);
    G.finished_mining_asteroid = false;
    // The icons sit inside the slot buttons: in front of their translucent frames.
    depth = G.L_gui - 1;

    double sx = G.ScreenW / 2, sy = G.ScreenH;
    if (const SpriteInfo* rocket = info(w, "s_rocket")) sy -= 2.0 * rocket->height;
    if (const Instance* hero = w.first_instance<o_Hero>()) {
        sx = hero->x;
        sy = hero->y;
    }
    w.destroy_all<o_Hero>();
    w.create<o_Hero_Miner>(sx, sy);

    const SpriteInfo* slot = info(w, "s_powerup_ui");
    // A place on the screen, wherever the flight camera left the view (a shake, a pan).
    w.create<o_powerup_ui>(w.view_x + (slot ? slot->width : 100), w.view_y + G.ScreenH / 2);
    w.create<o_asteroid>(G.ScreenW / 2, 0);

    w.destroy_all("sys_Camera");
    if (!w.exists<obj_camera>()) w.create<obj_camera>(0, 0);

    G.Iron = 0;
    G.Gem = 0;
    G.finished_mining_asteroid = true;  // the first asteroid comes in the first frame
    const SoundIndex music = w.sound("snd_Music_Mining");
    if (!w.audio().is_playing(music)) w.audio().play(music, true);
}

void sys_Mining::step() {
    Globals& G = g();
    World& w = world();
    // o_Hero_Miner::fly raises this flag. Starting from 3, the rocks lower the count to 2, 1 and
    // 0, and a further finish at 0 ends the run.
    if (G.finished_mining_asteroid) {
        G.finished_mining_asteroid = false;
        // The last asteroid went by without a climb-out: nothing else would end the run.
        if (asteroid_spawn_number <= 0) {
            scr_Gamestate(game(), Reward);
            return;
        }
        if (auto* a = w.first_instance<o_asteroid>()) {
            a->transform_to_new_asteroid();
            // The rebuild leaves the speed alone, so the old rock's boost has to be undone here.
            a->sp = G.asteroid_sp;
            a->sp_to = G.asteroid_boost_sp;
        }
        asteroid_spawn_number -= 1;
    }
    TouchController& c = G.controller;
    const int gesture = c.update(sample_touch());
    if (gesture == CtlButton)
        perform_powerup_ui(c);
    else if (auto* miner = w.first_instance<o_Hero_Miner>())
        miner->update_with_controller(c);
}

TouchSample sys_Mining::sample_touch() {
    const Globals& G = g();
    World& w = world();
    TouchSample s;
    s.pressed = G.k_TOUCH0;
    s.held = G.k_TOUCH0_HOLD;
    s.released = G.k_TOUCH0_RELEASE;
    // The follow camera moves the view; the finger's world point is taken from the live view.
    const double fx = G.Mx + w.view_x, fy = G.My + w.view_y;
    s.finger_x = fx;
    if (const auto* miner = w.first_instance<o_Hero_Miner>()) s.miner_x = miner->x;
    // The controller reads the button only on the touch-down frame. Boxes are half open, with left
    // and top included, so two that share an edge never both claim the finger.
    if (s.pressed) {
        for (InstanceId b : w.all<o_powerup_ui_button>()) {
            const Instance* button = w.find(b);
            const auto box = button ? w.bbox(*button) : std::nullopt;
            if (box && fx >= box->left && fx < box->right && fy >= box->top && fy < box->bottom) {
                s.button_under_finger = b;
                break;
            }
        }
    }
    return s;
}

int sys_Mining::get_random_powerup() {
    return world().random().irange(0, 1) == 0 ? Explosive : Breaker;
}

void sys_Mining::add_powerup() {
    for (int& slot : powerup_queue) {
        if (slot == PowerupNone) {
            slot = get_random_powerup();
            return;
        }
    }
    // Both slots full: this one is lost.
}

void sys_Mining::use_powerup(int slot) {
    if (slot < 0 || slot >= static_cast<int>(powerup_queue.size()))
        throw std::out_of_range("bad value for powerup slot number: " + std::to_string(slot));
    int& kind = powerup_queue[static_cast<std::size_t>(slot)];
    // The kind goes to the miner before the slot is emptied; an empty slot passes -1, which the
    // miner ignores.
    if (auto* miner = world().first_instance<o_Hero_Miner>()) miner->controll_use_powerup(kind);
    kind = PowerupNone;
}

void sys_Mining::perform_powerup_ui(const TouchController& c) {
    const auto* miner = world().first_instance<o_Hero_Miner>();
    const auto* button = world().find<o_powerup_ui_button>(c.ui_button);
    // The miner spends its power-up flags only while drilling, so in other states the slot is left
    // as it is.
    if (miner && button && miner->state == Drilling) use_powerup(button->slot_number);
}

void sys_Mining::draw() {
    draw_powerup_ui();
}

void sys_Mining::draw_powerup_ui() {
    const auto* panel = world().first_instance<o_powerup_ui>();
    if (!panel) return;
    const SpriteIndex icons = world().sprite("s_powerups");
    // The kind doubles as the frame number. Slot 0 sits at the panel and slot 1 one
    // powerup_slot_size higher, matching the buttons placed by o_powerup_ui::end_step.
    for (std::size_t i = 0; i < powerup_queue.size(); ++i) {
        if (powerup_queue[i] == PowerupNone) continue;
        draw_api().sprite_ext(icons, powerup_queue[i], panel->x,
                              panel->y - g().powerup_slot_size * static_cast<double>(i), 2, 2, 0, c_white, 1);
    }
}

void sys_Mining::draw_gui() {
    Globals& G = g();
    scr_debug_show_var(game(), "Iron", G.Iron);
    scr_debug_show_var(game(), "Gem", G.Gem);
    scr_debug_scripts_update(G);
}

void sys_Mining::destroy() {
    restore_flight();
}

void sys_Mining::clean_up() {
    world().audio().stop_sound(world().sound("snd_Music_Mining"));
}

void sys_Mining::restore_flight() {
    Globals& G = g();
    World& w = world();
    // Objects are removed by name, so a new type that lives only during a run has to be added to
    // this list as well as to register_mining.
    for (const char* name : {"o_Hero_Miner", "oDrill", "o_asteroid", "o_asteroid_part", "o_rock_debris", "o_powerup_ui",
                             "o_powerup_ui_button", "obj_camera"})
        w.destroy_all(name);
    if (!w.exists<sys_Camera>()) w.create<sys_Camera>(0, 0);
    // create removed the hero, so a new one is made at the screen's centre; the goto target is set
    // to the same point to keep it from flying off.
    if (!w.exists(G.Hero)) G.Hero = w.create_by_name("o_Hero", G.ScreenW / 2, G.ScreenH / 2);
    G.HeroGotoX = G.ScreenW / 2;
    G.HeroGotoY = G.ScreenH / 2;
    G.herotween = 30;
}

// --- the power-up panel

void o_powerup_ui::create() {
    World& w = world();
    depth = g().L_gui;
    // The offset from the view is fixed here, and end_step adds it to the live view, so the panel
    // keeps its place on the screen when the camera moves.
    offset_x_ = x - w.view_x;
    offset_y_ = y - w.view_y;
    for (int slot = 0; slot < 2; ++slot)
        buttons_[static_cast<std::size_t>(slot)] =
            w.create<o_powerup_ui_button>(x, y, [&](o_powerup_ui_button& b) { b.slot_number = slot; });
    // Puts the buttons in their slots without waiting for the first frame to end.
    end_step();
}

void o_powerup_ui::end_step() {
    World& w = world();
    x = w.view_x + offset_x_;
    y = w.view_y + offset_y_;
    for (InstanceId b : buttons_) {
        if (auto* button = w.find<o_powerup_ui_button>(b)) {
            button->x = x;
            button->y = y - button->slot_number * g().powerup_slot_size;
        }
    }
}

void o_powerup_ui_button::create() {
    sprite_index = world().sprite("s_powerup_ui");
    image_speed = 0;
    image_index = slot_number;
    // Behind the icons, which sys_Mining draws at L_gui - 1.
    depth = g().L_gui + 1;
}

void o_powerup_ui_button::draw() {
    // A dark ground inside the frame: an empty slot must not show the rock's blocks through it.
    if (const SpriteInfo* s = world().assets().sprite_info(sprite_index)) {
        const double l = x - s->xorig, t = y - s->yorig;
        draw_api().rectangle_color(l + kSlotInset, t + kSlotInset, l + s->width - kSlotInset,
                                   t + s->height - kSlotInset, kSlotGround, 1, false);
    }
    draw_self();
}

void register_mining(ObjectRegistry& r) {
    r.add<sys_Mining>();
    r.add<o_Hero_Miner>();
    r.add<oDrill>();
    r.add<o_asteroid>();
    r.add<o_asteroid_part>();
    r.add<o_rock_debris>();
    r.add<o_powerup_ui>();
    r.add<o_powerup_ui_button>();
}

}  // namespace zv
