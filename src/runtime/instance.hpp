#pragma once
// The base of every object. Handlers are virtual and do nothing by default; the
// runtime calls them in the frame order (see world.hpp).
#include <array>
#include <cmath>
#include <vector>

#include "maths/maths.hpp"
#include "platform/types.hpp"
#include "runtime/instance_id.hpp"
#include "runtime/object_type.hpp"

namespace zv {

class World;
struct SpriteInfo;

using RoomIndex = int;
inline constexpr int kTimerCount = 12;

// The placed mask of an instance (box, cosine and sine of its angle), kept by the
// world until the instance moves, turns, scales or changes its mask: the key fields
// say what it was made from. Runtime-internal.
struct ShapeCache {
    const SpriteInfo* sprite = nullptr;
    SpriteIndex mask = kNoAsset;
    double x = 0, y = 0, xs = 0, ys = 0, angle = 0;
    double c = 1, sn = 0;
    Rect box;
    bool valid = false;  // the key fields were filled
    bool solid = false;  // the instance has a usable mask
};

class Instance {
public:
    Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    virtual ~Instance() = default;

    static const ObjectType& static_type() {
        static const ObjectType t{"Instance", nullptr};
        return t;
    }
    virtual const ObjectType& type() const { return static_type(); }
    bool is_a(const ObjectType& family) const { return type().is_a(family); }
    template <class T>
    bool is_a() const {
        return is_a(T::static_type());
    }

    // --- handlers
    virtual void create() {}
    virtual void begin_step() {}
    virtual void alarm(int /*timer*/) {}
    virtual void step() {}
    virtual void end_step() {}
    virtual void draw();  // default: the instance's own sprite, when it has one
    virtual void draw_gui_begin() {}
    virtual void draw_gui() {}
    virtual void draw_gui_end() {}
    virtual void destroy() {}
    virtual void clean_up() {}
    virtual void room_start() {}
    virtual void animation_end() {}
    // Called for every overlap with an instance of a family this one listens to.
    virtual void collision(Instance& /*other*/) {}

    // --- identity
    InstanceId id() const { return id_; }
    World& world() const { return *world_; }
    bool alive() const { return alive_; }

    // --- frame timers: a timer set to k fires k frames later; -1 is off
    void set_timer(int i, double frames);
    int timer(int i) const { return timers_[static_cast<size_t>(i)]; }

    // --- built-in motion: moved by speed along direction (degrees, 0 right, counter-clockwise, y down)
    double x = 0, y = 0, xprevious = 0, yprevious = 0, xstart = 0, ystart = 0;
    double speed = 0, direction = 0;
    double hspeed() const { return speed * maths::cos(direction * kDegToRad); }
    double vspeed() const { return -speed * maths::sin(direction * kDegToRad); }
    void set_motion(double hs, double vs);

    // --- appearance
    SpriteIndex sprite_index = kNoAsset;
    SpriteIndex mask_index = kNoAsset;  // kNoAsset: use sprite_index
    double image_index = 0, image_speed = 1;
    double image_xscale = 1, image_yscale = 1, image_angle = 0;
    Color image_blend = c_white;
    double image_alpha = 1;
    bool visible = true;
    double depth = 0;  // higher draws first (further back)
    bool persistent = false;

    // Listen for overlaps with instances of a family (collision() is called).
    void listen_collisions(const ObjectType& family) { collides_with_.push_back(&family); }
    const std::vector<const ObjectType*>& collision_families() const { return collides_with_; }

    static constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

    // Draws the instance's own sprite with its image settings.
    void draw_self();

private:
    friend class World;
    mutable ShapeCache shape_;
    InstanceId id_;
    World* world_ = nullptr;
    bool alive_ = true;
    RoomIndex room_ = 0;
    std::array<int, kTimerCount> timers_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<std::uint64_t, kTimerCount> timer_set_frame_{};
    std::vector<const ObjectType*> collides_with_;
};

}  // namespace zv
