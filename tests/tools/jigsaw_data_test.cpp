// The picture jigsaw's generated puzzles: the pieces rebuild the picture, the piece list holds
// what the program reads, and the pictures fit the screen layout.
#include <gtest/gtest.h>

#include <filesystem>

#include "data_test_util.h"
#include "gen.h"
#include "jigsaw_cut.h"
#include "pendra.h"

namespace gen {
void PrintTo(const JigsawSpec& s, std::ostream* os) { *os << s.name; }
}  // namespace gen

namespace {

using gen::JigsawSpec;
using gen::Picture;

struct Coverage {
    std::vector<int> count;      // pieces drawn on each board pixel
    std::vector<uint32_t> colour;
    int outside = 0;             // visible piece pixels that fall off the board
};

// Draws each piece masked (pure black transparent) with its centre at its home on the board.
Coverage rebuild(const std::vector<Picture>& pics, const std::vector<std::pair<int, int>>& centres) {
    Coverage c;
    c.count.assign(size_t(gen::kBoardW) * gen::kBoardH, 0);
    c.colour.assign(c.count.size(), 0);
    for (size_t k = 0; k < pics.size(); ++k) {
        const Picture& p = pics[k];
        int left = centres[k].first - p.w / 2, top = centres[k].second - p.h / 2;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                if (datatest::pure_black(p.at(x, y))) continue;
                int bx = left + x, by = top + y;
                if (bx < 0 || by < 0 || bx >= gen::kBoardW || by >= gen::kBoardH) {
                    ++c.outside;
                    continue;
                }
                size_t i = size_t(by) * gen::kBoardW + bx;
                ++c.count[i];
                c.colour[i] = p.at(x, y) | 0xFF000000u;
            }
    }
    return c;
}

void expect_rebuilds(const Coverage& c, const Picture& scene) {
    EXPECT_EQ(c.outside, 0);
    int holes = 0, doubles = 0, wrong = 0;
    for (size_t i = 0; i < c.count.size(); ++i) {
        if (c.count[i] == 0) ++holes;
        if (c.count[i] > 1) ++doubles;
        uint32_t want = scene.px[i] | 0xFF000000u;
        if (datatest::pure_black(want)) want = gen::rgb(1, 1, 1);
        if (c.count[i] == 1 && c.colour[i] != want) ++wrong;
    }
    EXPECT_EQ(holes, 0) << "board pixels no piece covers";
    EXPECT_EQ(doubles, 0) << "board pixels covered by more than one piece";
    EXPECT_EQ(wrong, 0) << "pixels that differ from the picture";
}

// Visible pixels of a piece form one 4-connected region: no stray crumbs.
bool one_region(const Picture& p) {
    std::vector<char> seen(p.px.size(), 0);
    std::vector<std::pair<int, int>> stack;
    size_t visible = 0, reached = 0;
    for (size_t i = 0; i < p.px.size(); ++i)
        if (!datatest::pure_black(p.px[i])) {
            ++visible;
            if (stack.empty() && !reached) {
                stack.push_back({int(i % p.w), int(i / p.w)});
                seen[i] = 1;
                reached = 1;
            }
        }
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            int nx = x + dx, ny = y + dy;
            if (!p.inside(nx, ny)) continue;
            size_t j = size_t(ny) * p.w + nx;
            if (seen[j] || datatest::pure_black(p.px[j])) continue;
            seen[j] = 1;
            ++reached;
            stack.push_back({nx, ny});
        }
    }
    return visible > 0 && reached == visible;
}

class JigsawCut : public ::testing::TestWithParam<JigsawSpec> {};

TEST_P(JigsawCut, PiecesTileThePictureExactlyOnceAndAreWholeJigsawShapes) {
    const JigsawSpec& spec = GetParam();
    Picture scene = gen::jigsaw_scene(spec.name);
    ASSERT_EQ(scene.w, gen::kBoardW);
    ASSERT_EQ(scene.h, gen::kBoardH);
    auto pieces = gen::cut_jigsaw(scene, spec.rows, spec.cols, spec.seed, spec.tabs);
    ASSERT_EQ(int(pieces.size()), spec.rows * spec.cols);
    std::vector<Picture> pics;
    std::vector<std::pair<int, int>> centres;
    const double cell = double(gen::kBoardW) / spec.cols;
    for (const auto& pc : pieces) {
        EXPECT_EQ(pc.pic.w % 2, 0);
        EXPECT_EQ(pc.pic.h % 2, 0);
        EXPECT_EQ(pc.cx, pc.left + pc.pic.w / 2);
        EXPECT_TRUE(one_region(pc.pic));
        // curved tabs make the pieces overhang their grid cells, but never by much
        EXPECT_GT(pc.pic.w, cell * 0.9);
        EXPECT_LT(pc.pic.w, cell * 1.8);
        pics.push_back(pc.pic);
        centres.push_back({pc.cx, pc.cy});
    }
    expect_rebuilds(rebuild(pics, centres), scene);
}

TEST_P(JigsawCut, EveryInnerEdgeHasATab) {
    // Near the middle of each inner edge, a tab puts pixels of one piece a tab's radius (more than
    // the edge's wave) inside the neighbour's cell.
    const JigsawSpec& spec = GetParam();
    auto owner = gen::jigsaw_owners(gen::kBoardW, gen::kBoardH, spec.rows, spec.cols, spec.seed, spec.tabs);
    const int cw = gen::kBoardW / spec.cols, ch = gen::kBoardH / spec.rows;
    auto at = [&](int x, int y) { return owner[size_t(y) * gen::kBoardW + x]; };
    // a tab reaches 1.8 radii past its edge
    int depth = int(spec.tabs.side);
    for (int r = 0; r < spec.rows; ++r)
        for (int c = 1; c < spec.cols; ++c) {
            int y = r * ch + ch / 2, x = c * cw;
            bool tab = false;
            for (int dy = -ch / 5; dy <= ch / 5; ++dy)
                tab |= at(x - depth, y + dy) != r * spec.cols + c || at(x + depth, y + dy) != r * spec.cols + c + 1;
            EXPECT_TRUE(tab) << "vertical edge " << r << "," << c;
        }
    depth = int(spec.tabs.drop);
    for (int r = 1; r < spec.rows; ++r)
        for (int c = 0; c < spec.cols; ++c) {
            int x = c * cw + cw / 2, y = r * ch;
            bool tab = false;
            for (int dx = -cw / 5; dx <= cw / 5; ++dx)
                tab |= at(x + dx, y - depth) != (r - 1) * spec.cols + c + 1 ||
                       at(x + dx, y + depth) != r * spec.cols + c + 1;
            EXPECT_TRUE(tab) << "horizontal edge " << r << "," << c;
        }
}

INSTANTIATE_TEST_SUITE_P(Puzzles, JigsawCut, ::testing::ValuesIn(gen::jigsaw_specs()),
                         [](const auto& info) { return info.param.name; });

TEST(JigsawSpecs, TheSetHoldsTheKindsOfPuzzleTheProgramMustTake) {
    bool fewer = false, three_by_four = false, png = false, bmp = false, default_colour = false;
    for (const auto& s : gen::jigsaw_specs()) {
        fewer |= s.rows * s.cols < 12;  // leaves slots empty
        three_by_four |= s.rows == 3 && s.cols == 4;
        png |= s.ext == ".png";
        bmp |= s.ext == ".bmp";
        default_colour |= !s.has_colour;
        EXPECT_LE(s.rows * s.cols, 12);
        EXPECT_GE(s.rows * s.cols, 2);
    }
    EXPECT_TRUE(fewer && three_by_four && png && bmp && default_colour);
}

// The written folders, read back as the program reads them.
class JigsawFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new datatest::ScratchDir("jigsaw");
        ok_ = datatest::run_module("jigsaw", dir_->root());
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static std::string root() { return dir_->root(); }
    static datatest::ScratchDir* dir_;
    static bool ok_;
};
datatest::ScratchDir* JigsawFiles::dir_ = nullptr;
bool JigsawFiles::ok_ = false;

TEST_F(JigsawFiles, PieceListsParseAndThePiecesOnFileRebuildThePicture) {
    ASSERT_TRUE(ok_);
    for (const auto& spec : gen::jigsaw_specs()) {
        SCOPED_TRACE(spec.name);
        const std::string dir = root() + "jigsaw/" + spec.name + "/";
        auto lines = datatest::read_lines(dir + "pieces.txt");
        const int n = spec.rows * spec.cols;
        ASSERT_EQ(int(lines.size()), 4 + 2 * n + (spec.has_colour ? 3 : 0));
        EXPECT_EQ(datatest::line_value(lines[0]), spec.rows);
        EXPECT_EQ(datatest::line_value(lines[1]), spec.cols);
        if (spec.has_colour) {
            EXPECT_EQ(datatest::line_value(lines[4 + 2 * n]), spec.r);
            EXPECT_EQ(datatest::line_value(lines[5 + 2 * n]), spec.g);
            EXPECT_EQ(datatest::line_value(lines[6 + 2 * n]), spec.b);
        }
        // the program tries piece 1 as ".bmp" first and takes ".png" for every piece when it fails
        bool bmp1 = std::filesystem::exists(dir + "1.bmp");
        EXPECT_EQ(bmp1, spec.ext == ".bmp");
        std::vector<Picture> pics;
        std::vector<std::pair<int, int>> centres;
        for (int k = 1; k <= n; ++k) {
            pics.push_back(gen::load_picture(dir + std::to_string(k) + spec.ext));
            ASSERT_FALSE(pics.back().px.empty()) << "piece " << k;
            for (uint32_t v : pics.back().px) ASSERT_EQ(v >> 24, 255u) << "piece " << k << " is not opaque";
            centres.push_back({datatest::line_value(lines[2 + 2 * k]), datatest::line_value(lines[3 + 2 * k])});
        }
        expect_rebuilds(rebuild(pics, centres), gen::jigsaw_scene(spec.name));
    }
}

// The pieces start centred on slots 1 to n of the slot table, in shuffled order, so each piece
// may start on any of them: every piece picture, drawn by its centre, must lie wholly on the
// 1024 x 768 screen on each of those slots.
TEST_F(JigsawFiles, EveryPieceLiesOnTheScreenOnEverySlotItCanStartOn) {
    ASSERT_TRUE(ok_);
    for (const auto& spec : gen::jigsaw_specs()) {
        SCOPED_TRACE(spec.name);
        const std::string dir = root() + "jigsaw/" + spec.name + "/";
        auto lines = datatest::read_lines(dir + "pieces.txt");
        ASSERT_GE(lines.size(), 2u);
        const int n = datatest::line_value(lines[0]) * datatest::line_value(lines[1]);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, max_pieces);
        for (int k = 1; k <= n; ++k) {
            Picture p = gen::load_picture(dir + std::to_string(k) + spec.ext);
            ASSERT_FALSE(p.px.empty()) << "piece " << k;
            for (int slot = 1; slot <= n; ++slot) {
                // the picture spans left .. left + w - 1 round its centre handle (w / 2, h / 2)
                const int left = slot_table[slot].x - p.w / 2, top = slot_table[slot].y - p.h / 2;
                EXPECT_GE(left, 0) << "piece " << k << " (" << p.w << " x " << p.h << ") on slot " << slot;
                EXPECT_GE(top, 0) << "piece " << k << " (" << p.w << " x " << p.h << ") on slot " << slot;
                EXPECT_LE(left + p.w, 1024) << "piece " << k << " (" << p.w << " x " << p.h << ") on slot " << slot;
                EXPECT_LE(top + p.h, 768) << "piece " << k << " (" << p.w << " x " << p.h << ") on slot " << slot;
            }
        }
    }
}

TEST_F(JigsawFiles, ThumbnailsFitTheChoosersCellAndShowThePicture) {
    ASSERT_TRUE(ok_);
    for (const auto& spec : gen::jigsaw_specs()) {
        Picture tn = gen::load_picture(root() + "jigsaw/" + spec.name + "/tn.png");
        ASSERT_FALSE(tn.px.empty()) << spec.name;
        // at scale 1 in a 266 x 200 cell, leaving a gap between neighbours
        EXPECT_LE(tn.w, 266 - 4);
        EXPECT_LE(tn.h, 200 - 4);
        EXPECT_GE(tn.w, 200);
        // the thumbnail is the scene scaled down: compare a few averaged spots
        Picture scene = gen::scale(gen::jigsaw_scene(spec.name), tn.w, tn.h);
        int far = 0;
        for (size_t i = 0; i < tn.px.size(); i += 97) {
            int d = 0;
            for (int s = 0; s < 24; s += 8) d += std::abs(int((tn.px[i] >> s) & 255) - int((scene.px[i] >> s) & 255));
            if (d > 12) ++far;
        }
        EXPECT_EQ(far, 0) << spec.name;
    }
}

TEST_F(JigsawFiles, TheScreenPicturesFitTheLayout) {
    ASSERT_TRUE(ok_);
    Picture bgd = gen::load_picture(root() + "images/bgd.jpg");
    EXPECT_EQ(bgd.w, 1024);
    EXPECT_EQ(bgd.h, 768);

    // The exit picture centred on (512, 359) must hold the whole exit area.
    Picture ex = gen::load_picture(root() + "images/exit.png");
    ASSERT_FALSE(ex.px.empty());
    int left = 512 - ex.w / 2, top = 359 - ex.h / 2;
    EXPECT_LE(left, kExitX1);
    EXPECT_LE(top, kExitY1);
    EXPECT_GE(left + ex.w - 1, kExitX2);
    EXPECT_GE(top + ex.h - 1, kExitY2);
    for (uint32_t v : ex.px) ASSERT_EQ(v >> 24, 255u) << "the exit picture is drawn unmasked";
    // What invites the click that ends the program (the "yes" button's face and its word) lies
    // inside the exit area; the "no" button's word, which only closes the picture, outside it.
    auto in_area = [&](int x, int y) {
        int sx = left + x, sy = top + y;
        return sx >= kExitX1 && sx <= kExitX2 && sy >= kExitY1 && sy <= kExitY2;
    };
    struct Ink {
        const char* what;
        uint32_t colour;
        bool inside;
    };
    for (const Ink& ink : {Ink{"yes word", gen::rgb(120, 20, 20), true}, Ink{"yes face", gen::rgb(255, 150, 130), true},
                           Ink{"no word", gen::rgb(20, 90, 20), false}}) {
        int count = 0, wrong = 0;
        for (int y = 0; y < ex.h; ++y)
            for (int x = 0; x < ex.w; ++x) {
                if ((ex.at(x, y) | 0xFF000000u) != ink.colour) continue;
                ++count;
                if (in_area(x, y) != ink.inside) ++wrong;
            }
        EXPECT_GT(count, 20) << ink.what;
        EXPECT_EQ(wrong, 0) << ink.what;
    }

    // The frame's opening is the board: transparent exactly over 512 x 384 round its centre.
    Picture fr = gen::load_picture(root() + "images/frame.png");
    ASSERT_GT(fr.w, gen::kBoardW);
    ASSERT_GT(fr.h, gen::kBoardH);
    int ox = fr.w / 2 - gen::kBoardW / 2, oy = fr.h / 2 - gen::kBoardH / 2;
    int opening = 0, covered = 0;
    for (int y = 0; y < fr.h; ++y)
        for (int x = 0; x < fr.w; ++x) {
            bool inside = x >= ox && y >= oy && x < ox + gen::kBoardW && y < oy + gen::kBoardH;
            bool clear = datatest::pure_black(fr.at(x, y));
            if (inside && clear) ++opening;
            if (inside && !clear) ++covered;
        }
    EXPECT_EQ(opening, gen::kBoardW * gen::kBoardH);
    EXPECT_EQ(covered, 0);
    // and the frame itself runs all round the opening
    EXPECT_FALSE(datatest::pure_black(fr.at(ox - 2, fr.h / 2)));
    EXPECT_FALSE(datatest::pure_black(fr.at(ox + gen::kBoardW + 1, fr.h / 2)));
    EXPECT_FALSE(datatest::pure_black(fr.at(fr.w / 2 + 40, oy - 2)));
    EXPECT_FALSE(datatest::pure_black(fr.at(fr.w / 2 + 40, oy + gen::kBoardH + 1)));

    // The end buttons share one size (the gold one's width places all three).
    Picture gold = gen::load_picture(root() + "images/gold.png");
    for (const char* name : {"images/green.png", "images/blue.png"}) {
        Picture b = gen::load_picture(root() + name);
        EXPECT_EQ(b.w, gold.w) << name;
        EXPECT_EQ(b.h, gold.h) << name;
    }
    EXPECT_LE(gold.w, 150);
}

TEST_F(JigsawFiles, MusicIsAVorbisStreamOfFiveToFifteenSeconds) {
    ASSERT_TRUE(ok_);
    std::string ogg = datatest::read_bytes(root() + "sounds/music.ogg");
    ASSERT_GT(ogg.size(), 1000u);
    EXPECT_EQ(ogg.substr(0, 4), "OggS");
    EXPECT_NE(ogg.find("vorbis"), std::string::npos);
    // the granule position of the last page is the stream's length in samples
    size_t last = ogg.rfind("OggS");
    ASSERT_NE(last, std::string::npos);
    ASSERT_LT(last + 14, ogg.size());
    EXPECT_TRUE(uint8_t(ogg[last + 5]) & 4) << "the last page ends the stream";
    uint64_t granule = 0;
    for (int i = 7; i >= 0; --i) granule = granule << 8 | uint8_t(ogg[last + 6 + i]);
    double seconds = double(granule) / 44100;
    EXPECT_GE(seconds, 5.0);
    EXPECT_LE(seconds, 15.0);
}

TEST(JigsawDeterminism, TwoRunsWriteTheSameBytes) {
    datatest::ScratchDir a("det_a"), b("det_b");
    ASSERT_TRUE(datatest::run_module("jigsaw", a.root()));
    ASSERT_TRUE(datatest::run_module("jigsaw", b.root()));
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(a.root())) {
        if (!e.is_regular_file()) continue;
        ++files;
        std::string rel = std::filesystem::relative(e.path(), a.root()).string();
        EXPECT_TRUE(datatest::read_bytes(e.path().string()) == datatest::read_bytes(b.root() + rel)) << rel;
    }
    EXPECT_GT(files, 30);
}

}  // namespace
