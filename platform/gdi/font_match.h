// Choosing a font file for a face name, as a font mapper does: the two
// Japanese face names map to the IPA faces, other names go to fontconfig,
// and an empty or unknown name takes the system's choice.
#pragma once
#include <string>

namespace platform::gdi {

struct FaceChoice {
  std::string file;
  int index = 0;             // face inside a collection
  std::string family;        // UTF-8
  bool bold_face = false;    // the file is itself bold
  bool italic_face = false;  // the file is itself slanted
};

// `face_name` is Shift_JIS. Results are cached; never fails while any font is installed
// (file is empty when fontconfig knows no font at all).
const FaceChoice& MatchFace(const std::string& face_name, bool bold, bool italic, bool japanese);

}  // namespace platform::gdi
