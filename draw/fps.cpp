// The frame-rate line: frames counted over 2-second windows of the tick count.
#include "draw/text.h"
#include "platform/os/clock.h"

float FrameRate = 0.0f;
uint32_t FpsDeadline = 0;
int32_t FpsFrames = 0;
float FpsMaximum = 0.0f;
float FpsMinimum = kStartFpsMinimum;

void DirectDraw::ShowFps() {
  if (os::GetTickCount() >= FpsDeadline) {
    FrameRate = FpsFrames / 2.0f;
    if (FrameRate > FpsMaximum) FpsMaximum = FrameRate;
    if (FrameRate > 0 && FrameRate < FpsMinimum) FpsMinimum = FrameRate;
    FpsDeadline = os::GetTickCount() + 2000;
    FpsFrames = 0;
  }
  if (++FpsFrames > 999) FpsFrames = 999;
  PrintFormat(0, 0, "%3.1f fps ( max %3.1f / min %3.1f )", static_cast<double>(FrameRate),
              static_cast<double>(FpsMaximum), static_cast<double>(FpsMinimum));
}
