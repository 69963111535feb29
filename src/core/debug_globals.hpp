#pragma once
// The developer displays' global data: the overlay colour and where the print
// lines go. Debug itself lives with the system globals, since the round buttons
// and the mining run read it too.
#include "platform/types.hpp"

namespace zv {

struct DebugGlobals {
    Color DebugColor{0, 128, 0};
    double VAR_BAR_X = 0, VAR_BAR_Y = 0;  // origin of the print lines
    int VAR_BAR_LENGTH = 0;               // lines printed since the last reset
    double VAR_BAR_ROW_DELTA = 20;        // pixels between lines
};

}  // namespace zv
