/*
 * Builds a small world for tests and records what happens in it. The fixture makes the catalogue,
 * a recording renderer over it and a world that uses both, then registers the test object types.
 * Tests create objects through make(), run frames with frame(), and check the journal, the
 * counters or the renderer. Handlers write to the journal as they run, so the order of events can
 * be compared line by line.
 */
#pragma once
// A bare world with a hand-made catalogue: two sprites with known boxes, one of
// them with a per-pixel mask, so runtime rules can be checked without game code.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/recording_renderer.hpp"
#include "runtime/world.hpp"

namespace zv::test {

inline AssetCatalog make_runtime_catalog() {
    AssetCatalog c;
    SpriteInfo box;  // 20 x 20, origin centred, solid box
    box.name = "s_box";
    box.frames = 4;
    box.width = box.height = 20;
    box.xorig = box.yorig = 10;
    box.bbox = {0, 0, 20, 20};
    c.sprites.push_back(box);

    // The copy keeps the size, origin and full 20 x 20 box, so two objects can overlap by their
    // boxes while the solid pixels do not touch.
    SpriteInfo ring = box;  // 20 x 20 with only a 4 x 4 solid core in its centre
    ring.name = "s_core";
    ring.frames = 1;
    ring.precise = true;
    FrameMask m;
    m.w = m.h = 20;
    m.solid.assign(400, 0);
    // The mask is stored row by row: pixel (8, 8) is entry 8 * 20 + 8 = 168. Rows and columns 8 to
    // 11 become solid, 16 pixels out of 400.
    for (int y = 8; y < 12; ++y)
        for (int x = 8; x < 12; ++x) m.solid[static_cast<size_t>(y * 20 + x)] = 1;
    ring.masks.push_back(m);
    c.sprites.push_back(ring);

    SoundInfo beep;
    beep.name = "snd_beep";
    beep.rate = 1000;
    beep.samples = 500;  // half a second
    c.sounds.push_back(beep);
    // Comes after the last push so that the index covers all the assets.
    c.rebuild_index();
    return c;
}

// Records which handlers ran, in order.
struct Journal {
    std::vector<std::string> lines;
    void add(std::string s) { lines.push_back(std::move(s)); }
};

// A test object whose handlers can be scripted per instance.
class Probe : public Instance {
    ZV_OBJECT(Probe, Instance)
public:
    std::string name;
    Journal* journal = nullptr;
    // An empty function means that nothing extra happens; the handlers test for it before they
    // call.
    std::function<void(Probe&)> on_create, on_begin, on_step, on_end, on_destroy, on_draw;
    std::function<void(Probe&, int)> on_alarm;
    std::function<void(Probe&, Instance&)> on_collision;
    int steps = 0, draws = 0, destroys = 0, cleanups = 0, room_starts = 0, animation_ends = 0;

    // Without a journal nothing is written, but the counters still run.
    void log(const std::string& what) {
        if (journal) journal->add(name + "." + what);
    }
    // The line is logged before the scripted function runs, so whatever that function sets off
    // appears after it in the journal. The other scripted handlers keep the same order.
    void create() override {
        log("create");
        if (on_create) on_create(*this);
    }
    void begin_step() override {
        log("begin");
        if (on_begin) on_begin(*this);
    }
    void alarm(int t) override {
        log("alarm" + std::to_string(t));
        if (on_alarm) on_alarm(*this, t);
    }
    void step() override {
        ++steps;
        log("step");
        if (on_step) on_step(*this);
    }
    void end_step() override {
        log("end");
        if (on_end) on_end(*this);
    }
    void draw() override {
        ++draws;
        log("draw");
        if (on_draw) on_draw(*this);
    }
    void draw_gui() override { log("gui"); }
    void destroy() override {
        ++destroys;
        log("destroy");
        if (on_destroy) on_destroy(*this);
    }
    void clean_up() override {
        ++cleanups;
        log("cleanup");
    }
    void room_start() override {
        ++room_starts;
        log("room_start");
    }
    void animation_end() override {
        ++animation_ends;
        log("animation_end");
    }
    void collision(Instance& other) override {
        log("collision");
        if (on_collision) on_collision(*this, other);
    }
};

class Family : public Probe {
    ZV_OBJECT(Family, Probe)
};

// A Member is also a Family and a Probe, so it logs and counts in the same way.
class Member : public Family {
    ZV_OBJECT(Member, Family)
};

class RuntimeTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the catalogue exists before the
    // renderer that is built from it. The world comes last because it takes pointers to both.
    RuntimeTest() : catalog(make_runtime_catalog()), renderer(catalog) {
        world = std::make_unique<World>(WorldServices{&renderer, &catalog, nullptr}, 7);
        world->registry().add<Probe>();
        world->registry().add<Member>();
        world->registry().add_family<Family>();
    }

    // Name and journal are set before preset runs, so preset may replace them. The reference is
    // found through the id after creation, so the object must still exist at that point.
    template <class T = Probe, class Preset>
    T& make(const std::string& name, double x, double y, Preset&& preset) {
        InstanceId id = world->create<T>(x, y, [&](T& p) {
            p.name = name;
            p.journal = &journal;
            preset(p);
        });
        return *world->find<T>(id);
    }
    template <class T = Probe>
    T& make(const std::string& name, double x = 0, double y = 0) {
        return make<T>(name, x, y, [](T&) {});
    }
    // Runs n frames with default input.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) world->run_frame(InputFrame{});
    }

    // The journal outlives the world: the world's teardown runs handlers that write to it.
    Journal journal;
    AssetCatalog catalog;
    RecordingRenderer renderer;
    std::unique_ptr<World> world;
};

}  // namespace zv::test
