// The program as a player or a packager gets it: installed into a folder of
// its own and run from another, its desktop file, metainfo and manual as the
// desktop's tools check them, and the Debian package made of it.
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/settings.h"
#include "tests/support/process.h"
#include "tests/support/test_folder.h"

namespace {

// The cases check the finished build in kBuild from outside, by running tools and the program as
// processes and reading the files they leave. The Installed suite installs that build once into a
// scratch prefix, and its cases compare, validate or run what lies there. The Package case makes
// its own package from the same build and inspects it without installing it. GameDataFiles lists
// the build's data, which both the installed tree and the package must contain.
const std::string kBuild = SKYFANG_BUILD_DIR;
const std::string kAppId = SKYFANG_APP_ID;

// A file that cannot be opened gives an empty string and no error, so a missing file shows up in
// the caller's own check. Binary mode keeps the bytes as they are.
std::string Read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The data files the build made, as paths below the data folder ("bmp/TITLE.BMP").
std::vector<std::string> GameDataFiles() {
  std::vector<std::string> files;
  for (const char* folder : {"bmp", "SOUND", "MODEL", "MUSIC"}) {
    DIR* dir = opendir((kBuild + "/" + folder).c_str());
    // A missing folder adds no files and reports nothing. Names come in the order readdir gives
    // them, without those that start with a dot, which also drops "." and "..".
    if (!dir) continue;
    while (dirent* e = readdir(dir))
      if (e->d_name[0] != '.') files.push_back(std::string(folder) + "/" + e->d_name);
    closedir(dir);
  }
  return files;
}

// Installed once for the whole program: every case reads the same prefix.
class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<test::ScratchFolder>();
    prefix_ = folder_->path() + "/prefix";
    // The result is only stored here. SetUp checks it before each case, so a failed install fails
    // every case with the tool's output.
    install_ = RunProcess({SKYFANG_CMAKE, "--install", kBuild, "--prefix", prefix_});
  }
  void SetUp() override { ASSERT_EQ(install_.exit_status, 0) << install_.output; }
  static std::string Under(const std::string& path) { return prefix_ + "/" + path; }

  static void TearDownTestSuite() { folder_.reset(); }

  static inline std::unique_ptr<test::ScratchFolder> folder_;
  static inline std::string prefix_;
  static inline ProcessResult install_;
};

TEST_F(Installed, TheProgramFindsItsInstalledDataFromAnyFolder) {
  const test::ScratchFolder scratch;
  const std::string elsewhere = scratch.path() + "/elsewhere";
  const std::string trace = elsewhere + "/run.trace";
  RunProcess({"mkdir", "-p", elsewhere});
  // The shell receives the folder as $0 and the program as $1, so the paths need no escaping
  // inside the script. exec replaces the shell, which makes the exit status the program's own.
  const ProcessResult run = RunProcess(
      {"sh", "-c",
       "cd \"$0\" && exec \"$1\" --headless --frames 30 --settings run.ini --trace run.trace",
       elsewhere, Under("bin/skyfang")},
      {"XDG_CONFIG_HOME=" + elsewhere, "SKYFANG_SOUNDFONT="});
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_EQ(run.output, "") << "no data file was missing";
  // The trace was named relative to the current folder, so finding it in elsewhere also shows that
  // the program ran from there.
  EXPECT_NE(Read(trace).find("\"frame\":30,\"GameState\":1"), std::string::npos)
      << "loaded, the title shows";
}

TEST_F(Installed, EveryDataFileLiesInTheDataFolder) {
  const std::vector<std::string> files = GameDataFiles();
  // Guards the loop below: with an empty list it would compare nothing and pass.
  for (const char* read_first :
       {"bmp/LOADING.BMP", "SOUND/BOM.WAV", "MODEL/ship.x", "MUSIC/MAIN.MID"})
    ASSERT_NE(std::find(files.begin(), files.end(), read_first), files.end()) << read_first;
  for (const std::string& file : files)
    EXPECT_EQ(Read(Under("share/skyfang/" + file)), Read(kBuild + "/" + file)) << file;
}

TEST_F(Installed, TheDesktopFileAndTheMetainfoPassTheDesktopsChecks) {
  const std::string desktop = Under("share/applications/" + kAppId + ".desktop");
  const std::string metainfo = Under("share/metainfo/" + kAppId + ".metainfo.xml");
  ProcessResult r = RunProcess({"desktop-file-validate", desktop});
  EXPECT_EQ(r.exit_status, 0) << r.output;
  // --no-net keeps the check from depending on a network connection.
  r = RunProcess({"appstreamcli", "validate", "--no-net", metainfo});
  EXPECT_EQ(r.exit_status, 0) << r.output;
  const std::string text = Read(desktop);
  // The newlines on both sides make this match a whole line, so a TryExec line or an Exec line
  // with arguments does not count.
  EXPECT_NE(text.find("\nExec=skyfang\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nIcon=" + kAppId + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nStartupWMClass=" SKYFANG_WINDOW_CLASS "\n"), std::string::npos) << text;
}

TEST_F(Installed, TheIconComesInEverySizeOfTheTheme) {
  for (int size : {16, 32, 48, 64, 128, 256}) {
    const std::string dimensions = std::to_string(size) + "x" + std::to_string(size);
    const std::string png =
        Read(Under("share/icons/hicolor/" + dimensions + "/apps/" + kAppId + ".png"));
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes in all, so the
    // offsets up to 25 read below are within the string.
    ASSERT_GE(png.size(), 33u) << dimensions;
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Each char goes through uint8_t first, because a signed char of 0x80 or more would spread its
    // sign over the higher bytes. Width 256 is stored as 0, 0, 1, 0 and gives 1 << 8.
    auto big_endian = [&png](size_t at) {
      return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
             uint32_t(uint8_t(png[at + 2])) << 8 | uint8_t(png[at + 3]);
    };
    EXPECT_EQ(big_endian(16), uint32_t(size)) << "width";
    EXPECT_EQ(big_endian(20), uint32_t(size)) << "height";
    // Byte 25 is the PNG colour type, and 6 means true colour with an alpha channel.
    EXPECT_EQ(png[25], 6) << "with alpha";
  }
}

TEST_F(Installed, TheManualNamesEveryOptionAndEverySetting) {
  const std::string manual = Read(Under("share/man/man6/skyfang.6"));
  ASSERT_FALSE(manual.empty());
  // Writes each hyphen as the manual source does, with a backslash before it: "--frames" becomes
  // "\-\-frames". The search resumes at at + 2, past the new backslash and its hyphen; from at + 1
  // it would find the same hyphen for ever.
  auto roff = [](std::string text) {
    for (size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at + 2))
      text.insert(at, "\\");
    return text;
  };
  // Both loops run over the program's own tables, so an option or setting added there without a
  // manual entry fails here.
  for (const OptionSpec& option : OptionTable())
    EXPECT_NE(manual.find(roff(option.name)), std::string::npos) << option.name;
  for (const SettingDescription& setting : DescribeSettings())
    EXPECT_NE(manual.find(".B \"" + roff(setting.name) + " = "), std::string::npos) << setting.name;
  // -z drops the formatted page and -ww turns on all warnings, so what is left in the output is
  // complaints. A warning need not change the exit status, hence the separate check on the output.
  const ProcessResult check =
      RunProcess({"groff", "-man", "-Tutf8", "-ww", "-z", Under("share/man/man6/skyfang.6")});
  EXPECT_EQ(check.exit_status, 0);
  EXPECT_EQ(check.output, "") << "groff has no complaint";
}

TEST(Package, HoldsTheProgramItsDataAndItsDesktopFilesAndDependsOnItsLibraries) {
  const test::ScratchFolder scratch;
  const std::string folder = scratch.path() + "/package";
  const ProcessResult made = RunProcess(
      {SKYFANG_CPACK, "-G", "DEB", "--config", kBuild + "/CPackConfig.cmake", "-B", folder});
  ASSERT_EQ(made.exit_status, 0) << made.output;
  // The package's file name is not known here, so the shell finds it. ls fails when nothing
  // matches.
  const ProcessResult found = RunProcess({"sh", "-c", "ls \"$0\"/*.deb", folder});
  ASSERT_EQ(found.exit_status, 0) << found.output;
  // Keeps the first line only, without its newline, so that it can be passed on as a path.
  const std::string deb = found.output.substr(0, found.output.find('\n'));
  const ProcessResult listing = RunProcess({"dpkg-deb", "--contents", deb});
  ASSERT_EQ(listing.exit_status, 0) << listing.output;
  std::vector<std::string> wanted = {"./usr/bin/skyfang",
                                     "./usr/share/applications/" + kAppId + ".desktop",
                                     "./usr/share/metainfo/" + kAppId + ".metainfo.xml",
                                     "./usr/share/icons/hicolor/64x64/apps/" + kAppId + ".png",
                                     "./usr/share/icons/hicolor/256x256/apps/" + kAppId + ".png",
                                     "./usr/share/man/man6/skyfang.6"};
  for (const std::string& file : GameDataFiles()) wanted.push_back("./usr/share/skyfang/" + file);
  // The listing shows each path after a space and starting with "./", so the space ties the match
  // to the start of the path.
  for (const std::string& path : wanted)
    EXPECT_NE(listing.output.find(" " + path), std::string::npos) << path << "\n" << listing.output;
  const ProcessResult depends = RunProcess({"dpkg-deb", "--field", deb, "Depends"});
  // Only the package names are looked for, so version conditions in the field do not matter.
  for (const char* library :
       {"libc6", "libsdl2-2.0-0", "libfluidsynth3", "libfreetype6", "libfontconfig1"})
    EXPECT_NE(depends.output.find(library), std::string::npos) << library << ": " << depends.output;
}

}  // namespace
