// The object walker: the top level of a file, frames and their transforms,
// references and the skipping of every object the engine does not draw.
#include "platform/rm/xfile/reader.h"

namespace rm::xfile {

bool Failure::Set(std::string why, size_t at) {
  if (reason.empty()) {
    reason = std::move(why);
    offset = at;
  }
  return false;
}

bool Tokens::Count(uint32_t& out, size_t values, const char* what) {
  if (!Integer(out)) return false;
  if (out > Remaining() / (values * SmallestValue()))
    return Fail(std::string(what) + " count " + std::to_string(out) +
                " is more than the bytes left can hold");
  return true;
}

bool Walker::ObjectHead(std::string& type, std::string& name) {
  name.clear();
  if (!tokens.Word(type)) return false;
  if (tokens.Peek() == Next::Name && !tokens.Word(name)) return false;
  if (!tokens.Open()) return false;
  return tokens.Peek() != Next::Guid || tokens.SkipGuid();
}

bool Walker::Enter() {
  if (++depth_ > kMaxDepth) return tokens.Fail("objects nested too deep");
  return true;
}

bool Walker::Reference(std::string& name) {
  name.clear();
  if (!tokens.Open()) return false;
  if (tokens.Peek() == Next::Name && !tokens.Word(name)) return false;
  if (tokens.Peek() == Next::Guid && !tokens.SkipGuid()) return false;
  return tokens.Close();
}

bool Walker::Children(const ChildReader& child, const ReferenceReader& reference) {
  for (;;) {
    switch (tokens.Peek()) {
      case Next::CloseBrace:
        return tokens.Close();
      case Next::OpenBrace: {
        std::string name;
        if (!Reference(name) || (reference && !reference(name))) return false;
        break;
      }
      case Next::Name: {
        std::string type, name;
        if (!ObjectHead(type, name) || !Enter()) return false;
        const bool read = child ? child(type, name) : Skip();
        Leave();
        if (!read) return false;
        break;
      }
      case Next::End:
        return tokens.Fail("the file ends inside an object");
      default:
        return tokens.Fail("unexpected data among child objects");
    }
  }
}

uint32_t Walker::AddMaterial(Material material) {
  materials_.push_back(std::move(material));
  return uint32_t(materials_.size() - 1);
}

uint32_t Walker::NamedMaterial(const std::string& name) const {
  auto known = names_.find(name);
  return known == names_.end() ? 0 : known->second;
}

void Walker::NameMaterial(const std::string& name, uint32_t number) { names_[name] = number; }

namespace {

bool ReadFrame(Walker& walker, Node& frame);

// FrameTransformMatrix: sixteen numbers, row after row, a point taken as a row vector.
bool ReadTransform(Walker& walker, Matrix& transform) {
  for (auto& row : transform.m)
    for (float& value : row)
      if (!walker.tokens.Float(value)) return false;
  return walker.Children(nullptr, nullptr);
}

// Header: major and minor version and flags, which change nothing here.
bool ReadHeader(Walker& walker) {
  uint32_t value;
  for (int i = 0; i < 3; ++i)
    if (!walker.tokens.Integer(value)) return false;
  return walker.Children(nullptr, nullptr);
}

// What a frame or the top level may hold.
bool ReadFrameChild(Walker& walker, Node& frame, const std::string& type) {
  if (type == "Frame") {
    frame.children.emplace_back();
    return ReadFrame(walker, frame.children.back());
  }
  if (type == "Mesh") {
    frame.meshes.emplace_back();
    return ReadMesh(walker, frame.meshes.back());
  }
  if (type == "FrameTransformMatrix") return ReadTransform(walker, frame.transform);
  return walker.Skip();
}

bool ReadFrame(Walker& walker, Node& frame) {
  return walker.Children([&](const std::string& type,
                             const std::string&) { return ReadFrameChild(walker, frame, type); },
                         nullptr);
}

}  // namespace

bool ReadObjects(Tokens& tokens, Model& model) {
  Walker walker(tokens, model.materials);
  for (;;) {
    switch (tokens.Peek()) {
      case Next::End:
        return true;
      case Next::Template:
        if (!tokens.SkipTemplate()) return false;
        break;
      case Next::OpenBrace: {
        std::string ignored;
        if (!walker.Reference(ignored)) return false;
        break;
      }
      case Next::Name: {
        std::string type, name;
        if (!walker.ObjectHead(type, name) || !walker.Enter()) return false;
        bool read;
        if (type == "Header") {
          read = ReadHeader(walker);
        } else if (type == "Material") {
          Material material;
          read = ReadMaterial(walker, material);
          walker.NameMaterial(name, walker.AddMaterial(std::move(material)));
        } else {
          read = ReadFrameChild(walker, model.root, type);
        }
        walker.Leave();
        if (!read) return false;
        break;
      }
      default:
        return tokens.Fail("unexpected data between objects");
    }
  }
}

}  // namespace rm::xfile
