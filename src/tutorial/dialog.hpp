#pragma once
// Dialog boxes: a source writes its lines, one speaker box types the current line
// out and draws it, as a portrait box or as plain text on the terminal screen.
#include <string>
#include <vector>

#include "core/game.hpp"

namespace zv {

struct DialogLine {
    std::string speaker = "player";
    std::string text;
    Color color = c_black;  // kept with the line; the box draws its own colours
    int continue_ = 0;      // on an advance once shown: 0 closes, 1 next line, 2 stays
    int avatar = 0;         // kept with the line; the box always shows sub-image 0
};

// The dialog family: sources and the speaker box, so that destroying the family
// closes what is shown and removes its source.
class o_dialogPar : public GameObject {
    ZV_OBJECT(o_dialogPar, GameObject)
public:
    std::vector<DialogLine> dialog;
    int dialog_line = 0;  // lines added so far
};

// Stores a line at the source's next index and returns that index.
int scr_add_dialog(o_dialogPar& source, std::string speaker = "player", std::string text = "", Color color = c_black,
                   int continue_ = 0, int avatar = 0);
// Shows the source's lines from first on, unless a box already shows a dialog.
void scr_start_dialog(o_dialogPar& source, int first);

class o_Dialog_speaker final : public o_dialogPar {
    ZV_OBJECT(o_Dialog_speaker, o_dialogPar)
public:
    static constexpr double kTypeSpeed = 0.4;  // characters per frame
    // Portrait style.
    static constexpr double kLeft = 30, kTop = 430, kGap = 30, kPanelW = 800, kTextInset = 10, kTextTop = 436;
    static constexpr double kLineSep = 75;
    static constexpr Color kTextGreen{150, 200, 150};
    // Terminal style.
    static constexpr double kTerminalSep = 50;
    // A tap inside the terminal text area leaves this band at the bottom to the panel's button.
    static constexpr double kTerminalButtonBand = 90;

    void create() override { depth = -10000; }
    void draw_gui() override;

    // One frame of loading and typing; advance is the tap that finishes or moves on.
    void scr_get_dialog(bool advance);
    // Where a tap advances the box, in screen pixels.
    struct Box {
        double x1, y1, x2, y2;
    };
    Box hit_box() const;
    double avatar_size() const;
    // The speaker, ": " and the typed part, with "#" as a line break.
    std::string shown_text() const;
    // The typed part laid out where the whole line will break at wrap (current font): a word
    // being typed starts on the line it ends on, never jumps down when it gets too long.
    std::string typed_lines(Draw& d, double wrap) const;

    std::vector<DialogLine> dialog_lines;
    bool fetch = true;
    std::string dialog_speaker, dialog_text;
    Color dialog_color = c_black;
    int dialog_continue = 0, dialog_avatar = 0;
    std::string dialog_output;
    double dialog_output_speed = 0;
    double write_speed_ = 0;  // set to the line's length when it loads: a tap while typing completes it
    bool activate_ = false;
    bool advance_ = false;   // moves on at the next drawing as a tap would (a line read long enough)
    int type_ = 0;           // 0 portrait box, 1 terminal text
    bool portrait_ = false;  // a portrait box even at milestone 0 (the tutorial's own voice)

private:
    void draw_portrait();
    void draw_terminal();
};

}  // namespace zv
