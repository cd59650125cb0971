// The loading state and the title menu.
#include "game/title.h"

#include <cstdlib>

#include "app/application.h"
#include "app/directsystem.h"
#include "app/keys.h"
#include "app/wndproc.h"
#include "draw/directdraw.h"
#include "game/assets.h"
#include "game/collisions.h"
#include "game/controls.h"
#include "game/objects.h"
#include "game/stage.h"
#include "input/joystick.h"
#include "scene/direct3d.h"
#include "sound/directsound.h"
#include "sound/midi.h"

int8_t MenuCursor;
int32_t KeyLatch;
int32_t JoyX, JoyY;

namespace {

struct MenuEntry {
  int32_t y;
  const char* text;
};

constexpr int MenuEntries = 3;
constexpr int ExitEntry = 2;
constexpr int32_t MenuX = 250;
const MenuEntry Menu[MenuEntries] = {
    {280, "簡単操作モード"},
    {320, "標準操作モード"},
    {360, "   ＥＸＩＴ"},
};

// Every enemy type and the boss share one model file, told apart by the
// texture set just before each load under the cylinder wrap.
void LoadModels() {
  Direct3D::SetWireframe();
  ShipModel = Direct3D::LoadObject("model\\ship.x", 0, nullptr);
  Direct3D::LoadObject("MODEL\\SHOT.X", ShotPoolSize, ShotModels);
  for (int type = 0; type < DrawnEnemyTypes; ++type) {
    Direct3D::SetTexture(EnemyTextures[type], 1, 1, 1, 1);
    Direct3D::LoadObject("MODEL\\ENEMY.X", ModelsPerEnemyType, EnemyModels[type]);
  }
  Direct3D::SetTexture(BossTexture, 1, 1, 1, 1);
  BossModel = Direct3D::LoadObject("model\\enemy.x", 0, nullptr);
  Direct3D::SetTexture(BulletTexture, 1, 1, 1, 1);
  Direct3D::LoadObject("MODEL\\BOMB.X", BulletPoolSize, BulletModels);
  ModelNo star_models[StarCount];
  Direct3D::LoadObject("MODEL\\STAR.X", StarCount, star_models);
  for (int i = 0; i < StarCount; ++i) StarField[i].model = star_models[i];
}

// Stars at whole-number places: z in -69..-30, x and y in -20..20.
void ScatterStars() {
  for (Star& star : StarField) {
    star.z = static_cast<float>(-30 - std::rand() % 40);
    star.y = static_cast<float>(20 - (std::rand() % 401) / 10);
    star.x = static_cast<float>(20 - (std::rand() % 401) / 10);
    Direct3D::SetPosition(star.model, star.x, star.y, star.z);
  }
}

void StartGame() {
  KeyLatch = 1;
  StageIndex = 0;
  StartStage();
  GameState = MenuCursor == 0 ? 2 : 3;
  PrevGameState = 0;
}

// The links of the input chain. The joystick buttons are read only when the
// keys do not already decide a link, and a link only when no earlier one matched.
bool MenuUp() { return LastKey == VK_NUMPAD8 || LastKey == VK_UP || JoyY == -1; }
bool MenuDown() { return LastKey == VK_NUMPAD2 || LastKey == VK_DOWN || JoyY == 1; }
bool MenuConfirm() { return LastKey == VK_RETURN || LastKey == VK_SPACE || Joystick::Button(0, 1); }
bool MenuEscape() { return LastKey == VK_ESCAPE || Joystick::Button(0, 4); }

// First match only; LastKey holds a key from press to release and the latch
// makes a held key act once.
void MenuInput() {
  if (MenuUp()) {
    if (!KeyLatch) {
      MenuCursor = static_cast<int8_t>((MenuCursor + 2) % MenuEntries);
      KeyLatch = 1;
    }
  } else if (MenuDown()) {
    if (!KeyLatch) {
      MenuCursor = static_cast<int8_t>((MenuCursor + 1) % MenuEntries);
      KeyLatch = 1;
    }
  } else if (MenuConfirm()) {
    if (MenuCursor == ExitEntry)
      DirectSystem::Quit();  // whatever the latch holds
    else if (!KeyLatch)
      StartGame();
  } else if (MenuEscape()) {
    if (!KeyLatch) {
      KeyLatch = 1;
      DirectSystem::Quit();
    }
  } else {
    KeyLatch = 0;
  }
}

}  // namespace

void LoadGame() {
  LoadingPicture = DirectDraw::LoadObject("BMP\\LOADING.BMP");
  DirectDraw::Clear();
  DirectDraw::Blit(136, 210, LoadingPicture, 0, 0, 368, 60);
  DirectDraw::Present();  // stays on screen while the rest loads
  if (SoundOn) {
    ShotSound = DirectSound::LoadObject("SOUND\\SHOT.WAV");
    ExplosionSound = DirectSound::LoadObject("SOUND\\BOM.WAV");
  }
  TitlePicture = DirectDraw::LoadObject("bmp\\TITLE.BMP");
  NumberPicture = DirectDraw::LoadObject("bmp\\number.BMP");
  DirectDraw::LoadFadeMask("bmp\\MASK.BMP");
  const char* enemy_textures[DrawnEnemyTypes] = {"bmp\\enemy0.BMP", "bmp\\enemy1.BMP",
                                                 "bmp\\enemy2.BMP", "bmp\\enemy3.BMP"};
  for (int type = 0; type < DrawnEnemyTypes; ++type)
    EnemyTextures[type] = Direct3D::LoadTexture(enemy_textures[type]);
  BossTexture = Direct3D::LoadTexture("bmp\\boss.BMP");
  BulletTexture = Direct3D::LoadTexture("bmp\\bomb.BMP");
  LoadModels();
  ScatterStars();
  HighScore = 10000;
  GameState = 1;
}

void TitleMenu() {
  if (StateChanged) {
    Midi::Play("MUSIC\\TITLE.MID");
    DirectDraw::StartWipe(0, 7, 5000.0f, 0);
  }
  DirectDraw::StepWipe();
  DirectDraw::Clear();
  DirectDraw::Blit(0, 0, TitlePicture, 0, 0, 640, 480);
  for (int i = 0; i < MenuEntries; ++i)
    DrawMenuItem(MenuX, Menu[i].y, Menu[i].text, MenuCursor == i);
  DirectDraw::Present();
  Joystick::Direction(0, &JoyX, &JoyY);
  MenuInput();
}

void DrawMenuItem(int32_t x, int32_t y, const char* text, int32_t selected) {
  DirectDraw::BeginText(1, 22, 0, 1, 0, 0);
  constexpr int32_t White = 0x00FFFFFF, Yellow = 0x0000FFFF;  // 0x00BBGGRR
  DirectDraw::SetTextColors(selected ? Yellow : White, 0, 1);
  DirectDraw::PrintText(x, y, text);
  DirectDraw::EndText();
}
