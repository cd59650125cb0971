// The x86-64 vector keyed copies, each compiled for its own instruction set
// through function target attributes and used only where the processor has it.
#pragma once
#include "platform/display/blitter.h"

namespace platform::blit_routines::x86 {

void Keyed16Sse2(const BlitJob& job);  // every x86-64 processor
void Keyed32Sse2(const BlitJob& job);
void Keyed16Avx2(const BlitJob& job);  // only where the processor has AVX2
void Keyed32Avx2(const BlitJob& job);
void Keyed16Avx512(const BlitJob& job);  // only where it has AVX-512 F and BW
void Keyed32Avx512(const BlitJob& job);

}  // namespace platform::blit_routines::x86
