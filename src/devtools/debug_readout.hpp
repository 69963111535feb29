#pragma once
// What an object shows of itself in the developer displays. The enemy family and
// the combat director implement these; the developer object only reads them, so it
// needs nothing else from those objects.
#include <optional>

namespace zv {

struct EnemyDebugView {
    double Hp_ = 0;
    double State_ = 0;
    double Maxspeed_ = 0;
    double Speed_ = 0;
    std::optional<double> Phase;    // the coin ship only
    double gotoX_ = 0, gotoY_ = 0;  // the movement target
};

class EnemyDebugSource {
public:
    virtual ~EnemyDebugSource() = default;
    virtual EnemyDebugView enemy_debug_view() const = 0;
};

struct CombatDebugView {
    int faction = 0;
    int threat = 0;
    int waves = 0;
};

class CombatDebugSource {
public:
    virtual ~CombatDebugSource() = default;
    virtual CombatDebugView combat_debug_view() const = 0;
};

}  // namespace zv
