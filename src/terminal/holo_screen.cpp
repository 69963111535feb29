#include "terminal/holo_screen.hpp"

#include "core/input_regions.hpp"
#include "core/utilities.hpp"

namespace zv {

void holo_Screen::create() {
    sys_Hologram::create();
    image_index = 0;
    image_speed = 0;
    image_yscale = 0;  // grows from the base in begin_step
    scanLineWidth = 30;
    scanLineSpeed = 5;
    glitchSpeed = 1;
    glitchSize = 5;
    glitchTimeOn = 25;
    glitchTimeOff = 25;
}

void holo_Screen::begin_step() {
    image_yscale = scr_approach(image_yscale, 1, 0.05);
    // Overrides the 25 set in create: the pause between glitch bursts stays between 1 and 2 steps.
    glitchTimeOff = image_yscale + 1;
}

void ProjectedPanel::open(Game& game, GameState state) {
    World& w = game.world();
    const Globals& G = game.g();
    surface_ = w.draw().surface_create(static_cast<int>(G.HoloScreenW), static_cast<int>(G.HoloScreenH));
    const double top = work_area_top(G, state, G.TerminalDrawData.terminaly);
    holo_ = w.create<holo_Screen>(0, 0);
    if (auto* h = w.find<holo_Screen>(holo_)) {
        h->Ax_ = G.ScreenW / 2;
        h->Ay_ = top;
    }
}

void ProjectedPanel::render(Game& game, const std::function<void(Draw&)>& draw_content) {
    World& w = game.world();
    Draw& d = w.draw();
    const Globals& G = game.g();
    const int pw = static_cast<int>(G.HoloScreenW), ph = static_cast<int>(G.HoloScreenH);
    if (!d.surface_exists(surface_)) surface_ = d.surface_create(pw, ph);
    if (!d.surface_set_target(surface_)) return;
    w.renderer().clear(c_black, 1);
    draw_content(d);
    d.surface_reset_target();

    // The old sprite is deleted only after the hologram has the new one, so it never holds a freed
    // image.
    const SpriteIndex old = image_;
    image_ = w.renderer().sprite_from_surface(surface_, 0, 0, pw, ph, false, false, pw / 2, ph);
    if (auto* h = w.find<holo_Screen>(holo_)) h->set_image(image_);
    if (old != kNoAsset) w.renderer().sprite_delete(old);
}

void ProjectedPanel::release(Game& game) {
    World& w = game.world();
    if (surface_ != kNoAsset) w.draw().surface_free(surface_);
    if (image_ != kNoAsset) {
        // The hologram lets go of the image before it is deleted. Resetting the three handles
        // below lets a second release skip both frees.
        if (auto* h = w.find<holo_Screen>(holo_)) h->set_image(kNoAsset);
        w.renderer().sprite_delete(image_);
    }
    w.destroy(holo_);
    surface_ = kNoAsset;
    image_ = kNoAsset;
    holo_ = InstanceId{};
}

}  // namespace zv
