// DirectDraw screen set-up: the display object and its six surfaces, the
// display globals every drawing operation reads, and the engine's master
// start-up, which brings up the other layers in a fixed order.
#pragma once
#include <cstdint>

#include "platform/display/display.h"

extern int32_t ScreenWidth, ScreenHeight;        // the size passed to DirectDraw::Screen
extern int32_t AddOnDevice;                      // 1 when a secondary 3D driver was accepted
extern int32_t CanStretch;                       // 1 when the driver in use stretches blits
extern uint32_t RedMask, GreenMask, BlueMask;    // the Back surface's channel masks
extern int32_t RedShift, GreenShift, BlueShift;  // trailing zero bits of each mask
extern int32_t SinTable[450];  // 360 * sin(i degrees), truncated; entry i + 90 is a cosine
extern int32_t ClipLeft, ClipTop, ClipRight,
    ClipBottom;  // clip rectangle; right and bottom exclusive

extern platform::Display* DirectDrawObject;  // null until created and after release
extern platform::Surface* FrontSurface;      // what is shown
extern platform::Surface* BackSurface;       // the frame being drawn
extern platform::Surface* Surface3D;         // the 3D device renders here; key black
extern platform::Surface* ZBufferSurface;    // attached to the Back surface
inline constexpr int32_t kStartZBufferDepth = 16;
extern int32_t ZBufferDepth;    // z-buffer bits, chosen by Direct3D::Init (16 until then)
extern uint32_t ZBufferMemory;  // z-buffer memory kind, chosen by Direct3D::Init

namespace DirectDraw {

int32_t Screen(int32_t width, int32_t height);  // display, surfaces, globals, then the other
                                                // layers; 1, or 0 after an error box
void SetClip(int32_t left, int32_t top, int32_t right,
             int32_t bottom);  // sets the four clip globals
void SetTrueColor();           // ColorDepth = 32; call before DirectDraw::Screen
// Driver enumeration callback: accepts the first secondary driver with 3D
// hardware and textures into *context (a platform::Display**); 0 stops.
int32_t FindDriver(const platform::DriverId* id, const char* description, const char* name,
                   void* context);
void Release();     // frees every picture, surface and the display object
void ResetState();  // closes open contexts, frees everything, then every table, phase and
                    // global of the layer back to program start; safe before DirectDraw::Screen

}  // namespace DirectDraw
