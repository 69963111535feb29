#pragma once
// What a frame drew, read back as boxes from the recording renderer: every text's box as
// the real fonts lay it out, the panels and buttons' pictures. The faults a player sees
// in them (a text cut by the screen or its panel, two texts on each other, a label
// crossing a button's edge) come out as one message each.
#include <string>
#include <vector>

#include "platform/recording_renderer.hpp"

namespace zv::test {

struct Box {
    float l = 0, t = 0, r = 0, b = 0;
    float w() const { return r - l; }
    float h() const { return b - t; }
};

struct Drawn {
    Box box;
    std::string what;  // the text, or the sprite's name
    SurfaceIndex target = kNoAsset;
    std::size_t order = 0;  // in the frame's draw calls
};

struct Frame {
    std::vector<Drawn> texts;
    std::vector<Drawn> panels;   // holo backs, the terminal, outlined boxes
    std::vector<Drawn> buttons;  // button pictures
    std::vector<Drawn> sprites;  // every sprite drawn, by name
    std::vector<Drawn> fills;    // opaque filled rectangles: what they cover is not seen
    int screen_w = 0, screen_h = 0;
};

// The boxes of the last frame r recorded, texts measured with r's metrics.
Frame read_frame(RecordingRenderer& r, const AssetCatalog& assets);
// One line per fault.
std::vector<std::string> layout_faults(const Frame& f, const RecordingRenderer& r);

// The box of the first text drawn with this string (or one containing it), on the screen or in
// a surface; false when none was drawn.
bool find_text(const Frame& f, const std::string& s, Drawn& out);

}  // namespace zv::test
