#pragma once
// The development-notes panel on the terminal: the notes, the credits behind a toggle,
// and during the opening scene only a Skip button that goes straight to play.
#include <string>

#include "core/game.hpp"
#include "terminal/terminal_screen.hpp"

namespace zv {

class sys_Devnotes final : public GameObject {
    ZV_OBJECT(sys_Devnotes, GameObject)
public:
    enum Page : int { PageNotes = 0, PageCredits = 1, PageSkip = 2 };

    // The 300 x 75 button at the bottom of the terminal screen.
    static constexpr double kButtonW = 300, kButtonH = 75, kButtonFromBottom = 65;

    void create() override;
    void draw_gui() override;
    void clean_up() override;

    int Page_ = PageNotes;
    bool ShowCredits_ = true;
    std::string Text_;

private:
    struct Box {
        double x1, y1, x2, y2;
    };
    Box button_box() const;
    void draw_button(const std::string& label);
    // A touch-down inside the button this frame, which it uses up.
    bool button_touched();
    void skip();

    ComposedTerminal terminal_;  // the page under the terminal's frame
};

// The texts, lines ending in CR LF.
const std::string& devnotes_notes_text();
const std::string& devnotes_credits_text();

}  // namespace zv
