#pragma once

// The C library's exp, pow, sinh and cosh under names of their own that carry the vector
// variants of glibc's vector math library (libmvec): in a loop marked `#pragma omp simd`
// (compiled with -fopenmp-simd) GCC calls _ZGVdN4v_exp and the like, four values at a time
// on AVX2 and two on SSE2; anywhere else they are the scalar functions. The library itself
// declares its variants only under -ffast-math, which would change NaN and rounding
// everywhere. They are declared const (errno, which they may set, is never read here), so
// that a loop may call them between its loads and stores. A vector variant is within 4 units in the
// last place of the exact result; exp and pow there are within 1.

// The vector variants are declared only where the loops are compiled with -fopenmp-simd
// (QXM_OPENMP_SIMD); elsewhere the pragma would be an unknown one.
#ifdef QXM_OPENMP_SIMD
#define QXM_DECLARE_SIMD _Pragma("omp declare simd notinbranch")
#else
#define QXM_DECLARE_SIMD
#endif

namespace qxm::vector {

QXM_DECLARE_SIMD
[[gnu::const]] double exp(double x) noexcept __asm__("exp");
QXM_DECLARE_SIMD
[[gnu::const]] double pow(double x, double y) noexcept __asm__("pow");
QXM_DECLARE_SIMD
[[gnu::const]] double sinh(double x) noexcept __asm__("sinh");
QXM_DECLARE_SIMD
[[gnu::const]] double cosh(double x) noexcept __asm__("cosh");

}  // namespace qxm::vector
