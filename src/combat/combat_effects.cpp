#include "combat/combat_effects.hpp"

#include <cmath>

#include "effects/animation.hpp"

namespace zv {
namespace {
constexpr const char* kDefaultBox = "s_combat_default_box";
constexpr double kDefaultBoxSize = 40;
constexpr Color kWarningYellow{255, 255, 0};
// Clear of the side buttons and counters of the fight HUD.
constexpr double kWarningMargin = 160;
}  // namespace

void combat_explosion(Game& game, const char* sprite, double speed, double x, double y, double xscale, double yscale,
                      const char* sound) {
    World& w = game.world();
    // Drawn from the world's random engine, so each explosion moves the sequence on; adding or
    // removing one changes what follows in a seeded run.
    const double angle = w.random().real(0, 359);
    scr_play_animation(game, w.sprite(sprite), speed, x, y, xscale, yscale, sound ? w.sound(sound) : kNoAsset, angle);
}

void combat_animation(Game& game, const char* sprite, double speed, double x, double y, double xscale, double yscale,
                      double angle) {
    scr_play_animation(game, game.world().sprite(sprite), speed, x, y, xscale, yscale, kNoAsset, angle);
}

void combat_burst(Game& game, int particle_type, double x, double y, int n) {
    // A negative id means the type was never made.
    if (particle_type < 0) return;
    if (ParticleSystem* ps = game.world().particle_system(game.g().ps_ceil))
        ps->burst(particle_type, static_cast<float>(x), static_cast<float>(y), n);
}

void combat_trail(Game& game, int particle_type, const float* xs, const float* ys, int n, float apart) {
    if (particle_type < 0) return;
    if (ParticleSystem* ps = game.world().particle_system(game.g().ps_ceil)) ps->trail(particle_type, xs, ys, n, apart);
}

void combat_smoke(Game& game, double x, double y, double size, Color colour) {
    Globals& g = game.g();
    // Leaves before the lookup, so no type is registered while there is nowhere to show it.
    if (!game.world().particle_system(g.ps_ceil)) return;
    int type = -1;
    for (const auto& s : g.smoke_types)
        if (s.size == size && s.colour == colour) type = s.type;
    if (type < 0) {
        // A grey-white puff that swells and fades, drifting up a little.
        ParticleType t;
        t.shape = game.world().sprite("s_pt_sphere");
        // A size of 0.8 gives sz 1.0, so set_size gets the range 0.8 to 1.0.
        const auto sz = static_cast<float>(0.2 + size);
        t.set_size(sz * 0.8F, sz, 0.01F, 0)
            .set_color1(colour)
            .set_alpha2(0.6F, 0)
            .set_life(20, 30)
            .set_speed(0.5F, 1, 0, 0)
            .set_direction(80, 100, 0, 0);
        type = game.world().particle_type_create(t);
        g.smoke_types.push_back({colour, size, type});
    }
    combat_burst(game, type, x, y, 1);
}

// Only fills in a description; the caller has to register it with particle_type_create before it
// can be burst.
ParticleType bullet_trail_type(SpriteIndex shape, float gravity) {
    ParticleType t;
    t.shape = shape;
    t.set_size(0.1F, 0.25F, 0, 0)
        .set_scale(2, 2)
        .set_color3(Color{0, 255, 128}, Color{255, 255, 128}, c_black)
        .set_alpha3(0.72F, 0.63F, 0.02F)
        .set_speed(3, 6, -0.5F, 3)
        .set_direction(0, 359, -1, 0)
        .set_gravity(gravity, 270)
        .set_orientation(0, 0, 0, 0, true)
        .set_blend(true)
        .set_life(33, 44);
    return t;
}

int combat_bullet_trail(Game& game) {
    Globals& g = game.g();
    if (g.pt_bullet_trail < 0) {
        // Drawn as one strip: the sparks' colours along the flare's bright core, widening a
        // little as the sparks spread, dimmer for being solid where they were scattered.
        ParticleType t = bullet_trail_type(game.world().sprite("s_pt_flare"));
        t.set_size(0.2F, 0.2F, 0.01F, 0).set_alpha3(0.4F, 0.3F, 0.01F);
        g.pt_bullet_trail = game.world().particle_type_create(t);
    }
    return g.pt_bullet_trail;
}

void combat_warning(Game& game, const char* text) {
    const Globals& G = game.g();
    Draw& d = game.world().draw();
    d.set_font(game.world().font("fnt_Aero_large"));
    d.set_halign(1);
    d.set_valign(1);
    // Shrunk to the screen's width, so both marks of a long warning show.
    const double scale = d.fit_scale(text, 1, G.ScreenW - 2 * kWarningMargin);
    d.text_color(G.ScreenW / 2, G.ScreenH / 2, text, scale, scale, 0, kWarningYellow, 0.5);
    d.set_halign(0);
    d.set_valign(0);
}

void fit_default_box(Instance& i) {
    AssetCatalog& a = i.world().assets();
    // A mask, when set, decides the shape ahead of the sprite. If that one is known to the
    // catalog, the instance is left alone.
    const SpriteIndex shape = i.mask_index != kNoAsset ? i.mask_index : i.sprite_index;
    if (a.sprite_info(shape)) return;
    SpriteIndex box = a.sprite(kDefaultBox);
    // The box is added to the catalog only when the lookup by name finds none.
    if (box == kNoAsset) {
        SpriteInfo s;
        s.name = kDefaultBox;
        s.width = s.height = static_cast<int>(kDefaultBoxSize);
        // The origin is the middle, 20 of 40, so the box reaches 20 pixels to each side of the
        // instance.
        s.xorig = s.yorig = static_cast<float>(kDefaultBoxSize / 2);
        s.bbox = {0, 0, static_cast<float>(kDefaultBoxSize), static_cast<float>(kDefaultBoxSize)};
        box = a.add_sprite(s);
    }
    // Only the mask changes; sprite_index keeps its value.
    i.mask_index = box;
}

std::vector<InstanceId> instances_named(World& w, std::string_view name) {
    const ObjectType* t = w.registry().type(name);
    return t ? w.all(*t) : std::vector<InstanceId>{};
}

}  // namespace zv
