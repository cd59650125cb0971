// Viewports: what a camera frame sees, drawn into a rectangle of a device.
// The camera looks along its own +z axis with its +y axis up; at unit
// distance the view spans -field..+field across the rectangle's shorter side
// (field 0.5 unless set), with square pixels. Only what lies between the
// front and back planes is drawn.
#pragma once
#include <vector>

#include "platform/rm/device.h"
#include "platform/rm/frame.h"
#include "platform/rm/raster.h"
#include "platform/rm/visual.h"

namespace rm {

struct Homogeneous {
  float x = 0, y = 0, z = 0, w = 0;  // screen x = x / w, y = y / w; 0 <= z < w between the planes
};

struct PickHit {
  Visual* visual = nullptr;
  std::vector<Frame*> path;  // from the scene root down to the frame carrying the visual
  float depth = 0;           // 0 at the front plane, 1 at the back plane
};

class Viewport : public Object {
 public:
  // A viewport of device seen through camera, at x, y with the given size; one reference for the
  // caller.
  static Viewport* Create(Device* device, Frame* camera, int x, int y, int width, int height);
  ~Viewport() override;  // leaves the device's list of viewports

  void SetFront(float distance) { front_ = distance; }
  void SetBack(float distance) { back_ = distance; }
  float Front() const { return front_; }
  float Back() const { return back_; }
  float Field() const { return field_; }
  void Configure(int x, int y, int width,
                 int height);  // moves and resizes the rectangle; 0 x 0 draws nothing
  void ForceUpdate(int left, int top, int right,
                   int bottom);  // marks an area to be refreshed by the next frame
  Frame* Camera() const { return camera_.get(); }
  int X() const { return x_; }
  int Y() const { return y_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  Homogeneous Transform(Vector world) const;      // a world point in homogeneous screen coordinates
  std::vector<PickHit> Pick(int x, int y) const;  // the visuals under pixel x, y, nearest first
  // Clears the rectangle and draws the scene; colour and depth say what the
  // target and its depth buffer hold, before and after.
  void Draw(const RasterTarget& target, platform::SurfaceContent& colour,
            platform::DrawnRegion& depth, uint32_t& triangles) const;

 private:
  Viewport(Device* device, Frame* camera) : device_(device), camera_(camera) {}
  Ref<Device> device_;
  Ref<Frame> camera_;
  int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  float front_ = 1, back_ = 100, field_ = 0.5f;
};

}  // namespace rm
