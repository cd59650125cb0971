// The parts of the X file reader: token readers for the text and the binary
// encodings, the inflater of the compressed forms, the object walker with its
// template readers, and the assembly of what they read into mesh geometry.
// Everything is bounded by the bytes really there: a count is checked against
// the bytes that remain before anything is allocated for it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/rm/math.h"
#include "platform/rm/mesh.h"

namespace rm::xfile {

constexpr size_t kHeaderBytes = 16;         // "xof 0303txt 0032"
constexpr size_t kMaxInflated = 64u << 20;  // a model may not inflate past this ...
constexpr size_t kMaxInflateRatio = 1000;   // ... nor past this many times its compressed size
constexpr int kMaxDepth = 32;               // nesting of objects and braces
constexpr size_t kMaxItems = 1u << 18;      // vertices or corners of one model, far beyond a game's

// The first reason a read failed and where, for a diagnostics channel to print.
struct Failure {
  std::string reason;                    // empty while nothing failed
  size_t offset = 0;                     // byte offset into the (inflated) file
  bool Set(std::string why, size_t at);  // records the first failure only; always false
};

// What comes next in the token stream (separators ',' and ';' are skipped).
enum class Next { Name, Value, OpenBrace, CloseBrace, Guid, Template, End, Other };

// A token stream over one encoding.
class Tokens {
 public:
  virtual ~Tokens() = default;
  virtual Next Peek() = 0;                    // the kind of the next token
  virtual bool Word(std::string& out) = 0;    // consumes a name
  virtual bool Open() = 0;                    // consumes '{'
  virtual bool Close() = 0;                   // consumes '}'
  virtual bool SkipGuid() = 0;                // consumes a GUID
  virtual bool Integer(uint32_t& out) = 0;    // a whole number 0..2^32-1 (negative refused)
  virtual bool Bits(uint32_t& out) = 0;       // a 32-bit word; a negative number as its bits
  virtual bool Float(float& out) = 0;         // a real number
  virtual bool String(std::string& out) = 0;  // a quoted string
  virtual bool SkipTemplate() = 0;            // a template declaration, whole
  virtual bool SkipToClose() = 0;             // everything up to and with the matching '}'
  virtual size_t Offset() const = 0;          // bytes consumed
  virtual size_t Remaining() const = 0;       // bytes left
  virtual size_t SmallestValue() const = 0;   // bytes of the shortest encoding of one number
  bool Fail(const std::string& why) { return failure.Set(why, Offset()); }  // always false
  // A count of items of `values` numbers each, refused when the bytes left cannot hold them.
  bool Count(uint32_t& out, size_t values, const char* what);

  Failure failure;
};

std::unique_ptr<Tokens> TextTokens(const uint8_t* data, size_t size);  // the whole file
std::unique_ptr<Tokens> BinaryTokens(const uint8_t* data, size_t size,
                                     size_t float_bytes);  // the whole file; 4 or 8 byte floats

// Inflates the MSZIP blocks that follow the header of a compressed file into `out`
// (the body of the text or binary file they hold); false with the reason otherwise.
bool InflateMsZip(const uint8_t* data, size_t size, std::vector<uint8_t>& out, Failure& failure);

struct Material {
  Color diffuse;  // white unless the file says otherwise
  Color emissive{0, 0, 0};
  std::string texture;  // TextureFilename, empty when none
};

// One Mesh object as the file gives it; every index is checked against its array.
struct MeshData {
  std::vector<Vector> positions;
  std::vector<uint32_t> corner_counts;  // per face
  std::vector<uint32_t> indices;        // position numbers, face after face
  std::vector<Vector> normals;
  std::vector<uint32_t> normal_indices;  // like indices, into normals; empty: by position
  bool has_normals = false;
  std::vector<TexCoord> coords;          // per position, empty when none
  std::vector<Color> colors;             // per position, empty when none
  std::vector<uint32_t> face_materials;  // per face, into materials
  std::vector<uint32_t> materials;       // the list's materials, into Model::materials
};

// A Frame: its transform relative to its parent, its meshes and its child frames.
struct Node {
  Matrix transform;
  std::vector<MeshData> meshes;
  std::vector<Node> children;
};

// What a file holds: its frames and meshes, and every material any mesh names
// (material 0 is plain white, for references to no known material).
struct Model {
  Node root;  // the top level
  std::vector<Material> materials{Material{}};
};

// Reads every data object of the stream.
bool ReadObjects(Tokens& tokens, Model& model);

// The object walker: dispatches data objects by template, skips the others whole.
class Walker {
 public:
  using ChildReader = std::function<bool(const std::string& type, const std::string& name)>;
  using ReferenceReader = std::function<bool(const std::string& name)>;

  Walker(Tokens& tokens, std::vector<Material>& materials)
      : tokens(tokens), materials_(materials) {}
  // Reads an object's children up to its '}': each child object goes to `child`
  // (null: skipped), each reference "{ name }" to `reference` (null: ignored).
  bool Children(const ChildReader& child, const ReferenceReader& reference);
  bool ObjectHead(std::string& type, std::string& name);  // "Type [name] { [<guid>]"
  bool Reference(std::string& name);                      // "{ [name] [<guid>] }"
  bool Skip() { return tokens.SkipToClose(); }            // the rest of this object
  bool Enter();                                           // one level deeper; false past the cap
  void Leave() { --depth_; }
  uint32_t AddMaterial(Material material);                // its number in Model::materials
  uint32_t NamedMaterial(const std::string& name) const;  // 0 (white) when none has the name
  void NameMaterial(const std::string& name, uint32_t number);

  Tokens& tokens;

 private:
  int depth_ = 0;
  std::vector<Material>& materials_;
  std::unordered_map<std::string, uint32_t> names_;
};

// Template readers, called by the walker after an object's '{' (and its GUID).
bool ReadMesh(Walker& walker, MeshData& mesh);
bool ReadMaterialList(Walker& walker, MeshData& mesh);
bool ReadMaterial(Walker& walker, Material& material);

// Adds the meshes of the tree to `out`, each transformed by its frames; corners
// are split per face, faces grouped by material. False when too many items.
bool Assemble(const Model& model, MeshGeometry& out, Failure& failure);

}  // namespace rm::xfile
