/* Included before every file here: gives musl's functions names of their own, so that neither
 * the C library of the desktop nor the browser's (itself a musl) is ever linked in their place,
 * and keeps the results independent of the target's fused multiply-add. */
#include <math.h> /* the C library's own declarations first, under their own names */
#undef __FP_FAST_FMA
#define hidden __attribute__((__visibility__("hidden")))
#define sin zv_libm_sin
#define cos zv_libm_cos
#define tan zv_libm_tan
#define atan zv_libm_atan
#define atan2 zv_libm_atan2
#define exp zv_libm_exp
#define expm1 zv_libm_expm1
#define pow zv_libm_pow
#define tanh zv_libm_tanh
#define log10 zv_libm_log10
#define hypot zv_libm_hypot
#define __sin zv_libm__sin
#define __cos zv_libm__cos
#define __tan zv_libm__tan
#define __rem_pio2 zv_libm__rem_pio2
#define __rem_pio2_large zv_libm__rem_pio2_large
#define __exp_data zv_libm__exp_data
#define __pow_log_data zv_libm__pow_log_data
#define __math_divzero zv_libm__math_divzero
#define __math_invalid zv_libm__math_invalid
#define __math_oflow zv_libm__math_oflow
#define __math_uflow zv_libm__math_uflow
#define __math_xflow zv_libm__math_xflow
/* declared by libm.h, and by some C libraries as their own */
#define __expo2 zv_libm__expo2
#define __rem_pio2f zv_libm__rem_pio2f
#define __sindf zv_libm__sindf
#define __cosdf zv_libm__cosdf
#define __tandf zv_libm__tandf
#define __expo2f zv_libm__expo2f
#define __rem_pio2l zv_libm__rem_pio2l
#define __sinl zv_libm__sinl
#define __cosl zv_libm__cosl
#define __tanl zv_libm__tanl
#define __polevll zv_libm__polevll
#define __p1evll zv_libm__p1evll
#define __lgamma_r zv_libm__lgamma_r
#define __lgammaf_r zv_libm__lgammaf_r
#define __math_xflowf zv_libm__math_xflowf
#define __math_uflowf zv_libm__math_uflowf
#define __math_oflowf zv_libm__math_oflowf
#define __math_divzerof zv_libm__math_divzerof
#define __math_invalidf zv_libm__math_invalidf
#define __math_invalidl zv_libm__math_invalidl

double sin(double);
double cos(double);
double tan(double);
double atan(double);
double atan2(double, double);
double exp(double);
double expm1(double);
double pow(double, double);
double tanh(double);
double log10(double);
double hypot(double, double);
