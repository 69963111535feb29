#include "starmap/sys_navigation.hpp"

namespace zv {

void register_starmap(ObjectRegistry& r) {
    r.add<sys_Navigation>();
    r.add<o_point_of_interest>();
}

}  // namespace zv
