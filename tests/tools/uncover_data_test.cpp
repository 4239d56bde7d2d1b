// The uncover puzzle's generated thumbnails: they show what the child will uncover without
// giving the finished picture away.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "data_test_util.h"
#include "gen.h"

namespace {

using gen::Picture;

// Mean difference per colour channel of two pictures of one size.
double mean_difference(const Picture& a, const Picture& b) {
    double sum = 0;
    for (size_t i = 0; i < a.px.size(); ++i)
        for (int s = 0; s < 24; s += 8) sum += std::abs(int((a.px[i] >> s) & 255) - int((b.px[i] >> s) & 255));
    return sum / (3.0 * double(a.px.size()));
}

TEST(UncoverThumbnails, ShowTheCoveredPictureWithAHintAndNotTheFinishedOne) {
    datatest::ScratchDir dir("uncover");
    ASSERT_TRUE(datatest::run_module("uncover", dir.root()));
    int folders = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.root() + "images/uncover")) {
        if (!e.is_directory()) continue;
        ++folders;
        const std::string path = e.path().string() + "/";
        SCOPED_TRACE(path);
        Picture tn = gen::load_picture(path + "tn.png");
        Picture tmpl = gen::load_picture(path + "template.png");
        Picture fin = gen::load_picture(path + "final.png");
        ASSERT_FALSE(tn.px.empty());
        ASSERT_FALSE(tmpl.px.empty());
        ASSERT_FALSE(fin.px.empty());
        // at scale 1 in a 266 x 200 cell of the chooser
        EXPECT_LE(tn.w, 266);
        EXPECT_LE(tn.h, 200);
        // the screen at the start: the background colour from the piece list, the template over it
        auto lines = datatest::read_lines(path + "pieces.txt");
        const int n = datatest::line_value(lines[0]) * datatest::line_value(lines[1]);
        uint32_t bg = gen::rgb(0, 0, 77);
        if (int(lines.size()) > 4 + 2 * n)
            bg = gen::rgb(datatest::line_value(lines[4 + 2 * n]), datatest::line_value(lines[5 + 2 * n]),
                          datatest::line_value(lines[6 + 2 * n]));
        Picture covered(tmpl.w, tmpl.h, bg);
        for (size_t i = 0; i < tmpl.px.size(); ++i)
            if (!datatest::pure_black(tmpl.px[i])) covered.px[i] = tmpl.px[i] | 0xFF000000u;
        const double to_covered = mean_difference(tn, gen::scale(covered, tn.w, tn.h));
        const double to_final = mean_difference(tn, gen::scale(fin, tn.w, tn.h));
        EXPECT_LT(to_covered * 2, to_final) << "the thumbnail looks more like the finished picture";
        EXPECT_GT(to_covered, 2.0) << "no hint of the picture under the template";
    }
    EXPECT_GE(folders, 2);
}

}  // namespace
