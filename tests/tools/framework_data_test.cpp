// The framework's generated files, and the rule that pictures loaded masked have no pure black
// inside their shapes.
#include <gtest/gtest.h>

#include <filesystem>

#include "data_test_util.h"
#include "gen.h"
#include "jigsaw_cut.h"

namespace {

using gen::Picture;

// The framework and jigsaw modules write their data once for the whole suite into one scratch
// folder. ok_ records whether both succeeded; && skips jigsaw if framework fails. Each test
// asserts ok_ first, and the folder is removed when dir_ is deleted after the last test.
class GeneratedData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new datatest::ScratchDir("framework");
        ok_ = datatest::run_module("framework", dir_->root()) && datatest::run_module("jigsaw", dir_->root());
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static std::string root() { return dir_->root(); }
    static datatest::ScratchDir* dir_;
    static bool ok_;
};
// Null until SetUpTestSuite creates the folder.
datatest::ScratchDir* GeneratedData::dir_ = nullptr;
bool GeneratedData::ok_ = false;

TEST_F(GeneratedData, MaskedPicturesAreOpaqueWithNoMaskColourInsideTheirShapes) {
    ASSERT_TRUE(ok_);
    struct Case {
        std::string path;
        bool centre_is_open;  // the frame's opening is meant to be transparent
    };
    std::vector<Case> cases = {
        {"images/pointer.bmp", false},  {"images/button.png", false},   {"images/button_right.png", false},
        {"images/button50.png", false}, {"images/button50_right.png", false},
        {"images/button30.png", false}, {"images/button30_right.png", false},
        {"images/sparkle.png", false},  {"images/gold.png", false},     {"images/green.png", false},
        {"images/blue.png", false},     {"images/frame.png", true},
    };
    // Adds every jigsaw piece, numbered 1..rows * cols, with the spec's extension.
    for (const auto& spec : gen::jigsaw_specs())
        for (int k = 1; k <= spec.rows * spec.cols; ++k)
            cases.push_back({"jigsaw/" + spec.name + "/" + std::to_string(k) + spec.ext, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Picture p = gen::load_picture(root() + c.path);
        ASSERT_FALSE(p.px.empty());
        int part_alpha = 0, visible = 0;
        for (uint32_t v : p.px) {
            // Any alpha other than 0 or 255 counts as partial.
            if ((v >> 24) != 255 && (v >> 24) != 0) ++part_alpha;
            if ((v >> 24) != 0 && !datatest::pure_black(v)) ++visible;
        }
        EXPECT_EQ(part_alpha, 0) << "masked pictures are all or nothing";
        // More than a tenth of the pixels must show, so a 10 x 70 right end (700 pixels) needs at
        // least 71 visible pixels.
        EXPECT_GT(visible, int(p.px.size()) / 10);
        std::vector<std::pair<int, int>> seeds;
        // Without the centre seed, the frame's black opening, enclosed by its border, would count
        // as holes.
        if (c.centre_is_open) seeds.push_back({p.w / 2, p.h / 2});
        EXPECT_EQ(datatest::enclosed_black(p, seeds), 0) << "pure black inside the shape would show as a hole";
    }
}

TEST_F(GeneratedData, ButtonPicturesHaveTheirHeightsAndWidths) {
    ASSERT_TRUE(ok_);
    struct Case {
        const char* body;
        const char* right;
        int height;
    };
    const Case cases[] = {{"images/button.png", "images/button_right.png", 70},
                          {"images/button50.png", "images/button50_right.png", 50},
                          {"images/button30.png", "images/button30_right.png", 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Picture body = gen::load_picture(root() + c.body), right = gen::load_picture(root() + c.right);
        EXPECT_EQ(body.h, c.height);
        EXPECT_EQ(right.h, c.height);
        EXPECT_GE(body.w, 600);
        EXPECT_EQ(right.w, 10);
        // rounded: the outer corners are transparent, the middle of each end is not
        EXPECT_TRUE(datatest::pure_black(body.at(0, 0)));
        EXPECT_TRUE(datatest::pure_black(body.at(0, c.height - 1)));
        EXPECT_FALSE(datatest::pure_black(body.at(0, c.height / 2)));
        EXPECT_TRUE(datatest::pure_black(right.at(9, 0)));
        EXPECT_FALSE(datatest::pure_black(right.at(9, c.height / 2)));
        // the body runs on unchanged to its right edge, where the right end takes over
        EXPECT_EQ(body.at(body.w - 1, c.height / 2), body.at(300, c.height / 2));
        EXPECT_EQ(right.at(0, c.height / 2), body.at(300, c.height / 2));
        // light where the label goes, so that the dark green text reads well
        uint32_t face = body.at(300, c.height / 2);
        // A sum over 3 * 170 means the channels average above 170.
        int lightness = int((face >> 16) & 255) + int((face >> 8) & 255) + int(face & 255);
        EXPECT_GT(lightness, 3 * 170);
    }
}

TEST_F(GeneratedData, PointerAndProbe) {
    ASSERT_TRUE(ok_);
    Picture ptr = gen::load_picture(root() + "images/pointer.bmp");
    ASSERT_GE(ptr.w, 16);
    ASSERT_GE(ptr.h, 16);
    EXPECT_FALSE(datatest::pure_black(ptr.at(0, 0))) << "the tip is the top-left pixel";
    EXPECT_TRUE(datatest::pure_black(ptr.at(ptr.w - 1, 0)));
    EXPECT_TRUE(datatest::pure_black(ptr.at(0, ptr.h - 1)));
    std::string bmp = datatest::read_bytes(root() + "images/pointer.bmp");
    ASSERT_GT(bmp.size(), 30u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // Byte 28 of a BMP header is the bits-per-pixel field, so this expects 24-bit pixels.
    EXPECT_EQ(uint8_t(bmp[28]), 24);

    Picture white = gen::load_picture(root() + "images/white.bmp");
    ASSERT_EQ(white.w, 1);
    ASSERT_EQ(white.h, 1);
    EXPECT_EQ(white.at(0, 0), gen::rgb(255, 255, 255));
}

TEST_F(GeneratedData, FontsAreTheDejaVuFaces) {
    ASSERT_TRUE(ok_);
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    // The fonts are copied byte for byte. read_bytes returns "" for a missing file, so two missing
    // files would compare equal; the size check below catches that for Tahoma.
    EXPECT_EQ(datatest::read_bytes(root() + "fonts/Tahoma.ttf"), datatest::read_bytes(dejavu + "DejaVuSansCondensed.ttf"));
    EXPECT_EQ(datatest::read_bytes(root() + "fonts/courbi.ttf"),
              datatest::read_bytes(dejavu + "DejaVuSansMono-BoldOblique.ttf"));
    EXPECT_GT(datatest::read_bytes(root() + "fonts/Tahoma.ttf").size(), 100000u);
}

TEST_F(GeneratedData, SoundsAreShortAudibleUnclippedWavs) {
    ASSERT_TRUE(ok_);
    for (const char* name : {"click", "chimes", "beep", "magic", "bounce", "ping", "fail", "glass"}) {
        SCOPED_TRACE(name);
        std::string w = datatest::read_bytes(root() + "sounds/" + name + ".wav");
        // The 44-byte header is followed by 16-bit samples at 22050 per second, so 44 + 44100
        // bytes of file is one second of sound.
        ASSERT_GT(w.size(), 44u);
        EXPECT_EQ(w.substr(0, 4), "RIFF");
        EXPECT_EQ(w.substr(36, 4), "data");
        size_t samples = (w.size() - 44) / 2;
        double seconds = double(samples) / 22050;
        EXPECT_GE(seconds, 0.03);
        EXPECT_LE(seconds, 2.0);
        int peak = 0;
        for (size_t i = 0; i < samples; ++i)
            peak = std::max(peak, std::abs(int(int16_t(uint8_t(w[44 + 2 * i]) | uint8_t(w[45 + 2 * i]) << 8))));
        EXPECT_GT(peak, 8000) << "audible";
        EXPECT_LT(peak, 32767) << "not clipped";
        // starts and ends quietly, so that it does not crackle
        int first = std::abs(int(int16_t(uint8_t(w[44]) | uint8_t(w[45]) << 8)));
        int last = std::abs(int(int16_t(uint8_t(w[w.size() - 2]) | uint8_t(w[w.size() - 1]) << 8)));
        EXPECT_LT(first, 2000);
        EXPECT_LT(last, 2000);
    }
}

TEST(FrameworkDeterminism, TwoRunsWriteTheSameBytes) {
    datatest::ScratchDir a("fdet_a"), b("fdet_b");
    ASSERT_TRUE(datatest::run_module("framework", a.root()));
    ASSERT_TRUE(datatest::run_module("framework", b.root()));
    // Every file from the first run must have identical bytes in the second. A file missing from b
    // reads as "" and fails unless it is empty in a too.
    for (const auto& e : std::filesystem::recursive_directory_iterator(a.root())) {
        if (!e.is_regular_file()) continue;
        std::string rel = std::filesystem::relative(e.path(), a.root()).string();
        EXPECT_TRUE(datatest::read_bytes(e.path().string()) == datatest::read_bytes(b.root() + rel)) << rel;
    }
}

}  // namespace
