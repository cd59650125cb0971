// Writes the manual page from the program's own tables of its options and
// settings, so that it lists every one of them:
//   skyfang_manpage FILE VERSION DATA_FOLDER
#include <cstdio>
#include <fstream>
#include <string>

#include "app/options.h"
#include "app/settings.h"

namespace {

// Text as troff shows it: backslashes and dashes escaped, no line taken for a request.
std::string Roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

void WriteOptions(std::ofstream& out) {
  out << ".SH OPTIONS\n"
         "Options override the settings for one run and are not saved.\n";
  for (const OptionSpec& option : OptionTable()) {
    out << ".TP\n";
    if (option.value)
      out << ".BI \"" << Roff(option.name) << " \" " << Roff(option.value) << "\n";
    else
      out << ".B " << Roff(option.name) << "\n";
    out << Roff(option.summary) << "\n";
  }
}

void WriteSettings(std::ofstream& out) {
  out << ".SH SETTINGS\n"
         "The settings are lines of\n.IR name \" = \" value\n"
         "in\n.IR $XDG_CONFIG_HOME/skyfang/skyfang.ini ,\n"
         "else\n.IR ~/.config/skyfang/skyfang.ini .\n"
         "The file is read at start and written back whole when a setting changes in play;\n"
         "a malformed line is named once and ignored. Each setting with its default:\n";
  for (const SettingDescription& setting : DescribeSettings()) {
    out << ".TP\n.B \"" << Roff(setting.name) << " = " << Roff(setting.default_value) << "\"\n"
        << Roff(setting.summary) << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FILE VERSION DATA_FOLDER\n", argv[0]);
    return 2;
  }
  std::ofstream out(argv[1], std::ios::trunc);
  out << ".TH SKYFANG 6 \"\" \"skyfang " << Roff(argv[2]) << "\" \"Games\"\n"
      << ".SH NAME\nskyfang \\- a small 3D shooting game in a corridor of space\n"
         ".SH SYNOPSIS\n.B skyfang\n[\\fIoptions\\fR]\n"
         ".SH DESCRIPTION\n"
         "Your ship flies at the near end of a corridor of space; enemies come at you from the\n"
         "far end, firing as they come. Shoot them down for score, survive the boss, and fly on\n"
         "into the next stage. Three stages repeat without end; ten hits and the game is over.\n"
         ".PP\n"
         "The title offers easy control, in which the ship follows the arrow keys, and standard\n"
         "control, in which left and right roll the ship and up and down push it along its own\n"
         "up.\n"
         ".SH CONTROLS\n"
         ".TP\n.B Arrow keys, keypad 8 4 6 2, stick or D\\-pad\nmove the menu cursor and the ship\n"
         ".TP\n.B Space, Return in the menu, pad button A\nselect and fire\n"
         ".TP\n.B Escape, pad button Start\nleave the game; quit from the title\n"
         ".TP\n.B F11, Alt+Enter\nswitch between full screen and a window\n"
         ".TP\n.B F12\nsave a screenshot into $XDG_PICTURES_DIR/skyfang/ (else "
         "~/Pictures/skyfang/)\n"
         ".TP\n.B M\nmute and unmute the effects and the music\n";
  WriteOptions(out);
  WriteSettings(out);
  out << ".SH ENVIRONMENT\n"
         ".TP\n.B SKYFANG_SOUNDFONT\na .sf2 soundfont for the music, before the settings' one\n"
         ".TP\n.B SDL_GAMECONTROLLERCONFIG\ngame controller mappings over those of the mapping "
         "file\n"
         ".TP\n.B XDG_CONFIG_HOME, XDG_PICTURES_DIR\nwhere the settings and the screenshots go\n"
         ".SH FILES\n"
         ".TP\n.I ~/.config/skyfang/gamecontrollerdb.txt\n"
         "game controller mappings beside SDL's own (in $XDG_CONFIG_HOME/skyfang/ when set)\n"
         ".TP\n.I "
      << Roff(argv[3])
      << "\nthe game's pictures, sounds, models and music, unless they lie beside the program\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
