#pragma once
// The object families other code tests against: enemies, allies, the two sides'
// projectiles and the equipped items.
#include "core/game.hpp"

namespace zv {

class o_enemyPar : public GameObject {
    ZV_OBJECT(o_enemyPar, GameObject)
};
class o_allyPar : public GameObject {
    ZV_OBJECT(o_allyPar, GameObject)
};
class o_bulletPar : public GameObject {
    ZV_OBJECT(o_bulletPar, GameObject)
};
class o_ebulletPar : public GameObject {
    ZV_OBJECT(o_ebulletPar, GameObject)
};
class o_equipPar : public GameObject {
    ZV_OBJECT(o_equipPar, GameObject)
};

}  // namespace zv
