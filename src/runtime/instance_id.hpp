#pragma once
#include <cstdint>
#include <functional>

namespace zv {

// A handle to an instance that never dangles: ids are never reused, and looking up
// the id of a destroyed instance finds nothing.
struct InstanceId {
    std::uint64_t value = 0;
    constexpr explicit operator bool() const { return value != 0; }
    friend constexpr bool operator==(InstanceId, InstanceId) = default;
    static constexpr InstanceId none() { return {}; }
};

}  // namespace zv

template <>
struct std::hash<zv::InstanceId> {
    std::size_t operator()(zv::InstanceId id) const noexcept { return std::hash<std::uint64_t>{}(id.value); }
};
