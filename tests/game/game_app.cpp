#include <string>

#include "game_fixture.h"
#include "platform/audio/buffer.h"
#include "platform/files/paths.h"
#include "sound/directsound.h"
#include "tests/support/wave_files.h"

void GameAppTest::SetUp() {
  GameTestOn<HeadlessAppTest>::SetUp();
  folder_ = scratch_.path() + "/program";
  platform::SetProgramFolder(folder_);
  StartApplication();
  DirectSound::Init();
  DirectSound::ClearTable();
  test::WriteFile(folder_ + "/SOUND/BOM.WAV",
                  test::WaveFile(1, 22050, 16, test::Pcm16(test::ConstantSamples(2205, 8000))));
  ExplosionSound = DirectSound::LoadObject("SOUND\\BOM.WAV");
  ASSERT_NE(SoundTable[ExplosionSound].buffer, nullptr);
}

bool GameAppTest::ExplosionPlaying() const {
  return (SoundTable[ExplosionSound].buffer->Status() & platform::audio::kStatusPlaying) != 0;
}

void GameAppTest::SilenceExplosion() const { DirectSound::Stop(ExplosionSound); }
