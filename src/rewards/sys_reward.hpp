#pragma once
// The reward screen after a won bounty: pays the bounty's coins on entry, shows them on
// a panel above the terminal, and offers "Continue" and, while the device has been seen
// online, a rewarded video that pays the multiplied reward on top.
#include "core/game.hpp"
#include "terminal/terminal_screen.hpp"

namespace zv {

class sys_Reward final : public GameObject {
    ZV_OBJECT(sys_Reward, GameObject)
public:
    enum Action : int { ActionNone = 0, ActionVideo = 1, ActionContinue = 2 };

    // Buttons, in panel coordinates: the video button at B, "Continue" 130 below.
    static constexpr double kButtonX = 1000.0 / 3 - 40, kButtonY = 600, kContinueDrop = 130;
    static constexpr double kButtonW = 350, kButtonH = 100;
    static constexpr double kVideoIconMargin = 22;  // from the video icon to the button's right end

    void create() override;
    void alarm(int timer) override;
    void draw_gui_end() override;
    void clean_up() override;

    // Draws this frame's panel straight onto the screen; the touch's action. The
    // arguments are not used for drawing.
    int scr_Reward_to_Surface(Color colour, double opacity);
    bool video_button_shown() const;
    // Centre x of the video icon on the video button centred at bx.
    double video_icon_x(double bx) const;
    // The panel's top-left corner on the screen.
    double panel_x() const;
    double panel_y() const;

    bool locked_ = true;
    int CoinGain_ = 0;
    bool Video_ = false;
    bool x2_Reward_ = false;
    InstanceId video_ = InstanceId::none();  // the rewarded video playing over the screen

private:
    void start_video();

    ComposedTerminal terminal_;  // the dark backdrop and the frame, with nothing between them
};

// The rewarded-video service's completion call: with a reward screen open, the shown
// reward is multiplied and paid once more; otherwise nothing happens.
void scr_adreward(Game& game);

// Registers the rewards folder's objects by name.
void register_rewards(ObjectRegistry& r);

}  // namespace zv
