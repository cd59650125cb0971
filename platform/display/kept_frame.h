// The last presented picture that both backends keep. It is kept as a view of
// the surface it was shown from and copied only when that memory is about to
// be written without being shown again, or freed; a present costs no copy.
#pragma once
#include <cstddef>

#include "platform/display/bmp.h"
#include "platform/pixels.h"

namespace platform {

bool CapturePresentedFrame(DecodedBitmap& out);  // the kept picture; false until one was presented
// Called with every picture as it is presented, on either backend, so that
// tests can compare whole runs frame by frame; null stops it.
using PresentObserver = void (*)(const PixelBuffer& frame);
void SetPresentObserver(PresentObserver observer);

namespace kept_frame {

void Keep(const PixelBuffer& frame);  // remembers where the presented picture lies
void Settle(const uint8_t* memory,
            size_t size);  // copies the picture now if it lies in this memory
void Forget();             // no picture kept any more

}  // namespace kept_frame

}  // namespace platform
