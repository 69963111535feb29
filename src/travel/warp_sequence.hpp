#pragma once
// The 340-frame jump that warp and hyperwarp share: energy gathers, the backdrop
// flies out and is swept away, warp streaks take over, and the destination planet
// grows out of the screen centre. Each jump says only how it arrives.
#include "core/game.hpp"

namespace zv {

inline constexpr int kWarpFrames = 340;     // creation to arrival
inline constexpr int kWarpStreaksAt = 100;  // ambience 1, fly-out begins
inline constexpr int kWarpSweepDelay = 30;  // after the streaks: old props removed
inline constexpr int kWarpInFrames = 30;    // the planet's growth at the end
inline constexpr int kGatherEnergyFrames = 100;

class warp_sequence : public GameObject {
    ZV_OBJECT(warp_sequence, GameObject)
public:
    void create() override;
    void alarm(int timer) override;
    void step() override;
    void draw() override;

    double index_ = 0;  // energy-glow frame
    double alpha_ = 0;  // energy-glow opacity
    int warpin_max_ = kWarpInFrames;
    double Ax_ = 0, Ay_ = 0;  // where the planet starts its drift
    double dis_ = 0;          // the planet's final drift distance
    double ang_ = 0;          // and its direction
    double Px_ = 0, Py_ = 0;  // the planet now
    InstanceId planet_;
    double count_ = 200;  // fly-out speed of the old props, pixels per frame

protected:
    virtual void arrive() = 0;
    virtual bool gathers_energy() const = 0;
    // The warp shows its glow only around a hero; the hyperwarp always.
    virtual bool glow_needs_hero() const = 0;

private:
    bool flying_out_ = false;
};

// Particles streaming into the screen centre while the energy gathers.
class ef_gather_energy final : public GameObject {
    ZV_OBJECT(ef_gather_energy, GameObject)
public:
    void create() override;
    void alarm(int timer) override;
    void end_step() override;  // the energy moves here, for looks only (the visual stream)
    void draw() override;

    static constexpr std::size_t kMaxParticles = 200;
    struct Particle {
        double x = 0, y = 0;
    };
    std::vector<Particle> particles_;

private:
    Particle respawn();
};

}  // namespace zv
