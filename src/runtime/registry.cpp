/*
 * Looks up object names in the registration map; an unknown name gives null, and a family gives a
 * type but no factory.
 */
#include "runtime/world.hpp"

namespace zv {

const ObjectType* ObjectRegistry::type(std::string_view name) const {
    auto it = entries_.find(std::string(name));
    return it == entries_.end() ? nullptr : it->second.type;
}

Factory ObjectRegistry::factory(std::string_view name) const {
    auto it = entries_.find(std::string(name));
    return it == entries_.end() ? nullptr : it->second.make;
}

}  // namespace zv
