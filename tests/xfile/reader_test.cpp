// Our X reader on its own: what it reads from the forms real files take, and
// how it refuses hostile, truncated and malformed files, with the reason why.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/rm/mesh.h"
#include "platform/rm/xfile.h"
#include "tests/xfile/corpus.h"

namespace {

std::string Text(const std::string& body) { return "xof 0303txt 0032\n" + body; }

bool Parse(const std::string& bytes, rm::MeshGeometry& g, std::string* why = nullptr) {
  return rm::ParseXFile(bytes.data(), bytes.size(), g, why);
}

// Little-endian binary tokens.
struct Binary {
  std::string bytes = "xof 0303bin 0032";
  Binary& Word(uint16_t v) { return Raw(&v, 2); }
  Binary& Dword(uint32_t v) { return Raw(&v, 4); }
  Binary& Raw(const void* p, size_t n) {
    bytes.append(static_cast<const char*>(p), n);
    return *this;
  }
  Binary& Name(const std::string& s) {
    return Word(1).Dword(uint32_t(s.size())).Raw(s.data(), s.size());
  }
  Binary& Ints(std::initializer_list<uint32_t> v) {
    Word(6).Dword(uint32_t(v.size()));
    for (uint32_t x : v) Dword(x);
    return *this;
  }
  Binary& Floats(std::initializer_list<float> v) {
    Word(7).Dword(uint32_t(v.size()));
    for (float x : v) Raw(&x, 4);
    return *this;
  }
};

// MSZIP with one block of stored (uncompressed) deflate data.
std::string Compressed(const std::string& file, uint32_t stated_total, uint16_t stated_block) {
  std::string out = file.substr(0, 16);
  std::memcpy(out.data() + 8, file[8] == 't' ? "tzip" : "bzip", 4);
  const std::string body = file.substr(16);
  auto append = [&](const void* p, size_t n) { out.append(static_cast<const char*>(p), n); };
  append(&stated_total, 4);
  const uint16_t length = uint16_t(body.size()), inverse = uint16_t(~length);
  const uint16_t compressed = uint16_t(2 + 5 + body.size());
  append(&stated_block, 2);
  append(&compressed, 2);
  out += "CK";
  out += '\x01';  // final stored block
  append(&length, 2);
  append(&inverse, 2);
  return out + body;
}

const std::string kTriangle =
    "Mesh m { 3; 0.0;0.0;0.0;, 0.0;1.0;0.0;, 1.0;0.0;0.0;; 1; 3;0,1,2;; }\n";

TEST(XReader, ReadsFramesTransformsPolygonsReferencesAndMaterials) {
  const std::string file = Text(
      "# a comment { with a brace\n"
      "template Unused { <11111111-2222-3333-4444-555555555555> DWORD x; [...] }\n"
      "Material red { 1.0;0.0;0.0;1.0;; 5.0; 0;0;0;; 0.0;0.0;0.25;; TextureFilename { \"red.bmp\"; "
      "} }\n"
      "Frame outer {\n"
      " FrameTransformMatrix { 2,0,0,0, 0,2,0,0, 0,0,2,0, 10,0,0,1;; }\n"
      " Frame inner {\n"
      "  Mesh quad { 5; 0;0;0;, 0;1;0;, 1;1;0;, 1;0;0;, 0.5;0.5;0.5;;\n"
      "   2; 4;0,1,2,3;, 3;0,1,4;;\n"
      "   UserData { \"a } in a string\"; { nested } }\n"
      "   MeshMaterialList { 2; 2; 1,0;; { red } Material { 0;1;0;1;; 1; 0;0;0;; 0;0;0;; } }\n"
      "   MeshVertexColors { 1; 4; 0.0;0.5;1.0;1.0;;; }\n"
      "  }\n"
      "  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,1,0,1;; }\n"
      " }\n"
      "}\n");
  rm::MeshGeometry g;
  std::string why;
  ASSERT_TRUE(Parse(file, g, &why)) << why;
  ASSERT_EQ(g.faces.size(), 2u);
  // Faces grouped by material: the triangle (material 0, red) before the quad (material 1).
  EXPECT_EQ(g.faces[0].count, 3);
  EXPECT_EQ(g.faces[1].count, 4);
  EXPECT_EQ(g.faces[0].color, (rm::Color{1, 0, 0}));
  EXPECT_EQ(g.faces[0].emissive, (rm::Color{0, 0, 0.25f}));
  EXPECT_EQ(g.faces[1].color, (rm::Color{0, 1, 0}));
  ASSERT_EQ(g.textures, std::vector<std::string>{"red.bmp"});
  EXPECT_EQ(g.faces[0].texture, 0);
  EXPECT_EQ(g.faces[1].texture, -1);
  // Vertex (0.5, 0.5, 0.5): up 1 in the inner frame, then doubled and moved 10 along x.
  const rm::Vector p = g.positions[size_t(g.indices[size_t(g.faces[0].first) + 2])];
  EXPECT_FLOAT_EQ(p.x, 11);
  EXPECT_FLOAT_EQ(p.y, 3);
  EXPECT_FLOAT_EQ(p.z, 1);
  ASSERT_EQ(g.colors.size(), g.positions.size());
  const rm::Color c = g.colors[size_t(g.indices[size_t(g.faces[0].first) + 2])];
  EXPECT_EQ(c, (rm::Color{0, 0.5f, 1}));
}

TEST(XReader, TakesNormalsAndCoordinatesFromDeclData) {
  auto bits = [](float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return std::to_string(u);
  };
  std::string data;
  for (int v = 0; v < 3; ++v)  // a normal (0, 0, -1) and coordinates (v, 0.5) per vertex
    data += bits(0) + "," + bits(0) + ",-1082130432," + bits(float(v)) + "," + bits(0.5f) +
            (v < 2 ? "," : ";");
  const std::string file = Text(
      "Mesh m { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;;\n"
      " DeclData { 2; 2;0;3;0;, 1;0;5;0;; 15; " +
      data + " } }\n");
  rm::MeshGeometry g;
  std::string why;
  ASSERT_TRUE(Parse(file, g, &why)) << why;
  ASSERT_EQ(g.positions.size(), 3u);
  for (int v = 0; v < 3; ++v) {
    EXPECT_FLOAT_EQ(g.normals[size_t(v)].z, -1) << v;
    EXPECT_FLOAT_EQ(g.coords[size_t(v)].u, float(v));
    EXPECT_FLOAT_EQ(g.coords[size_t(v)].v, 0.5f);
  }
}

TEST(XReader, BinaryAndCompressedCopiesReadAsTheTextDoes) {
  const std::vector<std::string> copies = xtest::GameModelCopies();
  ASSERT_EQ(copies.size(), 25u);
  for (const std::string& path : copies) {
    const std::string text_path = path.substr(0, path.rfind('_')) + "_text.x";
    const std::vector<uint8_t> bytes = xtest::ReadFile(path), text = xtest::ReadFile(text_path);
    rm::MeshGeometry a, b;
    ASSERT_TRUE(rm::ParseXFile(bytes.data(), bytes.size(), a)) << path;
    ASSERT_TRUE(rm::ParseXFile(text.data(), text.size(), b)) << text_path;
    ASSERT_EQ(a.positions.size(), b.positions.size()) << path;
    for (size_t i = 0; i < a.positions.size(); ++i) {
      EXPECT_NEAR(a.positions[i].x, b.positions[i].x, 1e-6) << path;
      EXPECT_NEAR(a.normals[i].y, b.normals[i].y, 1e-6) << path;
      EXPECT_NEAR(a.coords[i].u, b.coords[i].u, 1e-6) << path;
    }
  }
}

TEST(XReader, RefusesHostileAndMalformedFilesWithTheReason) {
  const std::string bomb = Binary().Name("Mesh").Word(10).Ints({0x10000000}).bytes;
  const std::string triangle_bin = Binary()
                                       .Name("Mesh")
                                       .Word(10)
                                       .Ints({3})
                                       .Floats({0, 0, 0, 0, 1, 0, 1, 0, 0})
                                       .Ints({1, 3, 0, 1, 2})
                                       .Word(11)
                                       .bytes;
  std::string deep;
  for (int i = 0; i < 40; ++i) deep += "Frame {";
  const struct {
    const char* what;
    std::string file;
    const char* reason;
  } cases[] = {
      {"not an X file", "xof", "not an X file"},
      {"unknown format", "xof 0303abc 0032", "unknown X file format"},
      {"negative count", Text("Mesh m { -4244967296; }"), "negative"},
      {"count past the file", Text("Mesh m { 90000000; 0;0;0;; }"), "more than the bytes left"},
      {"float bits as a count", Text("Mesh m { 1065353216; 0;0;0;; }"), "more than the bytes left"},
      {"index past the vertices", Text("Mesh m { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,3;; }"),
       "index past"},
      {"normal index past the normals",
       Text("Mesh m { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; MeshNormals { 1; 0;0;1;; 1; "
            "3;0,0,1;; } }"),
       "index past"},
      {"material index past the materials",
       Text("Mesh m { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; MeshMaterialList { 1; 1; 2;; } }"),
       "past the materials"},
      {"vertex colour past the vertices",
       Text("Mesh m { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; MeshVertexColors { 1; 7; 1;1;1;1;;; "
            "} }"),
       "past the vertices"},
      {"DeclData of the wrong size",
       Text("Mesh m { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; DeclData { 1; 2;0;3;0;; 3; 0,0,0; } "
            "}"),
       "does not fit"},
      {"malformed number", Text("Mesh m { 3; 0;0;0x;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; }"),
       "malformed"},
      {"infinite number", Text("Mesh m { 3; 0;0;-inf;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; }"),
       "malformed"},
      {"number past the float range", Text("Mesh m { 3; 0;0;1e39;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; }"),
       "malformed"},
      {"binary NaN",
       Binary().Name("Mesh").Word(10).Ints({3}).Floats({0, 0, 0, 0, 1, 0, 1, 0, NAN}).bytes,
       "not finite"},
      {"unterminated string", Text("Material { 1;1;1;1;; 1; 0;0;0;; 0;0;0;; TextureFilename { \"a"),
       "unterminated"},
      {"nesting too deep", Text(deep), "too deep"},
      {"a file of no faces", Text("Header { 1; 0; 1; }"), "no faces"},
      {"binary list past the file", bomb, "more than the bytes left"},
      {"binary cut inside a list", triangle_bin.substr(0, triangle_bin.size() - 9),
       "longer than the bytes left"},
      {"compressed size past the ratio", Compressed(Text(kTriangle), 100u << 20, 64),
       "beyond what is allowed"},
      {"block past the stated size", Compressed(Text(kTriangle), 40, 60000),
       "past the stated size"},
      {"block smaller than stated", Compressed(Text(kTriangle), 16 + 200, 200), "does not inflate"},
  };
  for (const auto& c : cases) {
    rm::MeshGeometry g;
    std::string why;
    EXPECT_FALSE(Parse(c.file, g, &why)) << c.what;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
  }
  // The binary triangle and a correct compressed text read, so the cases above fail for their
  // fault.
  rm::MeshGeometry g;
  std::string why;
  EXPECT_TRUE(Parse(triangle_bin, g, &why)) << why;
  const std::string body = Text(kTriangle);
  EXPECT_TRUE(Parse(Compressed(body, uint32_t(body.size()), uint16_t(body.size() - 16)), g, &why))
      << why;
}

TEST(XReader, HostileReproducersAreRefusedOrReadWithoutTheirFault) {
  const std::vector<std::string> files = xtest::HostileFiles();
  ASSERT_EQ(files.size(), 2u);
  for (const std::string& path : files) {
    const std::vector<uint8_t> bytes = xtest::ReadFile(path);
    rm::MeshGeometry g;
    std::string why;
    const bool read = rm::ParseXFile(bytes.data(), bytes.size(), g, &why);
    if (path.ends_with("skin_weight_index_past_mesh.x")) {
      EXPECT_TRUE(read) << why;  // the skin weights are skipped, the mesh is drawn
      for (int index : g.indices) EXPECT_LT(size_t(index), g.positions.size());
    } else {
      EXPECT_FALSE(read) << path;
      EXPECT_FALSE(why.empty());
    }
  }
}

// Every cut of every file either reads or is refused; what reads is consistent.
TEST(XReader, EveryTruncationOfTheCorpusIsHandled) {
  std::vector<std::string> files = xtest::RealModels();
  for (const std::string& copy : xtest::GameModelCopies()) files.push_back(copy);
  for (const std::string& path : files) {
    const std::vector<uint8_t> bytes = xtest::ReadFile(path);
    const size_t step = std::max<size_t>(1, bytes.size() / 300);
    for (size_t size = 0; size < bytes.size(); size += step) {
      rm::MeshGeometry g;
      std::string why;
      if (!rm::ParseXFile(bytes.data(), size, g, &why)) {
        EXPECT_FALSE(why.empty()) << path << " cut at " << size;
        continue;
      }
      ASSERT_EQ(g.normals.size(), g.positions.size());
      for (int index : g.indices) ASSERT_LT(size_t(index), g.positions.size()) << path;
    }
  }
}

}  // namespace

namespace {

TEST(XReader, TheMeshBuilderKeepsWhyItsLastLoadFailed) {
  rm::MeshBuilder* builder = rm::MeshBuilder::Create();
  EXPECT_FALSE(builder->Load(SKYFANG_TEST_DATA "/hostile-x/compressed_count_bomb.x"));
  EXPECT_NE(builder->LoadError().find("does not inflate"), std::string::npos)
      << builder->LoadError();
  EXPECT_TRUE(builder->Content().geometry.faces.empty()) << "a refused file leaves the builder";
  EXPECT_FALSE(builder->Load(SKYFANG_TEST_DATA "/no-such-model.x"));
  EXPECT_NE(builder->LoadError().find("cannot read the file: No such file or directory"),
            std::string::npos)
      << builder->LoadError();
  EXPECT_TRUE(builder->Load(SKYFANG_TEST_DATA "/cube.x")) << builder->LoadError();
  EXPECT_TRUE(builder->LoadError().empty());
  builder->Release();
}

}  // namespace
