// The Direct3D layer: the 3D scene of the game on the retained-mode scene
// graph. Models are frames carrying meshes from X files, placed in game
// coordinates (x right, y down, z toward the viewer), which the scene holds at
// (x, -y, -z); angles are degrees unless said otherwise. Failures show an error
// box through DirectSystem::ReportError and give 0.
#pragma once
#include <cstdint>

namespace rm {
class Device;
class Frame;
class Light;
class System;
class Texture;
class Viewport;
struct DeviceDescription;
}  // namespace rm

typedef rm::Frame* ModelNo;      // a model: its frame in the scene; 0 none
typedef rm::Texture* TextureNo;  // a loaded texture; 0 none

namespace Direct3D {

// ---- Device state, start-up and rendering --------------------------------

extern int32_t DeviceChosen;      // identifier of the accepted device; 0 none
extern int32_t HardwareChosen;    // 1 once a device was accepted by its hardware description
extern int32_t WantedColorModel;  // colour model the enumeration accepts: 2 RGB, 1 mono
extern rm::System* RetainedRoot;  // the retained-mode root
extern rm::Device* RenderDevice;  // device drawing into the 3D surface
extern ModelNo SceneRoot;         // frame under which every model, light and camera hangs
extern uint32_t TrianglesAtShow;  // device count at the previous ShowPolygons
extern uint32_t TrianglesAtGet;   // device count at the previous GetPolygons

// Chooses the device and with it the screen's ZBufferDepth and ZBufferMemory;
// 1, or 0 after "Direct3Dが使用できません".
int32_t Init();
// Judges one enumerated device (its hardware and software descriptions); always 1, go on.
int32_t EnumDevice(int32_t device, const char* description, const char* name,
                   const rm::DeviceDescription* hardware, const rm::DeviceDescription* software,
                   void* context);
void CreateDevice();  // root, render device on the 3D surface, settings; clears models, cameras and
                      // lights
void SetBackground(float red, float green,
                   float blue);  // creates the scene root once; its background colour
void Render();  // forces camera updates, resets the motion counters, ticks the scene into the 3D
                // surface
void ShowPolygons();     // draws "N ppf ( N pps )", triangles per frame and per second, under the
                         // frame-rate line
uint32_t GetPolygons();  // triangles drawn since the previous call
void Release();          // releases the device interfaces and the retained-mode root
void ResetState();       // every table and setting back to program start, all it holds released

// ---- Models, textures and load options ------------------------------------

struct LoadOptions {
  int32_t wireframe = 0, flat = 0, unlit = 0;
  int32_t color_set = 0;
  float red = 0, green = 0, blue = 0;
  float scale = -999.0f;  // -999.0: no scaling
  TextureNo texture = nullptr;
  int32_t perspective = 0, wrap_kind = 0, repeats_across = 0, repeats_up = 0;
  int32_t shadow_light = 0;
  ModelNo parent = nullptr;
  int32_t frame_material = 0;
};
extern LoadOptions Options;  // consumed and reset by the next successful LoadObject

// count 0: the new model; count above 0: 0, with count models sharing one mesh in handles; failure
// 0
ModelNo LoadObject(const char* file, int32_t count, ModelNo* handles);
ModelNo CreateObject();  // an empty model under the scene root
void ReleaseObject(
    ModelNo* model);  // takes the model out of the scene root and releases it; handle 0
TextureNo LoadTexture(const char* file);  // texture from a BMP file, or 0 after an error box
void SwapTexture(const char* file,
                 TextureNo* texture);     // releases the old texture, loads another quietly
void ReleaseTexture(TextureNo* texture);  // releases it; handle 0
void SetTransparent(TextureNo texture,
                    uint32_t color);       // texels of colour (0x00RRGGBB) are not drawn
void ClearTransparent(TextureNo texture);  // every texel drawn again

void SetWireframe();                                // next load: wireframe
void SetFlat();                                     // next load: flat shaded
void SetUnlit();                                    // next load: flat, unlit
void SetColor(float red, float green, float blue);  // next load: this colour
void SetScale(float factor);                        // next load: scaled (-999.0 none)
// next load: textured; perspective-correct unless 0; wrap 0 flat (repeats across and up), else
// cylinder
void SetTexture(TextureNo texture, int32_t perspective, int32_t wrap_kind, int32_t repeats_across,
                int32_t repeats_up);
void SetShadow(int32_t light);   // next load: casts a shadow from that light on the ground plane
void SetParent(ModelNo parent);  // next load: under that model instead of the scene root
void SetFrameMaterial();         // next load: colour and texture on the frames, not the mesh

void SetModelColor(ModelNo model, float red, float green,
                   float blue);                          // frame colour (frame-material models)
void SetModelTexture(ModelNo model, TextureNo texture);  // white frame colour and the texture
void SetModelShade(ModelNo model, float level);          // grey frame colour of that level
void ClearModelTexture(ModelNo model);                   // frame texture removed

// ---- Lights and cameras -------------------------------------------------------

struct LightEntry {
  rm::Frame* frame = nullptr;
  rm::Light* light = nullptr;
  float x = 0, y = 0, z = 0;     // last position given (game coordinates)
  float vx = 0, vy = 0, vz = 0;  // step per MoveLight
};
extern LightEntry Lights[4];                 // 0 the ambient light, 1..3 the numbered lights
extern const int32_t LightPositions[10][3];  // position codes laid out like a numeric keypad

struct CameraEntry {
  int32_t in_use = 0;
  rm::Frame* frame = nullptr;
  rm::Viewport* viewport = nullptr;
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};
extern CameraEntry Cameras[5];  // numbered 1..4; entry 0 unused

void SetAmbient(float intensity);  // a new ambient light of that strength
int32_t CreateLight(int32_t light, float intensity,
                    int32_t position);  // light 1..3 at code 0..9; 1, or 0 after an error box
void SetLightPosition(int32_t light, float x, float y, float z);
void ShowLight(int32_t light);                                     // the light shines again
void HideLight(int32_t light);                                     // the light is out of the scene
void SetLightMotion(int32_t light, float vx, float vy, float vz);  // step per MoveLight
void MoveLight(int32_t light);                    // one step, turning back beyond -100 and 100
void LightToModel(ModelNo model, int32_t light);  // the light moves to the model's origin

int32_t CreateCamera(int32_t camera, int32_t left, int32_t top, int32_t right,
                     int32_t bottom);                          // 1, or 0 after an error box
void SetCameraRange(int32_t camera, float front, float back);  // front and back planes
void SetCameraView(int32_t camera, int32_t left, int32_t top, int32_t right, int32_t bottom,
                   int32_t clear);
void ReorderCameras(int32_t a, int32_t b);  // new viewports for b, then a: drawing order changes
void ShowCamera(int32_t camera);            // its stored rectangle again
void HideCamera(int32_t camera,
                int32_t clear);  // an empty rectangle; clears the 3D surface unless 0
void SetCameraPosition(int32_t camera, float x, float y, float z);
void SetCameraX(int32_t camera, float x);  // on the x axis
void SetCameraY(int32_t camera, float y);  // on the y axis
void SetCameraZ(int32_t camera, float z);  // on the z axis
void RotateCamera(int32_t camera, float y_rate, float x_rate,
                  float z_rate);  // radians per second, this frame
void RotateCameraAxis(int32_t camera, float y, float x, float z,
                      float degrees);  // about the flagged axes
void RotateCameraY(int32_t camera, float degrees);
void RotateCameraX(int32_t camera, float degrees);
void RotateCameraZ(int32_t camera, float degrees);
void LookAt(ModelNo target);  // the current camera turns toward target, no roll
void CameraLookAt(int32_t camera, ModelNo target);
void Follow(ModelNo target, float x, float y,
            float distance);  // current camera: behind target, its axes
void CameraFollow(int32_t camera, ModelNo target, float x, float y, float distance);
void Orbit(ModelNo target, float yaw, float pitch, float distance);  // current camera around target
void CameraOrbit(int32_t camera, ModelNo target, float yaw, float pitch, float distance);
// The model's origin in the camera's screen pixels and depth; -9999 each outside the planes.
void GetScreenPosition(ModelNo model, int32_t camera, int32_t* x, int32_t* y, float* depth);
int32_t Pick(int32_t x, int32_t y, int32_t camera, ModelNo first,
             ModelNo second);  // 0 nothing, 1 first, 2 second

// ---- Placement ---------------------------------------------------------------

void SetPosition(ModelNo model, float x, float y,
                 float z);                  // replaces the transform: there, unturned
void MoveX(ModelNo model, float distance);  // along its own axes
void MoveY(ModelNo model, float distance);
void MoveZ(ModelNo model, float distance);
void Rotate(ModelNo model, float y_rate, float x_rate,
            float z_rate);  // radians per second, this frame
void RotateAxis(ModelNo model, float y, float x, float z, float degrees);  // about the flagged axes
void RotateY(ModelNo model, float degrees);                                // about its own axes
void RotateX(ModelNo model, float degrees);
void RotateZ(ModelNo model, float degrees);
void ModelLookAt(ModelNo model, ModelNo target);  // turns toward target, no roll
void ShowModel(ModelNo model);                    // hangs it under the scene root: drawn
void HideModel(ModelNo model);                    // takes it from the scene root: not drawn
void AttachModel(ModelNo parent, ModelNo child);
void DetachModel(ModelNo parent, ModelNo child);
float GetDistance(ModelNo model);                       // from the world origin
float GetModelDistance(ModelNo first, ModelNo second);  // between the two origins
void AlignModel(ModelNo target, ModelNo follower);      // follower where target is, facing its way
ModelNo GetParent(ModelNo model);

// ---- Motion slots ----------------------------------------------------------

struct MotionSlot {
  float velocity_x = 0, velocity_y = 0, velocity_z = 0;  // per sixtieth of a second, game sense
  float speed_x = 0, speed_y = 0, speed_z = 0;
  int32_t direction_x = 0, direction_y = 0, direction_z = 0;
  float turn_axis_y = 0, turn_axis_x = 0, turn_axis_z = 0;
  float turn_speed_y = 0, turn_speed_x = 0, turn_speed_z = 0;  // radians per sixtieth of a second
  int32_t turn_direction_y = 0, turn_direction_x = 0, turn_direction_z = 0;
  float acceleration = 0, turn_acceleration = 0;
  float top_speed = 0, top_turn_speed = 0;  // model slots only
};
extern MotionSlot ModelSlots[256];
extern MotionSlot CameraSlots[4];
extern int32_t ModelCounter;   // slot of the next model handled this frame
extern int32_t CameraCounter;  // slot of the next camera; the current camera is CameraCounter + 1

int32_t UpdateModel(
    ModelNo model);      // applies the next slot to model and moves on; 1, or 0 after an error box
int32_t ThroughModel();  // moves on without applying
int32_t UpdateCamera();  // applies the next camera slot to its camera
int32_t ThroughCamera();
void SetModelMotion(float acceleration, float turn_acceleration, float top_speed,
                    float top_turn_speed);                          // thousandths
void SetCameraMotion(float acceleration, float turn_acceleration);  // thousandths
void ClearModelMove();
void ClearModelTurn();
void ClearModelMotion();
void ClearCameraMove();
void ClearCameraTurn();
void ClearCameraMotion();
void ClearAllModelMotion();             // every model slot at rest; counter 0
void SaveModelMove();                   // the next slot's movement into the spare record
void RestoreModelMove();                // the spare record into the next slot
void RandomModelMotion(int32_t range);  // random z speed and y, x turns below range hundredths
void ReverseModelMotion();              // z movement and every turn the other way
void GetModelSpeedX(float* speed, int32_t* direction);
void GetModelSpeedY(float* speed, int32_t* direction);
void GetModelSpeedZ(float* speed, int32_t* direction);

void AccelModelX(int32_t direction);
void AccelModelY(int32_t direction);
void AccelModelZ(int32_t direction);
void AccelModelTurnY(int32_t direction);
void AccelModelTurnX(int32_t direction);
void AccelModelTurnZ(int32_t direction);
void BrakeModelX();
void BrakeModelY();
void BrakeModelZ();
void BrakeModelTurnY();
void BrakeModelTurnX();
void BrakeModelTurnZ();
void AccelCameraX(int32_t direction);
void AccelCameraY(int32_t direction);
void AccelCameraZ(int32_t direction);
void AccelCameraTurnY(int32_t direction);
void AccelCameraTurnX(int32_t direction);
void AccelCameraTurnZ(int32_t direction);
void BrakeCameraX();
void BrakeCameraY();
void BrakeCameraZ();
void BrakeCameraTurnY();
void BrakeCameraTurnX();
void BrakeCameraTurnZ();

}  // namespace Direct3D
