#pragma once
// A rendered 1000 x 800 panel projected as a hologram above the terminal, and the
// owner-side helper that keeps its off-screen image and hands the hologram each render.
#include <functional>

#include "terminal/sys_hologram.hpp"

namespace zv {

class holo_Screen final : public sys_Hologram {
    ZV_OBJECT(holo_Screen, sys_Hologram)
public:
    void create() override;
    void begin_step() override;  // the reveal from the base, and the short glitch pauses

    // The panel image; the owner keeps it and frees it.
    void set_image(SpriteIndex image) { sprite_index = image; }
};

// What a projected screen (navigation, equipment) owns: the off-screen panel, the
// image made from it and the hologram showing it. A plain member of the screen;
// release() belongs in the screen's clean-up.
class ProjectedPanel {
public:
    // Creates the off-screen panel and the hologram, anchored on the top of the
    // WorkArea of the given state.
    void open(Game& game, GameState state);
    // Clears the panel to opaque black, lets draw_content draw in panel coordinates and
    // hands a new image to the hologram. A lost panel is made again first.
    void render(Game& game, const std::function<void(Draw&)>& draw_content);
    void release(Game& game);

    InstanceId hologram() const { return holo_; }
    SpriteIndex image() const { return image_; }
    SurfaceIndex surface() const { return surface_; }

private:
    SurfaceIndex surface_ = kNoAsset;
    SpriteIndex image_ = kNoAsset;
    InstanceId holo_;
};

}  // namespace zv
