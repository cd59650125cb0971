// Picture objects: one table of 1024 rows, each a surface with the name it was
// loaded from and its key colour, so that lost surfaces can be restored and
// their pictures reloaded. Rows 0 and 1 are the Buffer and Screen surfaces.
#pragma once
#include <cstdint>

#include "platform/display/bmp.h"
#include "platform/display/display.h"

inline constexpr int32_t kPictureCount = 1024;
inline constexpr uint32_t kKeyFromPixel = 0xFFFFFFFF;  // key colour: the picture's top-left pixel

struct PictureSlot {
  platform::Surface* surface;  // null when none
  char name[32];               // file or resource name; "*" for a created object; empty when free
  uint32_t key_color;          // GDI colour 0x00BBGGRR of the source key, or kKeyFromPixel
};

extern PictureSlot PictureTable[kPictureCount];
extern uint32_t KeyColor;               // key rule for objects loaded or created from now on
extern int32_t KeyFromPixel;            // 1: they take their key from their top-left pixel
extern int32_t FadeMask;                // ObjectNo of the fade mask
extern int32_t ScrollPage, ScrollTile;  // the scroll viewer's pictures; 0 when not loaded
extern int32_t ScrollHeight;            // the page's height in pixels
extern float ScrollPosition;            // the scroll viewer's position in its page

void ClearPictureSlots();  // rows 2..1023 empty, scroll pictures forgotten (screen set-up)
PictureSlot* PictureRow(int32_t n);  // row n, or null for a number outside the table
platform::Surface* PictureSurface(
    int32_t n);  // the surface of picture n; null outside the table or when none

namespace DirectDraw {

int32_t LoadObject(const char* name);  // picture from a file below the program folder, else a
                                       // bitmap resource; ObjectNo or 0
int32_t CreateObject();                // screen-sized empty picture named "*"; ObjectNo or 0
int32_t SwapObject(const char* name, int32_t n);  // reloads row n from another file; 1 or 0
void ReleaseObject(int32_t n);                    // frees row n if it has a surface
void Restore();                    // restores lost surfaces and reloads file-backed pictures
void SetKeyColor(uint32_t color);  // key rule: this GDI colour
void SetKeyFromPixel();            // key rule: the top-left pixel
void SetObjectKey(int32_t n, uint32_t color);  // row n keyed with this GDI colour
void SetObjectKeyFromPixel(int32_t n);         // row n keyed with its top-left pixel
void CopyColorKey(int32_t dst,
                  int32_t src);       // row dst gets row src's key (its recorded colour stays)
void LoadFadeMask(const char* name);  // FadeMask = the picture, keyed black
void LoadScrollPictures(const char* page, const char* tile,
                        int32_t height);  // the scroll viewer's page and tile

// Building blocks. A GDI bitmap is a decoded picture.
platform::Surface* LoadBitmap(
    platform::Display* display, const char* path, int32_t width,
    int32_t height);  // new surface holding the resource or file (0 size: its own); null on failure
uint32_t CopyBitmap(platform::Surface* surface, const platform::DecodedBitmap* bitmap, int32_t x,
                    int32_t y, int32_t width,
                    int32_t height);  // stretches the part over the surface; 0 or a failure code
uint32_t MatchColor(
    platform::Surface* surface,
    uint32_t color);  // pixel value of a GDI colour (kKeyFromPixel: the top-left pixel)
void SetColorKey(platform::Surface* surface, uint32_t color);  // source key = MatchColor's value

}  // namespace DirectDraw
