#include "tutorial/dialog.hpp"

#include <algorithm>
#include <cmath>

#include "core/gamestate.hpp"

namespace zv {

int scr_add_dialog(o_dialogPar& source, std::string speaker, std::string text, Color color, int continue_, int avatar) {
    const int at = source.dialog_line;
    // Grows the list only when the slot is missing, so a source that set dialog_line back to 0
    // overwrites its old entries.
    if (source.dialog.size() <= static_cast<std::size_t>(at)) source.dialog.resize(static_cast<std::size_t>(at) + 1);
    source.dialog[static_cast<std::size_t>(at)] =
        DialogLine{std::move(speaker), std::move(text), color, continue_, avatar};
    source.dialog_line += 1;
    return at;
}

void scr_start_dialog(o_dialogPar& source, int first) {
    World& w = source.world();
    if (w.exists<o_Dialog_speaker>()) return;  // one dialog at a time: the new one is not shown
    const InstanceId box_id = w.create<o_Dialog_speaker>(source.x, source.y);
    if (auto* box = w.find<o_Dialog_speaker>(box_id)) {
        // The box holds its own copy, so lines added to the source later do not reach it. Its
        // dialog_line is the index being shown, whereas in a source it is the next free slot.
        box->dialog_lines = source.dialog;
        box->dialog_line = first;
        box->fetch = true;
    }
}

void o_Dialog_speaker::scr_get_dialog(bool advance) {
    if (fetch) {
        dialog_output.clear();
        dialog_output_speed = 0;
        if (dialog_line >= 0 && static_cast<std::size_t>(dialog_line) < dialog_lines.size()) {
            const DialogLine& l = dialog_lines[static_cast<std::size_t>(dialog_line)];
            dialog_speaker = l.speaker;
            dialog_text = l.text;
            dialog_color = l.color;
            dialog_continue = l.continue_;
            dialog_avatar = l.avatar;
        } else {
            // An index past the end, as after a last line with continue 1, leaves an empty text
            // that the next tap closes.
            dialog_speaker.clear();
            dialog_text.clear();
            dialog_continue = 0;
        }
        write_speed_ = static_cast<double>(dialog_text.size());
        fetch = false;
        return;
    }
    if (advance) {
        // The first tap during typing shows the whole line in this same call; a tap on a finished
        // line follows dialog_continue, and 2 matches neither branch, so the line stays.
        if (dialog_text.size() > dialog_output.size()) {
            dialog_output_speed = write_speed_;
        } else if (dialog_continue == 1) {
            dialog_line += 1;
            fetch = true;
        } else if (dialog_continue == 0) {
            world().destroy_all<o_dialogPar>();
        }
    }
    if (fetch) return;  // the next line loads in the next frame
    // Speeds of 0, 0.4, 0.8 and 1.2 show 0, 0, 0 and 1 characters. The speed keeps growing after
    // the end, so the length is capped at the text's size.
    const auto n = static_cast<std::size_t>(std::max(0.0, std::floor(dialog_output_speed)));
    dialog_output = dialog_text.substr(0, std::min(n, dialog_text.size()));
    dialog_output_speed += kTypeSpeed;
}

double o_Dialog_speaker::avatar_size() const {
    const SpriteInfo* s = world().assets().sprite_info(world().sprite("s_avatar"));
    // The fallback width keeps the box and its tap area usable when the sprite has no info.
    return s ? s->width : 190;
}

o_Dialog_speaker::Box o_Dialog_speaker::hit_box() const {
    if (type_ == 1) {
        const TerminalDrawData& t = g().TerminalDrawData;
        return {t.screenx, t.screeny, t.screenx + t.screenw, t.screeny + t.screenh - kTerminalButtonBand};
    }
    const double a = avatar_size();
    // With an avatar 190 wide this spans 30 to 1050 across and 430 to 620 down.
    return {kLeft, kTop, kLeft + a + kGap + kPanelW, kTop + a};
}

std::string o_Dialog_speaker::shown_text() const {
    std::string s = dialog_speaker + ": " + dialog_output;
    // Replaced after the typed part is cut, so a "#" counts as one typed character.
    std::replace(s.begin(), s.end(), '#', '\n');
    return s;
}

std::string o_Dialog_speaker::typed_lines(Draw& d, double wrap) const {
    std::string whole = dialog_speaker + ": " + dialog_text;
    std::replace(whole.begin(), whole.end(), '#', '\n');
    std::size_t left = shown_text().size();
    std::string out;
    // Each break of the layout uses up one character of the text: the space or line break it replaced.
    for (const std::string& line : d.text_lines(whole, wrap)) {
        const std::size_t take = std::min(left, line.size());
        out.append(line, 0, take);
        left -= take;
        if (left == 0) break;
        out += '\n';
        --left;
    }
    return out;
}

void o_Dialog_speaker::draw_gui() {
    Globals& G = g();
    World& w = world();
    if (G.Milestone <= 0 && !portrait_) type_ = 1;
    const bool enemies = w.exists("o_enemyPar");
    if (enemies) w.destroy_all<o_dialogPar>();

    // A tap on the box finishes the typing or moves on; it is used up here. Over a
    // terminal screen the touch belongs to the screen's own controls.
    const bool tappable = G.Gamestate == MainMenu || G.Gamestate == Idle || G.Gamestate == Arrived;
    const Box b = hit_box();
    activate_ = tappable && !enemies && G.k_TOUCH0 && G.Mx >= b.x1 && G.Mx <= b.x2 && G.My >= b.y1 && G.My <= b.y2;
    if (activate_) G.k_TOUCH0 = false;
    scr_get_dialog(activate_ || advance_);
    activate_ = advance_ = false;
    if (fetch) return;
    if (type_ == 1)
        draw_terminal();
    else
        draw_portrait();
}

void o_Dialog_speaker::draw_portrait() {
    World& w = world();
    Draw& d = draw_api();
    const double a = avatar_size();
    d.set_color(kTextGreen);
    d.set_alpha(1);
    d.set_font(w.font("fnt_Aero_small"));
    d.set_halign(0);
    d.set_valign(0);

    d.sprite(w.sprite("s_avatar"), 0, kLeft, kTop);
    d.rectangle(kLeft, kTop, kLeft + a, kTop + a, true);
    d.sprite(w.sprite("s_avatar_frame"), 0, kLeft, kTop);

    const double px = kLeft + a + kGap;
    d.rectangle_color(px, kTop, px + kPanelW, kTop + a, c_black, 0.5, false);
    d.rectangle_color(px, kTop, px + kPanelW, kTop + a, Color{0, 0, 255}, 0.5, true);
    d.sprite(w.sprite("s_dialog_frame"), 0, px, kTop);

    d.set_color(c_white);
    d.text_ext(px + kTextInset, kTextTop, typed_lines(d, kPanelW), kLineSep, kPanelW);
}

void o_Dialog_speaker::draw_terminal() {
    Globals& G = g();
    Draw& d = draw_api();
    const TerminalDrawData& t = G.TerminalDrawData;
    d.set_halign(0);
    d.set_valign(0);
    d.set_font(world().font("fnt_dialog"));
    d.set_color(G.GuiColor[2]);
    d.set_alpha(static_cast<float>(G.GuiAlpha[2]));
    d.text_ext(t.screenx, t.screeny, typed_lines(d, t.screenw), kTerminalSep, t.screenw);
}

}  // namespace zv
