#include "runtime/world.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace zv {
namespace {

// The visual stream's seed: fixed by the game's seed, apart from it.
std::uint64_t visual_seed(std::uint64_t seed) {
    return seed ^ 0x9e3779b97f4a7c15ull;
}

}  // namespace

World::World(WorldServices services, std::uint64_t seed)
    : services_(services),
      random_(seed),
      visual_random_(visual_seed(seed)),
      draw_(*services.renderer, *services.assets),
      audio_(*services.assets) {}

void World::seed_random(std::uint64_t seed) {
    random_.seed(seed);
    visual_random_.seed(visual_seed(seed));
}

World::~World() {
    // Members still exist in the destructor's body, so clean-up handlers can use the world's
    // services one last time.
    clear();
}

void World::clear() {
    // A restart or the end discards every instance: clean-up runs (resources are
    // released), destroy handlers do not (no game rule reacts to the teardown).
    // Clean-ups that create something get their creations torn down in the next round.
    for (int round = 0; round < 4; ++round) {
        std::vector<Instance*> alive;
        for (auto& i : instances_)
            if (i->alive_) alive.push_back(i.get());
        if (alive.empty()) break;
        // Every instance of the round is marked dead before the first clean-up runs, so no handler
        // can look up a sibling that is being torn down too. Whatever the fourth round's clean-ups
        // create is freed below without a clean-up of its own.
        for (Instance* i : alive) {
            by_id_.erase(i->id_.value);
            i->alive_ = false;
        }
        for (Instance* i : alive) i->clean_up();
    }
    // Unlike destroy, this frees the memory on the spot, so no snapshot or member list may be in
    // use when clear is called.
    instances_.clear();
    by_id_.clear();
    buckets_.clear();
    particle_systems_.clear();
    particle_rooms_.clear();
    tilemaps_.clear();
    tilemap_rooms_.clear();
}

void World::adopt(std::unique_ptr<Instance> owned, double x, double y) {
    Instance& i = *owned;
    // Ids only count up, and clear does not reset the counter, so an id from before a clear cannot
    // match a newer instance.
    i.id_ = InstanceId{next_id_};
    ++next_id_;
    i.world_ = this;
    i.room_ = room_;
    i.x = i.xprevious = i.xstart = x;
    i.y = i.yprevious = i.ystart = y;
    by_id_[i.id_.value] = &i;
    for (const ObjectType* t = &i.type(); t; t = t->parent) buckets_[t].members.push_back(&i);
    instances_.push_back(std::move(owned));
}

// The reference is to the live bucket, which grows when an instance of the type is created. Loops
// that run handlers must therefore go over a copy, as destroy_all does with all().
const std::vector<Instance*>& World::members(const ObjectType& t) const {
    static const std::vector<Instance*> none;
    auto it = buckets_.find(&t);
    return it != buckets_.end() ? it->second.members : none;
}

void World::mark_destroyed(Instance& i) {
    i.alive_ = false;
    for (const ObjectType* t = &i.type(); t; t = t->parent) {
        auto it = buckets_.find(t);
        if (it != buckets_.end()) it->second.has_dead = true;
    }
}

InstanceId World::finish_create(Instance& i) {
    const InstanceId id = i.id_;
    i.create();
    return id;  // the creation handler may have destroyed it; the id then finds nothing
}

InstanceId World::create_by_name(std::string_view name, double x, double y) {
    Factory make = registry_.factory(name);
    if (!make) return InstanceId::none();
    auto owned = make();
    Instance& ref = *owned;
    adopt(std::move(owned), x, y);
    return finish_create(ref);
}

Instance* World::find(InstanceId id) const {
    auto it = by_id_.find(id.value);
    return it != by_id_.end() && active(*it->second) ? track(it->second) : nullptr;
}

// Looks in by_id_ directly rather than through find, so an instance frozen in a kept room can be
// destroyed as well.
void World::destroy(InstanceId id) {
    auto it = by_id_.find(id.value);
    if (it == by_id_.end()) return;
    Instance& i = *it->second;
    // Gone for every query before its handlers run, so a nested request that reaches
    // this instance again finds nothing to destroy.
    by_id_.erase(it);
    mark_destroyed(i);
    i.destroy();
    i.clean_up();
}

// Instances created while a phase runs are not in its snapshot; they join at the next phase, which
// takes a new one.
std::vector<Instance*> World::snapshot() const {
    std::vector<Instance*> v;
    v.reserve(instances_.size());
    for (const auto& i : instances_)
        if (active(*i)) v.push_back(i.get());
    return v;
}

std::size_t World::instance_count() const {
    return static_cast<std::size_t>(
        std::count_if(instances_.begin(), instances_.end(), [this](const auto& i) { return active(*i); }));
}

std::vector<std::pair<std::string, int>> World::census() const {
    std::map<std::string, int> m;
    for (const auto& i : instances_)
        if (i->alive_) ++m[std::string(i->type().name)];
    return {m.begin(), m.end()};
}

std::size_t World::count(const ObjectType& t) const {
    const auto& m = members(t);
    return static_cast<std::size_t>(
        std::count_if(m.begin(), m.end(), [this](const Instance* i) { return active(*i); }));
}

bool World::exists(const ObjectType& t) const {
    return static_cast<bool>(first(t));
}

InstanceId World::first(const ObjectType& t) const {
    for (const Instance* i : members(t))
        if (active(*i)) return i->id_;
    return InstanceId::none();
}

std::vector<InstanceId> World::all(const ObjectType& t) const {
    std::vector<InstanceId> v;
    for (const Instance* i : members(t))
        if (active(*i)) v.push_back(i->id_);
    return v;
}

InstanceId World::nearest(const ObjectType& t, double x, double y) const {
    InstanceId best;
    double best_d = 0;
    for (const Instance* i : members(t)) {
        if (!active(*i)) continue;
        const double d = (i->x - x) * (i->x - x) + (i->y - y) * (i->y - y);
        // Squared distances order the same as real ones. The strict comparison keeps the earliest
        // created instance on a tie.
        if (!best || d < best_d) best = i->id_, best_d = d;
    }
    return best;
}

InstanceId World::furthest(const ObjectType& t, double x, double y) const {
    InstanceId best;
    // Starting below zero lets an instance exactly at the point, at distance 0, be accepted.
    double best_d = -1;
    for (const Instance* i : members(t)) {
        if (!active(*i)) continue;
        const double d = (i->x - x) * (i->x - x) + (i->y - y) * (i->y - y);
        if (d > best_d) best = i->id_, best_d = d;
    }
    return best;
}

void World::destroy_all(const ObjectType& t) {
    // The ids are copied first, so instances that the destroy handlers create survive, and an id
    // already destroyed by an earlier handler is skipped.
    for (InstanceId id : all(t)) destroy(id);
}

std::size_t World::count(std::string_view name) const {
    const ObjectType* t = registry_.type(name);
    return t ? count(*t) : 0;
}

void World::destroy_all(std::string_view name) {
    if (const ObjectType* t = registry_.type(name)) destroy_all(*t);
}

// ---------------------------------------------------------------- the frame

void World::run_frame(const InputFrame& input) {
    input_ = input;
    in_frame_ = true;
    if (pending_room_) {
        // The request is taken and reset before the change, so a room_goto made in a room_start
        // handler is kept for the next frame.
        const RoomIndex r = *pending_room_;
        pending_room_.reset();
        change_room(r);
    }

    for (Instance* i : snapshot())
        if (i->alive_) i->begin_step();
    for (Instance* i : snapshot())
        if (i->alive_) run_timers(*i);
    for (Instance* i : snapshot())
        if (i->alive_) i->step();
    for (Instance* i : snapshot())
        if (i->alive_) motion(*i);
    run_collisions();
    for (Instance* i : snapshot())
        if (i->alive_) i->end_step();

    for (std::size_t k = 0; k < particle_systems_.size(); ++k)
        if (particle_systems_[k] && particle_rooms_[k] == room_ && particle_systems_[k]->auto_update)
            particle_systems_[k]->step();

    Renderer& r = renderer();
    r.begin_frame();
    // An opaque backdrop covers the whole view (it is scaled to): a clear under it would
    // only be painted over, a full screen of pixels for nothing.
    if (!(background.visible && background.sprite != kNoAsset && r.sprite_opaque(background.sprite)))
        r.clear(clear_color, 1);
    draw_world();
    draw_gui_passes();
    r.end_frame();

    // Audio time moves by one nominal frame, 1/60 s at 60 fps, whatever the real time taken.
    audio_.advance(1.0 / fps_);
    if (services_.audio_device) audio_.sync(*services_.audio_device);

    free_destroyed();
    in_frame_ = false;
    ++frame_;
}

void World::change_room(RoomIndex r) {
    if (r != room_ && !room_keeps_.count(room_)) {
        // Leaving a room that is not kept: its own instances go, without destroy handlers.
        std::vector<Instance*> leaving;
        for (auto& i : instances_)
            if (i->alive_ && !i->persistent && i->room_ == room_) leaving.push_back(i.get());
        for (Instance* i : leaving) {
            by_id_.erase(i->id_.value);
            mark_destroyed(*i);
        }
        for (Instance* i : leaving) i->clean_up();
    }
    if (r != room_) {
        room_backgrounds_[room_] = background;
        auto kept = room_backgrounds_.find(r);
        background = kept != room_backgrounds_.end() ? kept->second : Background{};
    }
    room_ = r;
    std::erase_if(room_voices_, [this](const auto& tie) { return !audio_.is_playing(tie.first); });
    for (const auto& [voice, room] : room_voices_) audio_.hold(voice, room != r);
    for (Instance* i : snapshot()) {
        if (i->persistent) i->room_ = r;
    }
    for (Instance* i : snapshot())
        if (i->alive_) i->room_start();
}

void World::run_timers(Instance& i) {
    for (int t = 0; t < kTimerCount && i.alive_; ++t) {
        auto& left = i.timers_[static_cast<size_t>(t)];
        // A timer stamped with the current frame waits a frame: with 2 left and stamp 10, it is
        // skipped in frame 10, drops to 1 in frame 11 and fires in frame 12.
        if (left <= 0 || i.timer_set_frame_[static_cast<size_t>(t)] == frame_) continue;
        if (--left == 0) {
            // Disarmed before the handler runs, so an alarm that sets its own timer again is not
            // overwritten.
            left = -1;
            i.alarm(t);
        }
    }
}

void World::motion(Instance& i) {
    i.xprevious = i.x;
    i.yprevious = i.y;
    if (i.speed != 0) {
        i.x += i.hspeed();
        i.y += i.vspeed();
    }
    if (i.image_speed != 0 && i.sprite_index != kNoAsset) {
        const SpriteInfo* s = assets().sprite_info(i.sprite_index);
        const double n = s ? s->frames : 1;
        i.image_index += i.image_speed;
        // With 4 frames, 3.75 + 0.5 = 4.25 wraps to 0.25; backwards, 0.25 - 0.5 = -0.25 wraps to
        // 3.75. Keeping the fraction holds the animation's pace across the wrap.
        if (i.image_index >= n || i.image_index < 0) {
            i.image_index = i.image_index >= n ? i.image_index - n : i.image_index + n;
            i.animation_end();
        }
    }
}

void World::draw_world() {
    struct Item {
        double depth;
        int kind;  // 0 background, 1 instance, 2 particles, 3 tiles
        void* p;
    };
    std::vector<Item> items;
    items.reserve(instances_.size() + particle_systems_.size() + tilemaps_.size() + 1);
    if (background.visible && background.sprite != kNoAsset) items.push_back({background.depth, 0, nullptr});
    for (const auto& i : instances_)
        if (active(*i) && i->visible) items.push_back({i->depth, 1, i.get()});
    for (std::size_t k = 0; k < particle_systems_.size(); ++k)
        if (particle_systems_[k] && particle_rooms_[k] == room_ && particle_systems_[k]->auto_draw)
            items.push_back({particle_systems_[k]->depth, 2, particle_systems_[k].get()});
    for (std::size_t k = 0; k < tilemaps_.size(); ++k)
        if (tilemaps_[k] && tilemap_rooms_[k] == room_ && tilemaps_[k]->visible)
            items.push_back({tilemaps_[k]->depth, 3, tilemaps_[k].get()});
    // Items go in already in creation order, so a stable sort by depth keeps it for equal depths.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

    Renderer& r = renderer();
    const auto ox = static_cast<float>(-view_x), oy = static_cast<float>(-view_y);
    r.set_offset(ox, oy);
    for (const Item& it : items) {
        switch (it.kind) {
            case 0:
                draw_background();
                break;
            case 1: {
                auto* i = static_cast<Instance*>(it.p);
                for (int n = draw_twice_ ? 2 : 1; n > 0 && i->alive_; --n) {
                    draw_.reset_state();
                    i->draw();
                }
                break;
            }
            case 2:
                // Building every particle's quad is most of a heavy fight's frame; a renderer
                // that shows nothing would only drop them.
                if (r.drawing()) static_cast<ParticleSystem*>(it.p)->draw(r, assets(), 0, 0);
                break;
            case 3: {
                // At whole pixels of the view: a tile edge between pixels blends with what is
                // behind it, a dark seam through the map while the camera moves.
                auto* map = static_cast<TileMap*>(it.p);
                const double sx = map->x + ox, sy = map->y + oy;
                map->draw(r, assets(), static_cast<float>(std::round(sx) - sx),
                          static_cast<float>(std::round(sy) - sy));
                break;
            }
            default:
                break;
        }
    }
}

void World::draw_background() {
    const SpriteInfo* s = assets().sprite_info(background.sprite);
    if (!s || s->width <= 0 || s->height <= 0) return;
    // Cover the view at one uniform scale; a negative scale mirrors the image in place.
    const double k = std::max(view_w / s->width, view_h / s->height);
    const double w = s->width * k, h = s->height * k;
    const double left = view_x + (view_w - w) / 2, top = view_y + (view_h - h) / 2;
    SpriteDraw d;
    d.sprite = background.sprite;
    // Only the sign of the background's scale counts; its size is ignored.
    d.xscale = static_cast<float>(k * (background.xscale < 0 ? -1 : 1));
    d.yscale = static_cast<float>(k * (background.yscale < 0 ? -1 : 1));
    // The sprite is placed by its origin. At width 100, origin 10 and k 1, x is left + 10, or left
    // + 100 - 10 = left + 90 when mirrored, and both cover the same span.
    d.x = static_cast<float>((background.xscale < 0 ? left + w : left) + s->xorig * d.xscale);
    d.y = static_cast<float>((background.yscale < 0 ? top + h : top) + s->yorig * d.yscale);
    d.color = background.blend;
    renderer().sprite(d);
}

void World::draw_gui_passes() {
    // One order serves all three passes, and every instance finishes a pass before the next
    // begins. Visibility is read again each time, so hiding an instance in an early pass skips it
    // in the later ones.
    auto order = snapshot();
    std::stable_sort(order.begin(), order.end(),
                     [](const Instance* a, const Instance* b) { return a->depth > b->depth; });
    renderer().set_offset(0, 0);
    for (auto pass : {&Instance::draw_gui_begin, &Instance::draw_gui, &Instance::draw_gui_end}) {
        for (Instance* i : order) {
            if (!i->alive_ || !i->visible) continue;
            draw_.reset_state();
            (i->*pass)();
        }
    }
}

void World::free_destroyed() {
    // Buckets are swept before the instances are freed, because the test reads alive_ through the
    // raw pointer. A bucket is only swept if mark_destroyed flagged it, so a death during a frame
    // must go through there or a dangling pointer stays behind.
    for (auto& entry : buckets_) {
        Bucket& b = entry.second;
        if (!b.has_dead) continue;
        std::erase_if(b.members, [](const Instance* i) { return !i->alive_; });
        b.has_dead = false;
    }
    std::erase_if(instances_, [](const std::unique_ptr<Instance>& i) { return !i->alive_; });
}

// ---------------------------------------------------------------- resources

int World::particle_system_create() {
    // The seed comes from the world's own generator, so creating a system uses up one number of
    // the shared sequence.
    particle_systems_.push_back(std::make_unique<ParticleSystem>(&particle_types_, random_.raw()));
    particle_rooms_.push_back(room_);
    return static_cast<int>(particle_systems_.size()) - 1;
}

void World::particle_system_destroy(int ps) {
    if (ps >= 0 && static_cast<std::size_t>(ps) < particle_systems_.size())
        particle_systems_[static_cast<size_t>(ps)].reset();
}

ParticleSystem* World::particle_system(int ps) {
    return ps >= 0 && static_cast<std::size_t>(ps) < particle_systems_.size()
               ? particle_systems_[static_cast<size_t>(ps)].get()
               : nullptr;
}

ParticleTypeIndex World::particle_type_create(const ParticleType& t) {
    particle_types_.push_back(t);
    return static_cast<ParticleTypeIndex>(particle_types_.size()) - 1;
}

int World::tilemap_create(SpriteIndex tileset, int tile_w, int tile_h, int columns, int rows) {
    tilemaps_.push_back(std::make_unique<TileMap>(tileset, tile_w, tile_h, columns, rows));
    tilemap_rooms_.push_back(room_);
    return static_cast<int>(tilemaps_.size()) - 1;
}

void World::tilemap_destroy(int tm) {
    if (tm >= 0 && static_cast<std::size_t>(tm) < tilemaps_.size()) tilemaps_[static_cast<size_t>(tm)].reset();
}

TileMap* World::tilemap(int tm) {
    // The world keeps ownership; the pointer is good until tilemap_destroy or clear, so callers
    // should hold the index instead.
    return tm >= 0 && static_cast<std::size_t>(tm) < tilemaps_.size() ? tilemaps_[static_cast<size_t>(tm)].get()
                                                                      : nullptr;
}

}  // namespace zv
