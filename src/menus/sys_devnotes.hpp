#pragma once
// The development-notes panel on the terminal: the notes, the credits behind a toggle,
// and during the opening scene only a Skip button that goes straight to play.
#include <string>

#include "core/game.hpp"

namespace zv {

class sys_Devnotes final : public GameObject {
    ZV_OBJECT(sys_Devnotes, GameObject)
public:
    enum Page : int { PageNotes = 0, PageCredits = 1, PageSkip = 2 };

    // The 300 x 75 button at the bottom of the terminal screen.
    static constexpr double kButtonW = 300, kButtonH = 75, kButtonFromBottom = 65;

    void create() override;
    void draw_gui() override;

    int Page_ = PageNotes;
    bool ShowCredits_ = true;
    std::string Text_;

private:
    bool button(const std::string& label);
    void skip();
};

// The texts, lines ending in CR LF.
const std::string& devnotes_notes_text();
const std::string& devnotes_credits_text();

}  // namespace zv
