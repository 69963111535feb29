#pragma once
// The world owns every instance and runs the frame:
//   pending room change (room start) -> begin step (creation order) -> timers -> step
//   -> built-in motion and animation -> collisions -> end step -> particle systems
//   -> world draw (by depth, higher first) -> GUI begin, GUI, GUI end -> free the destroyed.
// Handlers may create, destroy and change rooms while the world iterates: every loop
// runs over a snapshot and skips instances destroyed meanwhile.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets.hpp"
#include "platform/input.hpp"
#include "platform/renderer.hpp"
#include "runtime/audio.hpp"
#include "runtime/draw.hpp"
#include "runtime/instance.hpp"
#include "runtime/particles.hpp"
#include "runtime/random.hpp"
#include "runtime/tilemap.hpp"

namespace zv {

// What the game hangs on the world so its objects can reach it (Globals, rules).
class WorldContext {
public:
    virtual ~WorldContext() = default;
};

using Factory = std::unique_ptr<Instance> (*)();

// Object names to types and factories: "o_enemy_" + f + "_" + t is looked up at run time.
class ObjectRegistry {
public:
    template <class T>
    void add() {
        entries_[std::string(T::static_type().name)] = {
            &T::static_type(), []() -> std::unique_ptr<Instance> { return std::make_unique<T>(); }};
    }
    // A family (parent) that is never instanced itself.
    template <class T>
    void add_family() {
        entries_[std::string(T::static_type().name)] = {&T::static_type(), nullptr};
    }
    const ObjectType* type(std::string_view name) const;
    Factory factory(std::string_view name) const;

private:
    struct Entry {
        const ObjectType* type;
        Factory make;
    };
    std::unordered_map<std::string, Entry> entries_;
};

struct Background {
    SpriteIndex sprite = kNoAsset;
    double xscale = 1, yscale = 1;
    bool visible = true;
    double depth = 1000;  // behind everything
    Color blend = c_white;
};

struct WorldServices {
    Renderer* renderer = nullptr;
    AssetCatalog* assets = nullptr;
    AudioDevice* audio_device = nullptr;
};

class World {
public:
    World(WorldServices services, std::uint64_t seed);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- services
    Random& random() { return random_; }
    // Randomness for looks only (a shudder, a sparkle): draw handlers take from this
    // stream, never from random(), so that drawing cannot change the game.
    Random& visual_random() { return visual_random_; }
    // Seeds both streams from one number.
    void seed_random(std::uint64_t seed);
    // Calls every instance's draw() twice a frame: a draw that changed the game would
    // make a different game (the replays check it). The GUI passes, where the game's
    // on-screen buttons take their touches, still run once.
    void set_draw_twice(bool twice) { draw_twice_ = twice; }
    Draw& draw() { return draw_; }
    Audio& audio() { return audio_; }
    Renderer& renderer() { return *services_.renderer; }
    AssetCatalog& assets() { return *services_.assets; }
    const AssetCatalog& assets() const { return *services_.assets; }
    ObjectRegistry& registry() { return registry_; }
    WorldContext* context() const { return context_; }
    void set_context(WorldContext* c) { context_ = c; }

    SpriteIndex sprite(std::string_view name) const { return services_.assets->sprite(name); }
    SoundIndex sound(std::string_view name) const { return services_.assets->sound(name); }
    FontIndex font(std::string_view name) const { return services_.assets->font(name); }

    // --- the frame
    void run_frame(const InputFrame& input);
    std::uint64_t frame() const { return frame_; }
    // The frame a timer armed now counts from: this one inside a frame, none between frames.
    std::uint64_t timer_stamp() const { return in_frame_ ? frame_ : frame_ - 1; }
    const InputFrame& input() const { return input_; }
    int fps() const { return fps_; }
    void set_fps(int fps) { fps_ = fps > 0 ? fps : 1; }

    // --- instances
    template <class T>
    InstanceId create(double x, double y) {
        return create<T>(x, y, [](T&) {});
    }
    // preset runs before the creation handler (creation with preset fields).
    template <class T, class Preset>
    InstanceId create(double x, double y, Preset&& preset) {
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        adopt(std::move(owned), x, y);
        preset(ref);
        return finish_create(ref);
    }
    // Unknown names (or families) give InstanceId::none().
    InstanceId create_by_name(std::string_view name, double x, double y);

    void destroy(InstanceId id);  // destroy then clean-up handlers run at once; twice does nothing
    bool exists(InstanceId id) const { return find(id) != nullptr; }
    Instance* find(InstanceId id) const;
    template <class T>
    T* find(InstanceId id) const {
        Instance* i = find(id);
        return i && i->is_a<T>() ? static_cast<T*>(i) : nullptr;
    }

    // Counting, enumerating and searching by object or family (active instances only).
    std::size_t count(const ObjectType& t) const;
    bool exists(const ObjectType& t) const;
    InstanceId first(const ObjectType& t) const;
    std::vector<InstanceId> all(const ObjectType& t) const;
    InstanceId nearest(const ObjectType& t, double x, double y) const;
    InstanceId furthest(const ObjectType& t, double x, double y) const;
    void destroy_all(const ObjectType& t);
    template <class T>
    std::size_t count() const {
        return count(T::static_type());
    }
    template <class T>
    bool exists() const {
        return exists(T::static_type());
    }
    template <class T>
    InstanceId first() const {
        return first(T::static_type());
    }
    template <class T>
    T* first_instance() const {
        return find<T>(first(T::static_type()));
    }
    template <class T>
    std::vector<InstanceId> all() const {
        return all(T::static_type());
    }
    template <class T>
    void destroy_all() {
        destroy_all(T::static_type());
    }
    // Calls fn(T&) for every active instance of T (snapshot; skips the destroyed).
    template <class T, class Fn>
    void each(Fn&& fn) {
        for (InstanceId id : all(T::static_type()))
            if (T* t = find<T>(id)) fn(*t);
    }
    // The same by object or family name; an unknown name finds nothing.
    std::size_t count(std::string_view name) const;
    bool exists(std::string_view name) const { return count(name) > 0; }
    void destroy_all(std::string_view name);

    std::size_t instance_count() const;                       // active instances
    std::vector<std::pair<std::string, int>> census() const;  // live instances per object name, every room

    // --- collisions and shape tests (bounding box or per-pixel mask, as each sprite says)
    bool overlaps(const Instance& a, const Instance& b) const;
    bool place_meeting(const Instance& self, double x, double y, const ObjectType& t) const;
    InstanceId instance_place(const Instance& self, double x, double y, const ObjectType& t) const;
    InstanceId collision_point(double x, double y, const ObjectType& t, bool precise, InstanceId notme) const;
    InstanceId collision_rectangle(double x1, double y1, double x2, double y2, const ObjectType& t, bool precise,
                                   InstanceId notme) const;
    InstanceId collision_line(double x1, double y1, double x2, double y2, const ObjectType& t, bool precise,
                              InstanceId notme) const;
    InstanceId collision_circle(double x, double y, double r, const ObjectType& t, bool precise,
                                InstanceId notme) const;
    // World-space bounding box of an instance's mask (empty rect when it has none).
    std::optional<Rect> bbox(const Instance& i) const;

    // --- rooms
    RoomIndex room() const { return room_; }
    void room_goto(RoomIndex r) { pending_room_ = r; }  // carried out at the start of the next frame
    // A kept room holds its instances, frozen, while another room shows; leaving any
    // other room removes its non-persistent instances.
    void set_room_kept(RoomIndex r, bool kept) {
        if (kept)
            room_keeps_.insert(r);
        else
            room_keeps_.erase(r);
    }
    std::optional<RoomIndex> pending_room() const { return pending_room_; }
    // A voice that belongs to the current room: it is held while another room shows
    // (a kept room's scene and its sound pause together) and goes on when it returns.
    void tie_voice_to_room(Voice v) { room_voices_.emplace_back(v, room_); }
    void game_restart() { restart_requested_ = true; }
    bool restart_requested() const { return restart_requested_; }
    void game_end() { end_requested_ = true; }
    bool end_requested() const { return end_requested_; }

    // --- view, GUI and background
    double view_x = 0, view_y = 0, view_w = 1080, view_h = 1920;
    double gui_w = 1080, gui_h = 1920;
    // The current room's background: each room keeps its own, so a room change
    // shows the new room's (none until it sets one) and brings the old one back on return.
    Background background;
    Color clear_color = c_black;

    // --- particle systems and tile maps (owned here, freed by their owners or at the end)
    int particle_system_create();
    void particle_system_destroy(int ps);
    ParticleSystem* particle_system(int ps);
    std::vector<ParticleType>& particle_types() { return particle_types_; }
    ParticleTypeIndex particle_type_create(const ParticleType& t);

    int tilemap_create(SpriteIndex tileset, int tile_w, int tile_h, int columns, int rows);
    void tilemap_destroy(int tm);
    TileMap* tilemap(int tm);

    // Discards every instance (clean-up handlers run, destroy handlers do not) and
    // frees everything; used at a restart and at the end.
    void clear();

private:
    void adopt(std::unique_ptr<Instance> owned, double x, double y);
    InstanceId finish_create(Instance& i);
    bool active(const Instance& i) const { return i.alive_ && (i.persistent || i.room_ == room_); }
    std::vector<Instance*> snapshot() const;
    // Every instance of an object or family (any room, destroyed ones until the frame's end), creation order.
    const std::vector<Instance*>& members(const ObjectType& t) const;
    void mark_destroyed(Instance& i);
    // The instance's placed mask at its current position, angle and scale; null without one.
    const ShapeCache* shape(const Instance& i) const;
    template <class Test>
    InstanceId first_hit(const ObjectType& t, InstanceId notme, Test&& test) const;
    Instance* track(Instance* i) const {
        if (tracking_ && i) touched_.push_back(i);
        return i;
    }
    void change_room(RoomIndex r);
    void run_timers(Instance& i);
    void motion(Instance& i);
    void run_collisions();
    void draw_world();
    void draw_background();
    void draw_gui_passes();
    void free_destroyed();

    WorldServices services_;
    Random random_;
    Random visual_random_;
    bool draw_twice_ = false;
    Draw draw_;
    Audio audio_;
    ObjectRegistry registry_;
    WorldContext* context_ = nullptr;
    InputFrame input_;

    std::vector<std::unique_ptr<Instance>> instances_;  // creation order
    struct Bucket {
        std::vector<Instance*> members;
        bool has_dead = false;
    };
    std::unordered_map<const ObjectType*, Bucket> buckets_;  // by object and by every ancestor
    // While the collision pass runs, every instance a handler can reach (self, other,
    // found by id) is noted: only those can have moved under the pass's grids.
    mutable bool tracking_ = false;
    mutable std::vector<Instance*> touched_;
    std::unordered_map<RoomIndex, Background> room_backgrounds_;  // of the rooms not showing
    std::unordered_map<std::uint64_t, Instance*> by_id_;
    std::vector<std::unique_ptr<Instance>> graveyard_;
    std::uint64_t next_id_ = 1;
    std::uint64_t frame_ = 0;
    bool in_frame_ = false;
    int fps_ = 60;

    RoomIndex room_ = 0;
    std::optional<RoomIndex> pending_room_;
    std::set<RoomIndex> room_keeps_;
    std::vector<std::pair<Voice, RoomIndex>> room_voices_;
    bool restart_requested_ = false;
    bool end_requested_ = false;

    std::vector<ParticleType> particle_types_;
    std::vector<std::unique_ptr<ParticleSystem>> particle_systems_;
    std::vector<std::unique_ptr<TileMap>> tilemaps_;
    // Particle systems and tile maps belong to the room they were made in: updated and drawn only there.
    std::vector<RoomIndex> particle_rooms_, tilemap_rooms_;
};

}  // namespace zv
