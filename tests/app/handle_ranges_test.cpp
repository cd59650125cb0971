// Every engine operation that takes a caller's number, given numbers outside
// its table (or of an entry never made): each answers as its layer answers a
// bad number, or does nothing, and never reads or writes outside the table.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/directsystem.h"
#include "draw/directdraw.h"
#include "input/joystick.h"
#include "platform/files/paths.h"
#include "platform/joystick/joystick.h"
#include "platform/os/msgbox.h"
#include "platform/rm/frame.h"
#include "scene/direct3d.h"
#include "sound/directsound.h"
#include "tests/support/headless_app.h"

namespace {

// Takes a u8 literal, which is made of char8_t in C++20 and so doesn't convert to std::string, and
// copies its bytes unchanged as char. The expected box texts stay UTF-8 whatever character set the
// compiler uses for plain literals. The text must end in a null and must not be a null pointer.
std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// One row of a table. The defaults on the last two members let a row stop after the call, which
// then means "answers 0 and shows no box". A row that expects a box has to write its answer too,
// even when it is 0, because the members are filled in order.
struct Operation {
  const char* name;
  // The argument is the number under test; the other arguments of the engine call are fixed inside
  // the lambda. int64_t holds any int32_t or bool result unchanged, so results of different types
  // can share one comparison.
  std::function<int64_t(int32_t)> call;  // its result (0 for an operation without one)
  int64_t answer = 0;                    // the result for a bad number
  std::string box = {};                  // the error box it shows; empty: none
};

// Check crosses the two lists: the wait table has 3 operations and 5 bad numbers, so it makes 15
// calls. A new operation therefore needs one row, and a new bad number is tried on all the rows of
// its table. An operation for which one of the numbers is valid belongs in a table of its own, as
// CreateLight and CreateCamera do.
struct Table {
  // Used only to open the failure message, so it has no effect on what is run.
  const char* what;
  std::vector<int32_t> bad;  // numbers outside the table, or of entries never made
  std::vector<Operation> operations;
};

// Starts the application anew for each test and gives it one empty model, so that a row can pair a
// bad number with a good model. A failure then points at the number and not at the other argument.
class HandleRanges : public HeadlessAppTest {
 protected:
  // The order matters: the program folder is set before the start-up, and the model is made after
  // it, once the scene exists. The SetShadow row also needs cube.x to be found through this
  // folder, since it expects the load to succeed.
  void SetUp() override {
    HeadlessAppTest::SetUp();
    platform::SetProgramFolder(SKYFANG_TEST_DATA);
    StartApplication();
    model_ = Direct3D::CreateObject();
  }

  // Runs every operation of the table with every bad number.
  static void Check(const Table& table) {
    // The application is not reset between calls. All rows of a table run on the same state, in
    // the order they are written, so whatever a call changes is still there for the next ones.
    for (const Operation& op : table.operations)
      for (int32_t n : table.bad) {
        // Adds the row and number to any failure in this pass of the loop, for example "wait:
        // SetWait(11)". Without it a failure would give just the line in Check, which is the same
        // for all the tables.
        SCOPED_TRACE(testing::Message() << table.what << ": " << op.name << "(" << n << ")");
        // The record of boxes keeps growing over the calls of a test, so the count is taken before
        // the call and the checks below look at the difference.
        const size_t boxes = os::RecordedBoxes().size();
        // A wrong answer does not end the pass: the box is still checked, so one run reports both.
        EXPECT_EQ(op.call(n), op.answer);
        const std::vector<os::RecordedBox>& shown = os::RecordedBoxes();
        if (op.box.empty()) {
          // A row without a box also tests silence: an operation that ought to do nothing fails
          // here if it reports an error to the user.
          EXPECT_EQ(shown.size(), boxes);
        } else {
          // Stops here if no box came, because back() on an empty vector is undefined. The ASSERT
          // returns from Check, so the remaining rows of this table are skipped, but the calling
          // test goes on after its Check call.
          ASSERT_EQ(shown.size(), boxes + 1);
          // Compares the whole text, including the name of the function that reports, so a box
          // raised under another function's name fails.
          EXPECT_EQ(shown.back().text, op.box);
        }
      }
  }

  // Tests copy this into a local before building their tables, because a lambda cannot capture a
  // member by value on its own; it would have to capture the fixture through this.
  ModelNo model_ = nullptr;
};

// Far past the end, to go with the numbers that lie just outside a table, such as 1024 for
// pictures or 70 for sounds. INT32_MIN and INT32_MAX cover the ends of the type, where negating or
// adding one would overflow.
constexpr int32_t kHuge = 100000;

// An operation without a result, which answers 0 in the tables.
std::function<int64_t(int32_t)> NoResult(std::function<void(int32_t)> operation) {
  // Captures the operation by value because the returned lambda outlives this call; a reference to
  // the parameter would dangle by the time Check runs it.
  return [operation](int32_t n) -> int64_t {
    operation(n);
    return 0;
  };
}

// Tests the answers through the table, then looks at the screen, because a drawing call without a
// result could draw something and still pass the table.
TEST_F(HandleRanges, PictureNumbers) {
  using namespace DirectDraw;
  // Makes the screen black, so that the pixel read at the end tells about the calls of the table
  // and not about anything shown earlier.
  Clear();
  // CopyColorKey takes two picture numbers and so has two rows, each with the bad number in one
  // place and 0 in the other. With a single row passing n twice, a check on one argument would
  // hide the lack of a check on the other.
  const Table table{
      "picture",
      {-1, 1024, kHuge, INT32_MAX, INT32_MIN},
      {
          {"Blit", NoResult([](int32_t n) { Blit(0, 0, n, 0, 0, 64, 48); })},
          {"BlitOpaque", NoResult([](int32_t n) { BlitOpaque(0, 0, n, 0, 0, 64, 48); })},
          {"BlitWave", NoResult([](int32_t n) { BlitWave(0, 0, 4, 1, 10, n, 0, 0, 64, 48, 1); })},
          {"BlitTiles", NoResult([](int32_t n) { BlitTiles(1, 1, n, 0, 0, 64, 48); })},
          {"BlitWaveRoll",
           NoResult([](int32_t n) { BlitWaveRoll(0, 0, 4, 1, 10, 10, n, 0, 0, 64, 48); })},
          {"BlitWaveTiles",
           NoResult([](int32_t n) { BlitWaveTiles(0, 48, 4, 1, 10, 10, n, 0, 0, 64, 48); })},
          {"BlitBlocks", NoResult([](int32_t n) { BlitBlocks(0, 0, 4, n, 0, 0, 64, 48); })},
          {"BlitStretch", NoResult([](int32_t n) { BlitStretch(0, 0, n, 0, 0, 64, 48, 128, 96); })},
          {"BlitMirror", NoResult([](int32_t n) { BlitMirror(0, 0, 3, n, 0, 0, 64, 48); })},
          {"BlitSkipLines", NoResult([](int32_t n) { BlitSkipLines(0, 0, 2, n, 0, 0, 64, 48); })},
          {"BlitJitter", NoResult([](int32_t n) { BlitJitter(0, 0, 2, n, 0, 0, 64, 48); })},
          {"BlitDrum", NoResult([](int32_t n) { BlitDrum(0, 0, 0, 10, n, 0, 0, 64, 48); })},
          {"SwapObject", [](int32_t n) -> int64_t { return SwapObject("checker.bmp", n); }},
          {"ReleaseObject", NoResult([](int32_t n) { ReleaseObject(n); })},
          {"SetObjectKey", NoResult([](int32_t n) { SetObjectKey(n, 0x00FF00FF); })},
          {"SetObjectKeyFromPixel", NoResult([](int32_t n) { SetObjectKeyFromPixel(n); })},
          {"CopyColorKey to", NoResult([](int32_t n) { CopyColorKey(n, 0); })},
          {"CopyColorKey from", NoResult([](int32_t n) { CopyColorKey(0, n); })},
          {"GrabScreen", NoResult([](int32_t n) { GrabScreen(n, 0, 0, 64, 48); })},
          {"BlendHalf", [](int32_t n) -> int64_t { return BlendHalf(0, 0, n, 0, 0, 64, 48); }},
          {"BlendAlpha",
           [](int32_t n) -> int64_t { return BlendAlpha(0, 0, 0.5f, n, 0, 0, 64, 48); }},
          {"BlendAlphaRGB",
           [](int32_t n) -> int64_t { return BlendAlphaRGB(0, 0, 1, 1, 1, n, 0, 0, 64, 48); }},
          {"BlendAdd", [](int32_t n) -> int64_t { return BlendAdd(0, 0, n, 0, 0, 64, 48); }},
          {"BlendSub", [](int32_t n) -> int64_t { return BlendSub(0, 0, n, 0, 0, 64, 48); }},
          {"DrawChannels",
           [](int32_t n) -> int64_t { return DrawChannels(0, 0, 1, 1, 1, n, 0, 0, 64, 48); }},
          {"DrawBright",
           [](int32_t n) -> int64_t { return DrawBright(0, 0, 0.5f, n, 0, 0, 64, 48); }},
          {"DrawBrightRGB",
           [](int32_t n) -> int64_t { return DrawBrightRGB(0, 0, 1, 1, 1, n, 0, 0, 64, 48); }},
          {"DrawBlur", [](int32_t n) -> int64_t { return DrawBlur(0, 0, 3, n, 0, 0, 64, 48); }},
          {"DrawGray", [](int32_t n) -> int64_t { return DrawGray(0, 0, n, 0, 0, 64, 48); }},
          {"DrawRotate",
           [](int32_t n) -> int64_t { return DrawRotate(0, 0, 64, 48, 30, n, 0, 0, 64, 48); }},
          {"DrawRotateTile",
           [](int32_t n) -> int64_t { return DrawRotateTile(0, 0, 64, 48, 30, n, 0, 0, 64, 48); }},
          {"DrawRotateZoom",
           [](int32_t n) -> int64_t {
             return DrawRotateZoom(0, 0, 64, 48, 30, 2, n, 0, 0, 64, 48);
           }},
          {"DrawRotateZoomTile",
           [](int32_t n) -> int64_t {
             return DrawRotateZoomTile(0, 0, 64, 48, 30, 2, n, 0, 0, 64, 48);
           }},
          {"DrawRotateZoomTileShade",
           [](int32_t n) -> int64_t {
             return DrawRotateZoomTileShade(0, 0, 64, 48, 30, 1, 0, 1, 0, 1, 1, 1, n, 0, 0, 64, 48);
           }},
          {"DrawRipple",
           [](int32_t n) -> int64_t { return DrawRipple(0, 0, 4, 2, 1, 1, 0, n, 0, 0, 64, 48); }},
      }};
  // Has to come before the pixel is read: the reading below judges the combined effect of all
  // these calls.
  Check(table);
  // Starts at -1 so that a GetPixel that writes nothing cannot pass for black: the sum would be
  // -3, not 0.
  int32_t red = -1, green = -1, blue = -1;
  // The point (10, 10) is inside the 64 by 48 area at the top left that a row such as Blit would
  // fill.
  GetPixel(10, 10, &red, &green, &blue);
  EXPECT_EQ(red + green + blue, 0);  // nothing was drawn
}

// Unlike pictures and sounds, a bad wait number is reported to the user. The numbers 0 and 11 sit
// just outside 1 to 10, so 0 is refused here although it is a good number for a picture.
TEST_F(HandleRanges, WaitNumbers) {
  // The part the three messages share. Each row puts the name of its own function in front, which
  // gives the full text that Check compares.
  const std::string box = U8(u8" : ウェイトNoが範囲外です");
  const Table table{
      "wait",
      {-1, 0, 11, kHuge, INT32_MIN},
      {
          {"SetWait", [](int32_t n) -> int64_t { return DirectSystem::SetWait(n, 10); }, 0,
           "DirectSystem::SetWait" + box},
          {"InitWait", [](int32_t n) -> int64_t { return DirectSystem::InitWait(n); }, 0,
           "DirectSystem::InitWait" + box},
          {"CheckWait", [](int32_t n) -> int64_t { return DirectSystem::CheckWait(n); }, 0,
           "DirectSystem::CheckWait" + box},
      }};
  Check(table);
}

// The rows name no box, so this also tests that a bad sound number is ignored without a message.
// The last number before the end is 69, and 70 is the first one refused.
TEST_F(HandleRanges, SoundNumbers) {
  using namespace DirectSound;
  // Turns an operation with a second argument into one that takes just the number, passing 3 as
  // the amount. The pointer f is captured by value, since the parameter is gone when the row runs.
  auto stepped = [](void (*f)(int32_t, int32_t)) { return NoResult([f](int32_t n) { f(n, 3); }); };
  const Table table{"sound",
                    {-1, 70, kHuge, INT32_MIN},
                    {
                        {"Play", NoResult(Play)},
                        {"PlayLoop", NoResult(PlayLoop)},
                        {"Stop", NoResult(Stop)},
                        {"TogglePause", NoResult(TogglePause)},
                        {"ReleaseObject", NoResult(DirectSound::ReleaseObject)},
                        {"AddVolume", stepped(AddVolume)},
                        {"SetVolume", stepped(SetVolume)},
                        {"ResetVolume", NoResult(ResetVolume)},
                        {"AddPan", stepped(AddPan)},
                        {"SetPan", stepped(SetPan)},
                        {"CenterPan", NoResult(CenterPan)},
                        {"PanLeft", NoResult(PanLeft)},
                        {"PanRight", NoResult(PanRight)},
                        {"AddFrequency", stepped(AddFrequency)},
                        {"SetFrequency", stepped(SetFrequency)},
                        {"ResetFrequency", NoResult(ResetFrequency)},
                    }};
  Check(table);
}

// Lights 2 and 3 are never made by the start-up: their entries hold no frame.
TEST_F(HandleRanges, LightNumbers) {
  using namespace Direct3D;
  // A copy that the LightToModel row can capture, so that its model is good and the light number
  // is the only thing wrong.
  ModelNo model = model_;
  const Table table{
      "light",
      {-1, 2, 3, 4, kHuge, INT32_MIN},
      {
          {"SetLightPosition", NoResult([](int32_t n) { SetLightPosition(n, 1, 2, 3); })},
          {"ShowLight", NoResult(ShowLight)},
          {"HideLight", NoResult(HideLight)},
          {"SetLightMotion", NoResult([](int32_t n) { SetLightMotion(n, 1, 2, 3); })},
          {"MoveLight", NoResult(MoveLight)},
          {"LightToModel", NoResult([model](int32_t n) { LightToModel(model, n); })},
          // The shadow option names a light; a bad one loads the model without a shadow.
          {"SetShadow",
           [](int32_t n) -> int64_t {
             // The call itself gives no sign of whether the number was accepted. The option takes
             // effect in the next load, so the row loads a model and judges the number by what
             // that model holds.
             SetShadow(n);
             ModelNo loaded = Direct3D::LoadObject("cube.x", 0, nullptr);
             // The null test comes first, so a failed load answers 0 and fails the row instead of
             // crashing the run. With a shadow the model would hold more than one visual, and the
             // row would answer 0 as well.
             return loaded != nullptr && loaded->Visuals().size() == 1;  // the mesh alone
           },
           1},
      }};
  Check(table);
  // Creation has a list of its own because its good numbers differ: 2 and 3 are bad to use while
  // nothing was made there, yet they may be created. The other way round, 0 is refused here but is
  // not among the bad numbers above.
  const Table creating{
      "light",
      {-1, 0, 4, kHuge},
      {{"CreateLight", [](int32_t n) -> int64_t { return Direct3D::CreateLight(n, 1, 2); }, 0,
        U8(u8"Direct3D::CreateLight : ライトNoが範囲外です")}}};
  Check(creating);
}

// Only camera 1 is made by the start-up.
TEST_F(HandleRanges, CameraNumbers) {
  using namespace Direct3D;
  // Paired with the bad camera numbers below, so that the rows which take a model fail on the
  // camera alone.
  ModelNo model = model_;
  // The list mixes two kinds of bad number: 2 has a place in the table but no camera, while -1, 0
  // and 5 have no place at all. ReorderCameras is tried with the bad number on either side of
  // camera 1, which exists.
  const Table table{
      "camera",
      {-1, 0, 2, 5, kHuge, INT32_MIN},
      {
          {"SetCameraRange", NoResult([](int32_t n) { SetCameraRange(n, 1, 100); })},
          {"SetCameraView", NoResult([](int32_t n) { SetCameraView(n, 0, 0, 320, 240, 0); })},
          {"ReorderCameras first", NoResult([](int32_t n) { ReorderCameras(n, 1); })},
          {"ReorderCameras second", NoResult([](int32_t n) { ReorderCameras(1, n); })},
          {"ShowCamera", NoResult(ShowCamera)},
          {"HideCamera", NoResult([](int32_t n) { HideCamera(n, 0); })},
          {"SetCameraPosition", NoResult([](int32_t n) { SetCameraPosition(n, 1, 2, 3); })},
          {"SetCameraX", NoResult([](int32_t n) { SetCameraX(n, 1); })},
          {"SetCameraY", NoResult([](int32_t n) { SetCameraY(n, 1); })},
          {"SetCameraZ", NoResult([](int32_t n) { SetCameraZ(n, 1); })},
          {"RotateCamera", NoResult([](int32_t n) { RotateCamera(n, 1, 0, 0); })},
          {"RotateCameraAxis", NoResult([](int32_t n) { RotateCameraAxis(n, 1, 0, 0, 30); })},
          {"RotateCameraY", NoResult([](int32_t n) { RotateCameraY(n, 30); })},
          {"RotateCameraX", NoResult([](int32_t n) { RotateCameraX(n, 30); })},
          {"RotateCameraZ", NoResult([](int32_t n) { RotateCameraZ(n, 30); })},
          {"CameraLookAt", NoResult([model](int32_t n) { CameraLookAt(n, model); })},
          {"CameraFollow", NoResult([model](int32_t n) { CameraFollow(n, model, 0, 0, 2); })},
          {"CameraOrbit", NoResult([model](int32_t n) { CameraOrbit(n, model, 10, 10, 2); })},
          // Nothing of the model can be on that camera's screen.
          {"GetScreenPosition",
           [model](int32_t n) -> int64_t {
             // Starts at 0, so the -9999 expected below has to be written by the call; outputs
             // left alone would fail the row.
             int32_t x = 0, y = 0;
             float depth = 0;
             GetScreenPosition(model, n, &x, &y, &depth);
             // Folds three outputs into one answer, 1 when they all hold the mark for "not on
             // screen". The float can be compared with == because -9999 has an exact float value.
             return x == -9999 && y == -9999 && depth == -9999.0f;
           },
           1},
          {"Pick", [model](int32_t n) -> int64_t { return Pick(320, 240, n, model, nullptr); }},
      }};
  Check(table);
  // Camera 2 is missing from this list because it may be created; the table above has it because
  // it may not be used before that.
  const Table creating{
      "camera",
      {-1, 0, 5, kHuge},
      {{"CreateCamera", [](int32_t n) -> int64_t { return CreateCamera(n, 0, 0, 640, 480); }, 0,
        U8(u8"Direct3D::CreateCamera : カメラNoが範囲外です")}}};
  Check(creating);
}

// The current camera and the next camera slot are camera counter + 1: with
// the counter at 1 that is camera 2, never made; at 4 there is none.
TEST_F(HandleRanges, CurrentCameraAndCameraSlots) {
  using namespace Direct3D;
  ModelNo model = model_;
  // The numbers here are values of the camera counter, not handles. Counters 1, 2 and 3 lead to
  // cameras 2, 3 and 4, which have places but were never made, and 4 leads to 5, past the end.
  const Table table{"camera counter",
                    {1, 2, 3, 4},
                    {
                        {"LookAt",
                         [model](int32_t counter) -> int64_t {
                           // Set inside the call, right before the operation, because the counter
                           // is a global that an earlier row may have left at another value.
                           CameraCounter = counter;
                           LookAt(model);
                           return 0;
                         }},
                        {"Follow",
                         [model](int32_t counter) -> int64_t {
                           CameraCounter = counter;
                           Follow(model, 0, 0, 2);
                           return 0;
                         }},
                        {"Orbit",
                         [model](int32_t counter) -> int64_t {
                           CameraCounter = counter;
                           Orbit(model, 10, 10, 2);
                           return 0;
                         }},
                        // The slot of a camera never made is consumed; nothing moves.
                        {"UpdateCamera",
                         [](int32_t counter) -> int64_t {
                           // With the counter at 4 there is no slot left to consume, and the row
                           // expects 1, so 4 is replaced by 3. The four calls run with the counter
                           // at 1, 2, 3 and 3.
                           CameraCounter = counter < 4 ? counter : 3;
                           return UpdateCamera();
                         },
                         1},
                    }};
  Check(table);
}

// Here the bad handle is a null pointer, not a number. Operations on two models are tried with the
// null on either side and the good model on the other, because each argument needs its own check.
TEST_F(HandleRanges, NoModelAndNoTexture) {
  using namespace Direct3D;
  ModelNo model = model_;
  // The list holds a single 0 just to make Check run each row once; the lambdas leave their
  // argument unnamed and pass nullptr themselves. The distance rows compare inside the lambda and
  // expect 1, because turning a float into the int64_t answer would cut 0.5 down to 0 and let a
  // wrong distance pass.
  const Table table{
      "handle 0",
      {0},
      {
          {"SetPosition", NoResult([](int32_t) { SetPosition(nullptr, 1, 2, 3); })},
          {"MoveX", NoResult([](int32_t) { MoveX(nullptr, 1); })},
          {"MoveY", NoResult([](int32_t) { MoveY(nullptr, 1); })},
          {"MoveZ", NoResult([](int32_t) { MoveZ(nullptr, 1); })},
          {"Rotate", NoResult([](int32_t) { Rotate(nullptr, 1, 0, 0); })},
          {"RotateAxis", NoResult([](int32_t) { RotateAxis(nullptr, 1, 0, 0, 30); })},
          {"RotateY", NoResult([](int32_t) { RotateY(nullptr, 30); })},
          {"RotateX", NoResult([](int32_t) { RotateX(nullptr, 30); })},
          {"RotateZ", NoResult([](int32_t) { RotateZ(nullptr, 30); })},
          {"ModelLookAt model", NoResult([model](int32_t) { ModelLookAt(nullptr, model); })},
          {"ModelLookAt target", NoResult([model](int32_t) { ModelLookAt(model, nullptr); })},
          {"ShowModel", NoResult([](int32_t) { ShowModel(nullptr); })},
          {"HideModel", NoResult([](int32_t) { HideModel(nullptr); })},
          {"AttachModel parent", NoResult([model](int32_t) { AttachModel(nullptr, model); })},
          {"AttachModel child", NoResult([model](int32_t) { AttachModel(model, nullptr); })},
          {"DetachModel parent", NoResult([model](int32_t) { DetachModel(nullptr, model); })},
          {"DetachModel child", NoResult([model](int32_t) { DetachModel(model, nullptr); })},
          {"GetDistance", [](int32_t) -> int64_t { return GetDistance(nullptr) == 0.0f; }, 1},
          {"GetModelDistance",
           [model](int32_t) -> int64_t { return GetModelDistance(model, nullptr) == 0.0f; }, 1},
          {"AlignModel target", NoResult([model](int32_t) { AlignModel(nullptr, model); })},
          {"AlignModel follower", NoResult([model](int32_t) { AlignModel(model, nullptr); })},
          {"GetParent", [](int32_t) -> int64_t { return GetParent(nullptr) != nullptr; }},
          {"SetModelColor", NoResult([](int32_t) { SetModelColor(nullptr, 1, 0, 0); })},
          {"SetModelTexture", NoResult([](int32_t) { SetModelTexture(nullptr, nullptr); })},
          {"SetModelShade", NoResult([](int32_t) { SetModelShade(nullptr, 0.5f); })},
          {"ClearModelTexture", NoResult([](int32_t) { ClearModelTexture(nullptr); })},
          {"LightToModel", NoResult([](int32_t) { LightToModel(nullptr, 1); })},
          {"CameraLookAt", NoResult([](int32_t) { CameraLookAt(1, nullptr); })},
          {"CameraFollow", NoResult([](int32_t) { CameraFollow(1, nullptr, 0, 0, 2); })},
          {"CameraOrbit", NoResult([](int32_t) { CameraOrbit(1, nullptr, 10, 10, 2); })},
          {"GetScreenPosition",
           [](int32_t) -> int64_t {
             // Camera 1 exists, so the missing model is the only reason for the -9999 marks, which
             // must replace these zeros.
             int32_t x = 0, y = 0;
             float depth = 0;
             GetScreenPosition(nullptr, 1, &x, &y, &depth);
             return x == -9999 && y == -9999 && depth == -9999.0f;
           },
           1},
          {"UpdateModel", [](int32_t) -> int64_t { return UpdateModel(nullptr); }, 1},
          {"SetTransparent", NoResult([](int32_t) { SetTransparent(nullptr, 0); })},
          {"ClearTransparent", NoResult([](int32_t) { ClearTransparent(nullptr); })},
      }};
  Check(table);
}

TEST_F(HandleRanges, JoystickAndButtonNumbers) {
  using namespace Joystick;
  // With joystick 0 connected, the button table below tests the button number and not a missing
  // joystick. The axes are put near the middle of their range of 0 to 65535.
  platform::joystick::SetVirtualAxes(0, 32767, 32767);  // joystick 0 answers while the tables run
  // The value 7 marks an output that was not written: two untouched outputs add up to 14 and four
  // to 28, the answers in the rows below. The rows share these variables by reference, so a write
  // in one row also upsets the sums of the rows after it.
  int32_t a = 7, b = 7, c = 7, d = 7;
  // A joystick outside 0 and 1 answers as one that does not answer.
  const Table joysticks{"joystick",
                        {-1, 2, kHuge, INT32_MIN},
                        {
                            {"SetRates", NoResult([](int32_t n) { SetRates(n, 10, 10); })},
                            {"GetCenter",
                             [&](int32_t n) -> int64_t {
                               // Returns the sum after the call, so a GetCenter that stored zeros
                               // for a bad joystick would answer 0 instead of 14.
                               GetCenter(n, &a, &b);
                               return a + b;
                             },
                             14},
                            {"Button", [](int32_t n) -> int64_t { return Button(n, 1); }},
                            {"ButtonState", [](int32_t n) -> int64_t { return ButtonState(n, 1); }},
                            {"Buttons",
                             [&](int32_t n) -> int64_t {
                               Buttons(n, &a, &b, &c, &d);
                               return a + b + c + d;
                             },
                             28},
                            {"ButtonStates",
                             [&](int32_t n) -> int64_t {
                               ButtonStates(n, &a, &b, &c, &d);
                               return a + b + c + d;
                             },
                             28},
                            {"ButtonGauge", [](int32_t n) -> int64_t { return ButtonGauge(n, 1); }},
                            {"ButtonGauges",
                             [&](int32_t n) -> int64_t {
                               ButtonGauges(n, &a, &b, &c, &d);
                               return a + b + c + d;
                             },
                             28},
                            {"Direction",
                             [&](int32_t n) -> int64_t {
                               Direction(n, &a, &b);
                               return a + b;
                             },
                             14},
                            {"Direction8", [](int32_t n) -> int64_t { return Direction8(n); }, 5},
                            {"Position",
                             [&](int32_t n) -> int64_t {
                               Position(n, &a, &b);
                               return a + b;
                             },
                             14},
                            {"AxisGauge",
                             [&](int32_t n) -> int64_t {
                               AxisGauge(n, &a, &b);
                               return a + b;
                             },
                             14},
                        }};
  Check(joysticks);
  // Buttons 1..4 have states and gauges; others read as up.
  const Table buttons{"button",
                      {-1, 0, 5, kHuge, INT32_MIN},
                      {
                          {"ButtonState", [](int32_t n) -> int64_t { return ButtonState(0, n); }},
                          {"ButtonGauge", [](int32_t n) -> int64_t { return ButtonGauge(0, n); }},
                      }};
  // Joystick 0 is fixed and the button varies, the reverse of the first table, so the two checks
  // are tested apart.
  Check(buttons);
}

}  // namespace
