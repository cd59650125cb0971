// Frames: the tree of the scene graph. Each frame has a transform relative to
// its parent and carries visuals (meshes, shadows) and lights; a frame without
// parent is a scene root, and only what hangs under a root is drawn.
#pragma once
#include <vector>

#include "platform/rm/color.h"
#include "platform/rm/math.h"
#include "platform/rm/object.h"

namespace rm {

class Light;
class Texture;
class Visual;

enum class Combine { Replace, Before, After };  // how a new transform joins the current one
enum class MaterialMode { FromMesh, FromFrame };

class Frame : public Object {
 public:
  static Frame* Create(
      Frame* parent);  // new frame (one reference for the caller) under parent, or a root
  ~Frame() override;

  // Tree.
  void AddChild(Frame* child);  // child moves here from any old parent, keeping its own transform
  void DeleteChild(Frame* child);  // detaches child when it hangs directly under this frame
  Frame* Parent() const { return parent_; }  // none for a root
  Frame* Root();                             // the root of the tree this frame hangs in
  const std::vector<Ref<Frame>>& Children() const { return children_; }

  // Placement; a null reference frame means world coordinates.
  void AddTranslation(Combine combine, Vector offset);  // Before acts in the frame's own axes
  void AddRotation(Combine combine, Vector axis,
                   float radians);                      // Before turns about the frame's own axes
  void SetPosition(Frame* reference, Vector position);  // origin at position in reference's axes
  void SetOrientation(Frame* reference, Vector direction,
                      Vector up);        // z along direction, y toward up
  Vector GetPosition(Frame* reference);  // origin in reference's axes
  void GetOrientation(Frame* reference, Vector& direction,
                      Vector& up);  // z and y axes in reference's axes
  void LookAt(Frame* target,
              Frame* reference);  // z toward target's origin, turning about x and y only (no roll)
  const Matrix& Transform() const { return transform_; }  // relative to the parent
  Matrix World();                                         // relative to the world

  // Contents.
  void AddVisual(Visual* visual);  // the frame draws visual (shared, referenced)
  void AddLight(Light* light);     // the frame carries light at its origin
  const std::vector<Ref<Visual>>& Visuals() const { return visuals_; }
  const std::vector<Ref<Light>>& Lights() const { return lights_; }

  // Material of its visuals under MaterialMode::FromFrame.
  void SetColor(Color color) { color_ = color; }
  void SetTexture(Texture* texture);  // null removes it
  void SetMaterialMode(MaterialMode mode) { material_mode_ = mode; }
  void SetZbufferEnabled(bool) {}  // accepted; the renderer depth-tests every visual
  Color GetColor() const { return color_; }
  Texture* GetTexture() const { return texture_.get(); }
  MaterialMode GetMaterialMode() const { return material_mode_; }

  // Roots only: the colour that viewports seeing this scene are cleared to.
  void SetSceneBackground(Color color) { background_ = color; }
  Color SceneBackground() const { return background_; }

 private:
  Frame() = default;
  Matrix ParentWorld();

  Frame* parent_ = nullptr;
  std::vector<Ref<Frame>> children_;
  std::vector<Ref<Visual>> visuals_;
  std::vector<Ref<Light>> lights_;
  Matrix transform_;
  Color color_;
  Ref<Texture> texture_;
  MaterialMode material_mode_ = MaterialMode::FromMesh;
  Color background_{0, 0, 0};
};

}  // namespace rm
