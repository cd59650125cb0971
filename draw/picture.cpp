// The picture table: load, create, swap, release, keys and restore.
#include "draw/picture.h"

#include <cstdio>
#include <cstring>

#include "app/directsystem.h"
#include "draw/screen.h"
#include "platform/display/bitmap_resources.h"

PictureSlot PictureTable[kPictureCount];
uint32_t KeyColor = 0;
int32_t KeyFromPixel = 0;
int32_t FadeMask = 0;
int32_t ScrollPage = 0, ScrollTile = 0;
int32_t ScrollHeight = 0;
float ScrollPosition = 0.0f;

namespace {

constexpr size_t kMaxNameLength = 30;
constexpr int32_t kFirstHandedOut = 2;

void ClearSlot(PictureSlot& slot) {
  slot.surface = nullptr;
  slot.name[0] = '\0';
  slot.key_color = 0;
}

void SetName(PictureSlot& slot, const char* name) {
  std::snprintf(slot.name, sizeof slot.name, "%s", name);
}

// The lowest free row from 2, or 0 after the too-many-objects box.
int32_t TakeFreeRow(const char* operation) {
  for (int32_t n = kFirstHandedOut; n < kPictureCount; ++n)
    if (PictureTable[n].name[0] == '\0') return n;
  return DirectSystem::ReportError(operation, "オブジェクト数が多すぎます");
}

void ApplyKeyRule(int32_t n) {
  PictureSlot& slot = PictureTable[n];
  slot.key_color = KeyFromPixel ? kKeyFromPixel : KeyColor;
  DirectDraw::SetColorKey(slot.surface, slot.key_color);
}

// Loading steps shared by load and swap: the file below the program folder,
// else a bitmap resource of that name.
bool LoadInto(int32_t n, const char* name) {
  char path[256];
  std::snprintf(path, sizeof path, "%s%s", DirectSystem::GetPath(0), name);
  PictureSlot& slot = PictureTable[n];
  slot.surface = DirectDraw::LoadBitmap(DirectDrawObject, path, 0, 0);
  if (slot.surface != nullptr) return true;
  platform::DecodedBitmap bitmap;
  if (DirectDrawObject == nullptr || !platform::LoadBitmapResource(name, bitmap)) return false;
  DirectDrawObject->CreateSurface(
      {platform::surface_caps::kOffscreenPlain, bitmap.width, bitmap.height}, &slot.surface);
  return slot.surface != nullptr && DirectDraw::CopyBitmap(slot.surface, &bitmap, 0, 0, 0, 0) == 0;
}

void RestoreIfLost(platform::Surface* surface) {
  if (surface != nullptr && surface->IsLost()) surface->Restore();
}

}  // namespace

void ClearPictureSlots() {
  for (int32_t n = kFirstHandedOut; n < kPictureCount; ++n) ClearSlot(PictureTable[n]);
  ScrollPage = 0;
  ScrollTile = 0;
}

PictureSlot* PictureRow(int32_t n) {
  return n >= 0 && n < kPictureCount ? &PictureTable[n] : nullptr;
}

platform::Surface* PictureSurface(int32_t n) {
  const PictureSlot* slot = PictureRow(n);
  return slot != nullptr ? slot->surface : nullptr;
}

int32_t DirectDraw::LoadObject(const char* name) {
  if (std::strlen(name) > kMaxNameLength)
    return DirectSystem::ReportError("DirectDraw::LoadObject",
                                     "ファイル名またはリソース名が長すぎます");
  const int32_t n = TakeFreeRow("DirectDraw::LoadObject");
  if (n == 0) return 0;
  SetName(PictureTable[n], name);
  if (!LoadInto(n, name))
    return DirectSystem::ReportError("DirectDraw::LoadObject", "BMPファイルを読み込めません");
  ApplyKeyRule(n);
  return n;
}

int32_t DirectDraw::CreateObject() {
  const int32_t n = TakeFreeRow("DirectDraw::CreateObject");
  if (n == 0) return 0;
  PictureSlot& slot = PictureTable[n];
  SetName(slot, "*");
  if (DirectDrawObject != nullptr)
    DirectDrawObject->CreateSurface(
        {platform::surface_caps::kOffscreenPlain, ScreenWidth, ScreenHeight}, &slot.surface);
  if (slot.surface == nullptr)
    return DirectSystem::ReportError("DirectDraw::CreateObject", "スプライトを作成できません");
  ApplyKeyRule(n);
  return n;
}

int32_t DirectDraw::SwapObject(const char* name, int32_t n) {
  if (std::strlen(name) > kMaxNameLength)
    return DirectSystem::ReportError("DirectDraw::SwapObject",
                                     "ファイル名またはリソース名が長すぎます");
  if (PictureRow(n) == nullptr) return 0;  // no such row to load into
  PictureSlot& slot = PictureTable[n];
  if (slot.surface != nullptr) slot.surface->Release();
  slot.surface = nullptr;
  char copy[32];
  std::snprintf(copy, sizeof copy, "%s", name);  // name may be the row's own
  SetName(slot, copy);
  if (!LoadInto(n, copy))
    return DirectSystem::ReportError("DirectDraw::SwapObject", "BMPファイルを読み込めません");
  ApplyKeyRule(n);
  return 1;
}

void DirectDraw::ReleaseObject(int32_t n) {
  PictureSlot* slot = PictureRow(n);
  if (slot == nullptr || slot->surface == nullptr) return;
  slot->surface->Release();
  ClearSlot(*slot);
}

void DirectDraw::Restore() {
  if (FrontSurface != nullptr) FrontSurface->Restore();
  if (!AddOnDevice) RestoreIfLost(BackSurface);
  if (Surface3D != nullptr) Surface3D->Restore();
  if (ZBufferSurface != nullptr) ZBufferSurface->Restore();
  RestoreIfLost(PictureTable[0].surface);
  RestoreIfLost(PictureTable[1].surface);
  for (int32_t n = kFirstHandedOut; n < kPictureCount; ++n) {
    PictureSlot& slot = PictureTable[n];
    if (slot.name[0] == '\0' || slot.surface == nullptr || !slot.surface->IsLost()) continue;
    slot.surface->Restore();
    if (slot.name[0] == '*') continue;  // a created object: its owner redraws it
    SetKeyColor(slot.key_color);
    SwapObject(slot.name, n);
  }
}

void DirectDraw::SetKeyColor(uint32_t color) {
  KeyColor = color;
  KeyFromPixel = 0;
}

void DirectDraw::SetKeyFromPixel() { KeyFromPixel = 1; }

void DirectDraw::SetObjectKey(int32_t n, uint32_t color) {
  PictureSlot* slot = PictureRow(n);
  if (slot == nullptr) return;
  slot->key_color = color;
  if (slot->surface != nullptr) SetColorKey(slot->surface, color);
}

void DirectDraw::SetObjectKeyFromPixel(int32_t n) { SetObjectKey(n, kKeyFromPixel); }

void DirectDraw::CopyColorKey(int32_t dst, int32_t src) {
  uint32_t low, high;
  platform::Surface* from = PictureSurface(src);
  platform::Surface* to = PictureSurface(dst);
  if (from != nullptr && to != nullptr && from->GetColorKey(low, high)) to->SetColorKey(low, high);
}

void DirectDraw::LoadFadeMask(const char* name) {
  SetKeyColor(0);
  FadeMask = LoadObject(name);
}

void DirectDraw::LoadScrollPictures(const char* page, const char* tile, int32_t height) {
  SetKeyColor(0);
  if (ScrollPage == 0) {
    ScrollPage = LoadObject(page);
    ScrollTile = LoadObject(tile);
  } else {
    SwapObject(page, ScrollPage);
    SwapObject(tile, ScrollTile);
  }
  ScrollPosition = 0.0f;
  ScrollHeight = height;
}
