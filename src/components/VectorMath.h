#pragma once

// The C library's exp, pow, sinh and cosh under names of their own that carry the vector
// variants of glibc's vector math library (libmvec): in a loop marked `#pragma omp simd`
// (compiled with -fopenmp-simd) GCC calls _ZGVdN4v_exp and the like, four values at a time
// on AVX2 and two on SSE2; anywhere else they are the scalar functions. The library itself
// declares its variants only under -ffast-math, which would change NaN and rounding
// everywhere. They are declared const (errno, which they may set, is never read here), so
// that a loop may call them between its loads and stores. A vector variant is within 4 units in the
// last place of the exact result; exp and pow there are within 1.

namespace qxm::vector {

#pragma omp declare simd notinbranch
[[gnu::const]] double exp(double x) noexcept __asm__("exp");
#pragma omp declare simd notinbranch
[[gnu::const]] double pow(double x, double y) noexcept __asm__("pow");
#pragma omp declare simd notinbranch
[[gnu::const]] double sinh(double x) noexcept __asm__("sinh");
#pragma omp declare simd notinbranch
[[gnu::const]] double cosh(double x) noexcept __asm__("cosh");

}  // namespace qxm::vector
