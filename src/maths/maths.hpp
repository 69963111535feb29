#pragma once
// The game's transcendental functions: one implementation (musl's, in third_party/musl-math)
// compiled into every build, so that a replay ends on the same state in the browser as on the
// desktop. C libraries differ in the last bit of sin, exp, pow and the like; that bit grows
// into a different fight. Functions IEEE 754 defines exactly (sqrt, floor, ceil, round, fabs,
// fmod) give the same result everywhere and stay std::.
#include <type_traits>

extern "C" {
double zv_libm_sin(double) noexcept;
double zv_libm_cos(double) noexcept;
double zv_libm_tan(double) noexcept;
double zv_libm_atan2(double, double) noexcept;
double zv_libm_exp(double) noexcept;
double zv_libm_pow(double, double) noexcept;
double zv_libm_tanh(double) noexcept;
double zv_libm_log10(double) noexcept;
double zv_libm_hypot(double, double) noexcept;
}

namespace zv::maths {

namespace detail {
template <class T>
concept Number = std::is_arithmetic_v<T>;
// float in, float out, as <cmath>'s float overloads; any other number is worked in double.
template <class... T>
using Result = std::conditional_t<(std::is_same_v<T, float> && ...), float, double>;
}  // namespace detail

#define ZV_MATHS_1(name)                                                               \
    template <detail::Number T>                                                        \
    inline detail::Result<T> name(T x) noexcept {                                      \
        return static_cast<detail::Result<T>>(zv_libm_##name(static_cast<double>(x))); \
    }
#define ZV_MATHS_2(name)                                                                                          \
    template <detail::Number A, detail::Number B>                                                                 \
    inline detail::Result<A, B> name(A a, B b) noexcept {                                                         \
        return static_cast<detail::Result<A, B>>(zv_libm_##name(static_cast<double>(a), static_cast<double>(b))); \
    }
ZV_MATHS_1(sin)
ZV_MATHS_1(cos)
ZV_MATHS_1(tan)
ZV_MATHS_1(exp)
ZV_MATHS_1(tanh)
ZV_MATHS_1(log10)
ZV_MATHS_2(atan2)
ZV_MATHS_2(pow)
ZV_MATHS_2(hypot)
#undef ZV_MATHS_1
#undef ZV_MATHS_2

}  // namespace zv::maths
