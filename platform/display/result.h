// Results of the display services: 0 is success. The two codes that calling
// code tests keep their well-known values; the others are our own.
#pragma once
#include <cstdint>

namespace platform {

using DisplayResult = uint32_t;

inline constexpr DisplayResult kDisplayOk = 0;
inline constexpr DisplayResult kSurfaceLost =
    0x887601C2;  // lost to another application: Restore it
inline constexpr DisplayResult kStillDrawing = 0x8876021C;   // busy for a moment: try again
inline constexpr DisplayResult kDisplayFailed = 0x80004005;  // unspecified failure
inline constexpr DisplayResult kSurfaceBusy = 0x8A5F0001;    // locked, or a device context is out
inline constexpr DisplayResult kRectOutside = 0x8A5F0002;    // a rectangle outside either surface
inline constexpr DisplayResult kModeRefused = 0x8A5F0003;    // the display refuses that mode
inline constexpr DisplayResult kNotSupported = 0x8A5F0004;  // not offered by this surface or driver

}  // namespace platform
