// The picture jigsaw's puzzles: the scenes and the cutting of a scene into pieces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gen.h"

namespace gen {

constexpr int kBoardW = 512;
constexpr int kBoardH = 384;

// One puzzle folder "jigsaw/<name>/".
struct JigsawSpec {
    std::string name;
    int rows;
    int cols;
    std::string ext;        // ".bmp" or ".png"
    bool has_colour;        // writes the background colour lines
    int r, g, b;            // background colour
    uint64_t seed;          // the cut
};
const std::vector<JigsawSpec>& jigsaw_specs();

// The 512 x 384 picture of a puzzle, opaque.
Picture jigsaw_scene(const std::string& name);

// The piece (numbered 1 to rows x cols, row by row) that owns each pixel of a w x h picture, cut
// along wavy edges with one round tab on every inner edge.
std::vector<int> jigsaw_owners(int w, int h, int rows, int cols, uint64_t seed);

struct JigsawPiece {
    int left = 0, top = 0;  // the piece picture's top-left corner on the board
    int cx = 0, cy = 0;     // its centre on the board: left + width / 2, top + height / 2
    Picture pic;            // even width and height; pure black outside the piece
};
// Cuts an opaque picture: every piece picture is its bounding box (rounded up to even sizes)
// holding the piece's own pixels (pure black turned to (1, 1, 1)) and pure black elsewhere.
std::vector<JigsawPiece> cut_jigsaw(const Picture& picture, int rows, int cols, uint64_t seed);

// The text of pieces.txt for a cut.
std::string pieces_text(const JigsawSpec& spec, const std::vector<JigsawPiece>& pieces);

}  // namespace gen
