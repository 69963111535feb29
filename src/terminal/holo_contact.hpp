#pragma once
// The talking contact of the opening scene: a hologram that lives while its message
// plays and then hands over to the start of play.
#include "terminal/sys_hologram.hpp"

namespace zv {

class holo_Contact final : public sys_Hologram {
    ZV_OBJECT(holo_Contact, sys_Hologram)
public:
    void create() override;
    void end_step() override;  // ends the scene once its voice has stopped

    Voice voice_;
};

}  // namespace zv
