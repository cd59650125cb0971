// Materials: how the surfaces of a mesh take the lights' highlights and what
// light they give off themselves. A material made with only a power reflects
// highlights in white (their brightness set by the power alone) and gives off
// no light.
#pragma once
#include "platform/rm/color.h"
#include "platform/rm/object.h"

namespace rm {

class Material : public Object {
 public:
  static Material* Create(float power) {
    return new Material(power);
  }                                                     // one reference for the caller
  void SetPower(float power) { power_ = power; }        // sharpness of the highlights
  void SetSpecular(Color color) { specular_ = color; }  // colour of the highlights
  void SetEmissive(Color color) { emissive_ = color; }  // light of its own
  float Power() const { return power_; }
  Color Specular() const { return specular_; }
  Color Emissive() const { return emissive_; }

 private:
  explicit Material(float power) : power_(power) {}
  float power_;
  Color specular_{1, 1, 1};
  Color emissive_{0, 0, 0};
};

}  // namespace rm
