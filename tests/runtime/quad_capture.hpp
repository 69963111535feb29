/*
 * Records one kind of output and ignores the rest: quads() appends its sprite, its blend and a
 * copy of its quads to a list. The other drawing calls do nothing, and the queries give fixed
 * answers, such as a 1080 x 1920 screen, no surfaces and no screen image. A test passes the object
 * to a draw and then reads the calls one by one or joined together.
 */
#pragma once
// A renderer that keeps every quads() call whole, with its blend: the particle and
// tile-map tests check corners, colours and blends, which the recording renderer
// only counts.
#include <optional>
#include <vector>

#include "platform/renderer.hpp"

namespace zv::test {

class QuadCapture final : public Renderer {
public:
    struct Call {
        SpriteIndex sprite;
        Blend blend;
        std::vector<Quad> quads;
    };
    // Grows with every quads() call, and nothing here empties it, not even clear(). Use a new
    // capture for each draw that is to be checked.
    std::vector<Call> calls;

    // Keeps the order of the calls and of the quads within them, but drops sprite and blend.
    std::vector<Quad> all() const {
        std::vector<Quad> out;
        for (const Call& c : calls) out.insert(out.end(), c.quads.begin(), c.quads.end());
        return out;
    }

    void quads(SpriteIndex s, const Quad* q, std::size_t n, Blend blend) override {
        // The quads are copied out of the caller's array, so they can still be read after that
        // array is changed or gone.
        calls.push_back({s, blend, std::vector<Quad>(q, q + n)});
    }
    void set_screen_size(int, int) override {}
    int screen_w() const override { return 1080; }
    int screen_h() const override { return 1920; }
    void begin_frame() override {}
    void end_frame() override {}
    void set_offset(float, float) override {}
    void clear(Color, float) override {}
    void sprite(const SpriteDraw&) override {}
    void sprite_part(SpriteIndex, int, float, float, float, float, float, float, float, float, Color, float) override {}
    void sprite_pos(SpriteIndex, int, const float*, const float*, float) override {}
    void line(float, float, float, float, float, Color, float) override {}
    void rectangle(float, float, float, float, Color, float, bool) override {}
    void circle(float, float, float, int, Color, float, bool) override {}
    void triangle(float, float, float, float, float, float, Color, Color, Color, float, bool) override {}
    void text(const TextDraw&) override {}
    float text_width(FontIndex, std::string_view) override { return 0; }
    float text_height(FontIndex, std::string_view) override { return 0; }
    SurfaceIndex surface_create(int, int) override { return kNoAsset; }
    bool surface_exists(SurfaceIndex) const override { return false; }
    void surface_free(SurfaceIndex) override {}
    bool surface_set_target(SurfaceIndex) override { return false; }
    void surface_draw(SurfaceIndex, float, float, float, float, Color, float) override {}
    SpriteIndex sprite_from_surface(SurfaceIndex, int, int, int, int, bool, bool, int, int) override {
        return kNoAsset;
    }
    void sprite_delete(SpriteIndex) override {}
    std::optional<RgbaImage> read_screen() override { return std::nullopt; }
};

}  // namespace zv::test
