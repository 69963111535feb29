#pragma once
// Touch-downs and lifts per frame, with the flags the game must see: one table that the
// window host and the touch-script player are both held to.
#include <string>
#include <vector>

#include "platform/input.hpp"

namespace zv::test {

struct FingerCase {
    const char* name;
    std::vector<std::string> events;  // per frame, in order: 'd' down, 'u' up
    std::vector<std::string> flags;   // per frame: P pressed, H held, R released, '.' not
};

inline const std::vector<FingerCase>& finger_cases() {
    static const std::vector<FingerCase> cases = {
        {"tap over frames", {"d", "", "u", ""}, {"PH.", ".H.", "..R", "..."}},
        {"tap within one frame", {"du", "", ""}, {"PH.", "..R", "..."}},
        {"down, up, down in one frame", {"dud", "", ""}, {"PH.", ".H.", ".H."}},
        {"lift and a new touch in one frame", {"d", "ud", "", "u"}, {"PH.", "PHR", ".H.", "..R"}},
        {"a touch where a held-over lift lands", {"du", "d", "u"}, {"PH.", "PHR", "..R"}},
        {"lift with no finger down", {"u", ""}, {"...", "..."}},
    };
    return cases;
}

inline std::string flags_of(const InputFrame& in) {
    return {in.pressed ? 'P' : '.', in.held ? 'H' : '.', in.released ? 'R' : '.'};
}

}  // namespace zv::test
