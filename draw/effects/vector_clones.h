// Kernels marked EFFECTS_VECTOR_CLONES are compiled twice, for AVX2 and for
// the baseline, and the loader picks the one the processor runs (an ifunc,
// which the GNU C library resolves). Clang cannot yet clone function
// templates, so its builds, like those without vector routines, compile the
// kernels once for the baseline.
#pragma once

#if defined(SKYFANG_X86_SIMD) && defined(__x86_64__) && defined(__linux__) && !defined(__clang__)
#define EFFECTS_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define EFFECTS_VECTOR_CLONES
#endif
