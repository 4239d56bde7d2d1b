// The picture jigsaw's puzzles: the scenes and the cutting of a scene into pieces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gen.h"

namespace gen {

constexpr int kBoardW = 512;
constexpr int kBoardH = 384;

// The round tabs of a cut: their radii in pixels (each varies by up to 8 %) on the edges between
// columns (side) and between rows (drop). With alternate set, the side tabs of one row all point
// the same way, right in the first row, left in the next and so on, and the drop tabs of one column
// likewise, down in the first column: so no piece carries more than one tab out of each pair of
// its opposite edges, and its picture stays within its cell and one tab each way. Otherwise each
// tab points either way at random.
struct JigsawTabs {
    double side;
    double drop;
    bool alternate;
};
// Tabs of 0.165 of the smaller cell side, pointing either way at random.
JigsawTabs random_tabs(int w, int h, int rows, int cols);

// One puzzle folder "jigsaw/<name>/".
struct JigsawSpec {
    std::string name;
    int rows;
    int cols;
    std::string ext;        // ".bmp" or ".png"
    bool has_colour;        // writes the background colour lines
    int r, g, b;            // background colour
    uint64_t seed;          // the cut
    JigsawTabs tabs;
};
const std::vector<JigsawSpec>& jigsaw_specs();

// The 512 x 384 picture of a puzzle, opaque.
Picture jigsaw_scene(const std::string& name);

// The piece (numbered 1 to rows x cols, row by row) that owns each pixel of a w x h picture, cut
// along wavy edges with one round tab on every inner edge (random_tabs unless given).
std::vector<int> jigsaw_owners(int w, int h, int rows, int cols, uint64_t seed);
std::vector<int> jigsaw_owners(int w, int h, int rows, int cols, uint64_t seed, const JigsawTabs& tabs);

struct JigsawPiece {
    int left = 0, top = 0;  // the piece picture's top-left corner on the board
    int cx = 0, cy = 0;     // its centre on the board: left + width / 2, top + height / 2
    Picture pic;            // even width and height; pure black outside the piece
};
// Cuts an opaque picture: every piece picture is its bounding box (rounded up to even sizes)
// holding the piece's own pixels (pure black turned to (1, 1, 1)) and pure black elsewhere.
std::vector<JigsawPiece> cut_jigsaw(const Picture& picture, int rows, int cols, uint64_t seed);
std::vector<JigsawPiece> cut_jigsaw(const Picture& picture, int rows, int cols, uint64_t seed,
                                    const JigsawTabs& tabs);

// The text of pieces.txt for a cut.
std::string pieces_text(const JigsawSpec& spec, const std::vector<JigsawPiece>& pieces);

}  // namespace gen
