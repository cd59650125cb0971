// Kernels marked EFFECTS_VECTOR_CLONES are compiled twice, for AVX2 and for
// the baseline, and the loader picks the one the processor runs.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__linux__)
#define EFFECTS_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define EFFECTS_VECTOR_CLONES
#endif
