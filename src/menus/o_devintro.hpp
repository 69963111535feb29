#pragma once
// The developer's note that a new player reads before the opening scene: a full-screen
// page with a portrait and one "Continue" button that starts the contact's message.
#include <string>

#include "core/game.hpp"

namespace zv {

class o_devintro final : public GameObject {
    ZV_OBJECT(o_devintro, GameObject)
public:
    static constexpr double kTextX = 100, kTextY = 100, kTextSep = 75;
    static constexpr double kPortraitX = 100, kPortraitY = 1150, kPortraitGap = 30;
    static constexpr double kButtonFromBottom = 300, kButtonCircle = 150, kButtonReach = 200, kButtonMargin = 60;

    void create() override { depth = -10000; }
    void draw_gui() override;
};

// The note, lines ending in CR LF.
const std::string& devintro_text();

}  // namespace zv
