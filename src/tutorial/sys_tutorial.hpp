#pragma once
// The tutorial: a controller that reacts to each step of Milestone after a delay, the
// rings and markers it puts up, and the short messages of the ship's voice.
#include <optional>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "tutorial/dialog.hpp"

namespace zv {

class sys_Tutorial final : public GameObject {
    ZV_OBJECT(sys_Tutorial, GameObject)
public:
    void create() override;
    // Timer 0: the step for the current Milestone. A step waits while a message is
    // still being read, so what it announces never starts over it.
    void alarm(int timer) override;
    void draw_gui() override;  // the first fight's reminder that the guns fire while steering
};

// What the tutorial's first fight shows while the finger is off the screen.
inline constexpr const char* kFireWhileSteering = "Keep your finger down: your guns fire while you steer";

// The speaker and lines of a message; an empty speaker means no message.
struct TutorialLine {
    std::string speaker;
    std::vector<std::string> lines;
    bool until_done = false;  // stays up until the player does what it asks
};
// The message of the opening scene (milestone 0).
TutorialLine contact_line();
// The message of the tutorial's step at a milestone: what the player is to do next.
TutorialLine tutorial_step_line(int milestone);
// The contact's border warning that greets a new pilot.
const std::string& contact_warning_text();

class o_dialog_Tutorial final : public o_dialogPar {
    ZV_OBJECT(o_dialog_Tutorial, o_dialogPar)
public:
    // Once a line is typed out it stays this long for reading unless it is tapped on.
    static constexpr int kReadFrames = 150;
    void create() override;
    void step() override;  // moves on from a line read for kReadFrames

    bool step_ = false;  // the tutorial's step message, not the opening scene's
    bool until_done_ = false;
    int read_ = 0;  // frames the current line has been shown in full
};

// A ring of six triangles around the hero that goes when the player takes the ship.
class o_GUI_target_out final : public GameObject {
    ZV_OBJECT(o_GUI_target_out, GameObject)
public:
    void step() override;
    void destroy() override;
    void draw_gui() override;

    InstanceId target_;
    double radius_ = 200;
    int points_ = 6;
    double angoffset_ = 45;
    double rotspeed_ = 1;
    int waitafter_ = 120;
    bool killed_ = false;
    bool closes_dialog_ = false;  // its message asks for what taking the ring does
};

// A pulsing marker at a screen point with six arrows closing in on it.
class o_GUI_target final : public GameObject {
    ZV_OBJECT(o_GUI_target, GameObject)
public:
    static constexpr std::optional<GameState> kAnyState{};
    static constexpr double kArrowFar = 400, kArrowNear = 150, kArrowSpeed = 5;
    void create() override;
    void step() override;
    void draw_gui() override;

    double X_ = 0, Y_ = 0;
    double count_ = kArrowFar;
    std::optional<GameState> currentstate_;  // shown only in this state; none: in every state
    std::optional<GameState> destroystate_;  // removed on reaching this state
};

InstanceId scr_GUI_target(Game& game, double x, double y, std::optional<GameState> current_state,
                          std::optional<GameState> end_state);

void register_tutorial(ObjectRegistry& r);

}  // namespace zv
