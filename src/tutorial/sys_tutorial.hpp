#pragma once
// The tutorial: a controller that reacts to each step of Milestone after a delay, the
// rings and markers it puts up, and the short messages of the ship's voice.
#include <optional>
#include <string>

#include "core/game.hpp"
#include "tutorial/dialog.hpp"

namespace zv {

class sys_Tutorial final : public GameObject {
    ZV_OBJECT(sys_Tutorial, GameObject)
public:
    static constexpr int kDialogLife = 200;
    void create() override;
    void alarm(int timer) override;  // timer 0: the step for the current Milestone
};

// The speaker and line for a milestone; an empty speaker means no message.
struct TutorialLine {
    std::string speaker;
    std::string text;
};
TutorialLine tutorial_line(int milestone);
// The contact's border warning that greets a new pilot.
const std::string& contact_warning_text();

class o_dialog_Tutorial final : public o_dialogPar {
    ZV_OBJECT(o_dialog_Tutorial, o_dialogPar)
public:
    void create() override;
    void alarm(int timer) override;  // timer 0 closes the dialog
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
