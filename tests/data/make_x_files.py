#!/usr/bin/env python3
"""Writes the small X files of the scene tests, in text and binary form.

Run from this folder: python3 make_x_files.py
"""
import struct

# A unit cube about the origin. Each face is listed clockwise as seen from
# outside, the front-face winding of X files (left-handed axes).
CUBE_POSITIONS = [(x, y, z) for z in (-0.5, 0.5) for y in (-0.5, 0.5) for x in (-0.5, 0.5)]
CUBE_FACES = [
    (0, 2, 3, 1),  # z = -0.5, toward the viewer of a camera looking along +z
    (5, 7, 6, 4),  # z = +0.5
    (4, 6, 2, 0),  # x = -0.5
    (1, 3, 7, 5),  # x = +0.5
    (2, 6, 7, 3),  # y = +0.5
    (4, 0, 1, 5),  # y = -0.5
]
# A flat square in the plane z = 0 facing -z, two units wide, with texture
# coordinates of its own.
SQUARE_POSITIONS = [(-1, -1, 0), (-1, 1, 0), (1, 1, 0), (1, -1, 0)]
SQUARE_FACES = [(0, 1, 2, 3)]
SQUARE_COORDS = [(0, 1), (0, 0), (1, 0), (1, 1)]


def text_x(positions, faces, color, coords=None):
    out = ["xof 0302txt 0032", "Mesh shape {", f" {len(positions)};"]
    out.append(",\n".join(f" {x:.6f};{y:.6f};{z:.6f};" for x, y, z in positions) + ";")
    out.append(f" {len(faces)};")
    out.append(",\n".join(f" {len(f)};" + ",".join(map(str, f)) + ";" for f in faces) + ";")
    if coords:
        out.append(f" MeshTextureCoords {{ {len(coords)};")
        out.append(",\n".join(f"  {u:.6f};{v:.6f};" for u, v in coords) + "; }")
    r, g, b = color
    out.append(f" MeshMaterialList {{ 1; {len(faces)}; " + ",".join("0" * len(faces)) + ";")
    out.append(f"  Material {{ {r:.6f};{g:.6f};{b:.6f};1.000000;; 5.000000; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }}")
    out.append(" }")
    out.append("}")
    return ("\n".join(out) + "\n").encode()


def binary_x(positions, faces, color):
    word = lambda v: struct.pack("<H", v)
    dword = lambda v: struct.pack("<I", v)

    def name(text):
        return word(1) + dword(len(text)) + text.encode()

    def ints(values):
        return word(6) + dword(len(values)) + b"".join(dword(v) for v in values)

    def floats(values):
        return word(7) + dword(len(values)) + b"".join(struct.pack("<f", v) for v in values)

    obrace, cbrace = word(10), word(11)
    face_ints = [len(faces)]
    for f in faces:
        face_ints += [len(f), *f]
    body = ints([len(positions)]) + floats([c for p in positions for c in p]) + ints(face_ints)
    material = name("Material") + obrace + floats([*color, 1.0, 5.0, 0, 0, 0, 0, 0, 0]) + cbrace
    materials = name("MeshMaterialList") + obrace + ints([1, len(faces)] + [0] * len(faces)) + material + cbrace
    return b"xof 0302bin 0032" + name("Mesh") + name("shape") + obrace + body + materials + cbrace


if __name__ == "__main__":
    red = (1.0, 0.0, 0.0)
    with open("cube.x", "wb") as f:
        f.write(text_x(CUBE_POSITIONS, CUBE_FACES, red))
    with open("cube_binary.x", "wb") as f:
        f.write(binary_x(CUBE_POSITIONS, CUBE_FACES, red))
    with open("square.x", "wb") as f:
        f.write(text_x(SQUARE_POSITIONS, SQUARE_FACES, (1.0, 1.0, 1.0), SQUARE_COORDS))
