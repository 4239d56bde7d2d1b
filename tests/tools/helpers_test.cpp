// The generator's drawing helpers and writers.
#include <gtest/gtest.h>

#include <cstring>

#include "data_test_util.h"
#include "gen.h"

namespace {

using gen::Picture;
using gen::argb;
using gen::rgb;

// flatten_for_mask turns pixels with alpha below 128 into opaque black, which is the mask colour.
// Pixels with alpha 128 or more keep their colour and become opaque. Opaque pure black is nudged
// to rgb(1, 1, 1) so that masking does not punch a hole in a shape.
TEST(GenFlatten, MaskFlatteningKeepsShapesFreeOfTheMaskColour) {
    Picture p(4, 1);
    p.at(0, 0) = rgb(0, 0, 0);            // opaque black inside a shape: must stay visible
    p.at(1, 0) = argb(127, 200, 10, 10);  // mostly transparent: becomes the mask colour
    p.at(2, 0) = argb(128, 200, 10, 10);  // mostly opaque: kept, made opaque
    // A zero pixel is transparent black, so it falls below the alpha threshold and becomes the
    // mask colour.
    p.at(3, 0) = 0;
    gen::flatten_for_mask(p);
    EXPECT_EQ(p.at(0, 0), rgb(1, 1, 1));
    EXPECT_EQ(p.at(1, 0), rgb(0, 0, 0));
    EXPECT_EQ(p.at(2, 0), rgb(200, 10, 10));
    EXPECT_EQ(p.at(3, 0), rgb(0, 0, 0));
}

// blit draws source-over and clips at the destination's edges. At (1, 1) the 2 x 2 source covers
// (1, 1) to (2, 2), so its opaque green corner lands at (2, 2).
TEST(GenCompose, SourceOverAndClipping) {
    Picture dst(3, 3, rgb(0, 0, 255));
    Picture src(2, 2, argb(128, 255, 0, 0));
    src.at(1, 1) = rgb(0, 255, 0);
    gen::blit(dst, src, 1, 1);
    gen::blit(dst, src, -1, -1);  // only its bottom-right pixel lands, at (0, 0)
    EXPECT_EQ(dst.at(0, 0), rgb(0, 255, 0));
    EXPECT_EQ(dst.at(2, 2), rgb(0, 255, 0));
    // Half-alpha red over opaque blue gives red about 255 * 128 / 255 = 128 and blue about 255 *
    // 127 / 255 = 127. The NEAR checks allow one step of rounding, and alpha stays 255 because the
    // destination is opaque.
    uint32_t half = dst.at(1, 1);
    EXPECT_EQ(half >> 24, 255u);
    EXPECT_NEAR(int((half >> 16) & 255), 128, 1);
    EXPECT_NEAR(int(half & 255), 127, 1);
    // (2, 0) lies under neither blit, so it keeps the background blue.
    EXPECT_EQ(dst.at(2, 0), rgb(0, 0, 255));
}

// Eight of the sixteen pixels are opaque red, so the averaged alpha is 8 * 255 / 16 = 127.5, about
// 128. The colour is weighted by alpha, so the transparent pixels add no black.
TEST(GenScale, ShrinkAveragesAndTransparentPixelsLendNoColour) {
    // A 4x4 checker of red and transparent shrinks to one pixel: pure red at half alpha (a
    // transparent black neighbour must not darken it).
    Picture p(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) p.at(x, y) = (x + y) % 2 ? rgb(255, 0, 0) : 0;
    Picture s = gen::scale(p, 1, 1);
    ASSERT_EQ(s.w, 1);
    // Masking to the low 24 bits compares the colour alone, apart from alpha.
    EXPECT_EQ(s.at(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NEAR(int(s.at(0, 0) >> 24), 128, 1);
    // growing an even colour keeps it exactly
    Picture g = gen::scale(Picture(3, 2, rgb(10, 20, 30)), 7, 5);
    for (uint32_t v : g.px) EXPECT_EQ(v, rgb(10, 20, 30));
}

// A pixel counts as opaque above alpha 200, and as coloured when two neighbouring channels differ
// by more than 30.
TEST(GenEmoji, RendersInColourInsideItsBox) {
    Picture e = gen::emoji("\xF0\x9F\x90\xB3", 64);  // whale
    ASSERT_EQ(e.w, 64);
    ASSERT_EQ(e.h, 64);
    int opaque = 0, coloured = 0;
    for (uint32_t v : e.px) {
        if ((v >> 24) > 200) ++opaque;
        int r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
        if ((v >> 24) > 200 && (std::abs(r - g) > 30 || std::abs(g - b) > 30)) ++coloured;
    }
    // The opaque count must exceed a fifth of the 4096 pixels, that is 819.
    EXPECT_GT(opaque, 64 * 64 / 5);
    EXPECT_GT(coloured, opaque / 4);  // a colour picture, not a grey outline
}

// /dev/null is a file, not a folder, so nothing can be created under it. Each writer must report
// failure by returning false, and loading a missing file must give an empty pixel list.
TEST(GenWriters, FailuresAreReported) {
    const std::string bad = "/dev/null/cannot/be/here";
    Picture p(2, 2, rgb(1, 2, 3));
    EXPECT_FALSE(gen::save_png(bad + ".png", p));
    EXPECT_FALSE(gen::save_jpg(bad + ".jpg", p));
    EXPECT_FALSE(gen::save_bmp(bad + ".bmp", p));
    EXPECT_FALSE(gen::save_wav(bad + ".wav", {0.0f, 0.5f}));
    EXPECT_FALSE(gen::save_ogg(bad + ".ogg", std::vector<float>(4410, 0.0f)));
    EXPECT_FALSE(gen::write_text(bad + ".txt", "x"));
    EXPECT_FALSE(gen::copy_file("/no/such/file", bad));
    EXPECT_TRUE(gen::load_picture("/no/such/picture.png").px.empty());
}

// The PNG keeps alpha, so it must read back bit for bit, and save_png must create the missing
// folders a/b. The BMP is 24-bit, so it drops alpha.
TEST(GenWriters, PicturesReadBackExactlyAndFoldersAreMade) {
    datatest::ScratchDir dir("writers");
    Picture p(3, 2);
    p.at(0, 0) = rgb(255, 0, 0);
    p.at(1, 0) = argb(100, 0, 255, 0);
    p.at(2, 1) = rgb(1, 1, 1);
    ASSERT_TRUE(gen::save_png(dir.root() + "a/b/p.png", p));
    EXPECT_EQ(gen::load_picture(dir.root() + "a/b/p.png").px, p.px);
    ASSERT_TRUE(gen::save_bmp(dir.root() + "c/p.bmp", p));
    Picture b = gen::load_picture(dir.root() + "c/p.bmp");
    ASSERT_EQ(b.px.size(), p.px.size());
    // Each BMP pixel must equal the original with alpha forced to 255. For example, argb(100, 0,
    // 255, 0) reads back as 0xFF00FF00.
    for (size_t i = 0; i < p.px.size(); ++i) EXPECT_EQ(b.px[i], p.px[i] | 0xFF000000u) << i;
    std::string bmp = datatest::read_bytes(dir.root() + "c/p.bmp");
    ASSERT_GT(bmp.size(), 30u);
    // Byte 28 is the bit-count field: it follows the 14-byte file header and 14 bytes into the
    // info header.
    EXPECT_EQ(uint8_t(bmp[28]), 24);  // bits per pixel
}

// Samples are clipped to [-1, 1] and scaled by 32767. So 1.0 gives 32767, -2.0 clips to -32767,
// and 0.5 gives 16383.5, which rounds to 16384.
TEST(GenWriters, WavIsMono16BitPcmWithClipping) {
    datatest::ScratchDir dir("wav");
    ASSERT_TRUE(gen::save_wav(dir.root() + "s.wav", {0.0f, 1.0f, -2.0f, 0.5f}, 22050));
    std::string w = datatest::read_bytes(dir.root() + "s.wav");
    // The 44-byte header plus 4 samples of 2 bytes each gives 52 bytes.
    ASSERT_EQ(w.size(), 44u + 8u);
    EXPECT_EQ(w.substr(0, 4), "RIFF");
    EXPECT_EQ(w.substr(8, 8), "WAVEfmt ");
    // The fields are little-endian. s16 reinterprets the 16 bits as signed so that negative
    // samples compare correctly.
    auto u16 = [&](size_t at) { return int(uint8_t(w[at])) | int(uint8_t(w[at + 1])) << 8; };
    auto s16 = [&](size_t at) { return int(int16_t(u16(at))); };
    EXPECT_EQ(u16(20), 1);  // PCM
    EXPECT_EQ(u16(22), 1);  // mono
    // The sample rate is a 32-bit field, built here from two 16-bit halves.
    EXPECT_EQ(u16(24) | u16(26) << 16, 22050);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(w.substr(36, 4), "data");
    EXPECT_EQ(s16(44), 0);
    EXPECT_EQ(s16(46), 32767);
    EXPECT_EQ(s16(48), -32767);
    EXPECT_EQ(s16(50), 16384);
}

// Modules are looked up by name, and register_module returns false when the name is already taken.
TEST(GenModules, RegistryHoldsTheDataModules) {
    EXPECT_TRUE(gen::modules().count("framework"));
    EXPECT_TRUE(gen::modules().count("jigsaw"));
    EXPECT_FALSE(gen::register_module("framework", [](const std::string&) { return true; }))
        << "a second module of one name must not replace the first";
}

}  // namespace
