// The generated folders of the category quiz, the set quiz, the pairs game and the
// picture-guessing game: every file the programs load is there, at a size their layouts take.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "data_quiz_art.h"
#include "data_test_util.h"
#include "gen.h"

namespace {

using gen::Picture;

class QuizData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new datatest::ScratchDir("quizzes");
        for (const char* m : {"quiz", "duet", "pairs", "recall"}) ok_[m] = datatest::run_module(m, dir_->root());
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static std::string root() { return dir_->root(); }
    static bool ok(const char* m) { return ok_[m]; }
    static datatest::ScratchDir* dir_;
    static std::map<std::string, bool> ok_;
};
datatest::ScratchDir* QuizData::dir_ = nullptr;
std::map<std::string, bool> QuizData::ok_;

bool opaque(const Picture& p) {
    for (uint32_t v : p.px)
        if ((v >> 24) != 255) return false;
    return !p.px.empty();
}

// Mean difference of two same-sized pictures per channel, 0 to 255.
double difference(const Picture& a, const Picture& b) {
    if (a.w != b.w || a.h != b.h) return 255;
    double sum = 0;
    for (size_t i = 0; i < a.px.size(); ++i)
        for (int s : {0, 8, 16}) sum += std::abs(int((a.px[i] >> s) & 255) - int((b.px[i] >> s) & 255));
    return sum / (a.px.size() * 3.0);
}

void expect_all_different(const std::vector<Picture>& pics) {
    for (size_t i = 0; i < pics.size(); ++i)
        for (size_t j = i + 1; j < pics.size(); ++j)
            EXPECT_GT(difference(pics[i], pics[j]), 1.0) << "pictures " << i + 1 << " and " << j + 1;
}

struct SetCase {
    std::string folder;  // under images/
    int answer_size;     // the pixel size of the answer font
};

std::vector<SetCase> quiz_sets() {
    std::vector<SetCase> cases;
    for (const char* name : {"flags", "dogs", "sport", "countries", "animals", "famous men", "old testament",
                             "english history", "famous women", "cartoon characters", "movie stars", "super heros",
                             "people", "anagrams"})
        cases.push_back({std::string("quiz/") + name, 22});
    for (const char* name : {"movies", "landmarks", "cities", "famous couples"})
        cases.push_back({std::string("quiz/") + name, 18});
    for (int i = 1; i <= 6; ++i) cases.push_back({"duet/Set " + std::to_string(i), 22});
    return cases;
}

TEST_F(QuizData, EverySetHasTwelvePicturesSmallCopiesAndAnswers) {
    ASSERT_TRUE(ok("quiz"));
    ASSERT_TRUE(ok("duet"));
    for (const SetCase& c : quiz_sets()) {
        SCOPED_TRACE(c.folder);
        const std::string dir = root() + "images/" + c.folder + "/";
        std::vector<Picture> pics;
        for (int i = 1; i <= 12; ++i) {
            SCOPED_TRACE(i);
            Picture big = gen::load_picture(dir + std::to_string(i) + ".jpg");
            Picture small = gen::load_picture(dir + "small/" + std::to_string(i) + ".jpg");
            // Shown centred on (300, 233) with the answer box under it and the list from x 602.
            EXPECT_EQ(big.w, 400);
            EXPECT_EQ(big.h, 300);
            EXPECT_EQ(small.w, 120);
            EXPECT_EQ(small.h, 90);
            pics.push_back(big);
        }
        expect_all_different(pics);
        std::vector<std::string> lines = datatest::read_lines(dir + "ans.txt");
        ASSERT_EQ(lines.size(), 12u);
        std::set<std::string> distinct(lines.begin(), lines.end());
        EXPECT_EQ(distinct.size(), 12u) << "two pictures of a set share an answer";
        for (const std::string& a : lines) {
            SCOPED_TRACE(a);
            EXPECT_FALSE(a.empty());
            for (unsigned char ch : a) EXPECT_TRUE(ch >= 32 && ch < 127) << "answers are read one byte a character";
            // The answer boxes are 190 pixels wide; the answer font is DejaVu Sans under its other name.
            EXPECT_LE(gen::text(a, gen::Face::Sans, c.answer_size, gen::rgb(0, 0, 0)).w, 186);
        }
    }
}

TEST_F(QuizData, BackgroundsAndHeadingsFitTheMenus) {
    ASSERT_TRUE(ok("quiz"));
    ASSERT_TRUE(ok("duet"));
    struct Case {
        std::string folder;
        int head_centre_y;  // where the menu centres the heading
        int buttons_top;    // the first menu button's top
    };
    for (const Case& c : {Case{"quiz", 80, 176}, Case{"duet", 100, 200}}) {
        SCOPED_TRACE(c.folder);
        Picture bgd = gen::load_picture(root() + "images/" + c.folder + "/bgd.jpg");
        EXPECT_EQ(bgd.w, 800);
        EXPECT_EQ(bgd.h, 600);
        Picture head = gen::load_picture(root() + "images/" + c.folder + "/head.png");
        ASSERT_GT(head.w, 0);
        EXPECT_LE(head.w, 800);
        EXPECT_LE(c.head_centre_y + head.h / 2, c.buttons_top);
        EXPECT_LE(head.h / 2, c.head_centre_y);
        EXPECT_TRUE(opaque(head));
        // Loaded masked: the corners are the mask colour, and a good part of it is drawn.
        EXPECT_TRUE(datatest::pure_black(head.at(0, 0)));
        EXPECT_TRUE(datatest::pure_black(head.at(head.w - 1, head.h - 1)));
        size_t drawn = 0;
        for (uint32_t v : head.px) drawn += !datatest::pure_black(v);
        EXPECT_GT(drawn, head.px.size() / 5);
    }
}

TEST_F(QuizData, PairsCardsFitTheTable) {
    ASSERT_TRUE(ok("pairs"));
    const std::string dir = root() + "images/pairs/";
    Picture front = gen::load_picture(dir + "front1.png"), back = gen::load_picture(dir + "back1.png");
    ASSERT_GT(front.w, 0);
    EXPECT_EQ(back.w, front.w);
    EXPECT_EQ(back.h, front.h);
    // Four columns from x 14 and three rows from y 13, 9 pixels apart, inside the 800 by 600 screen.
    EXPECT_LE(14 + 4 * front.w + 3 * 9, 800);
    EXPECT_LE(13 + 3 * front.h + 2 * 9, 600);
    // Loaded unmasked: nothing may count on transparency.
    EXPECT_TRUE(opaque(front));
    EXPECT_TRUE(opaque(back));
    std::vector<Picture> cards;
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE(n);
        Picture p = gen::load_picture(dir + std::to_string(n) + ".png");
        // Drawn 13 pixels inside the front; it stays inside the card's hit area (12 pixels short).
        EXPECT_GT(p.w, 0);
        EXPECT_LE(13 + p.w, front.w - 12);
        EXPECT_LE(13 + p.h, front.h - 12);
        EXPECT_TRUE(opaque(p));
        cards.push_back(p);
    }
    expect_all_different(cards);
}

TEST_F(QuizData, RecallPicturesFrameAndShadowFitTheirPlaces) {
    ASSERT_TRUE(ok("recall"));
    const std::string dir = root() + "images/recall/";
    std::vector<Picture> pics;
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE(n);
        Picture p = gen::load_picture(dir + std::to_string(n) + ".png");
        ASSERT_GT(p.w, 0);
        // 155 apart in round 0 (five columns from x 15, three rows from y 15, above the buttons
        // at y 495); 170 by 165 apart in the question rounds.
        EXPECT_LT(p.w, 155);
        EXPECT_LT(p.h, 155);
        EXPECT_LE(15 + 155 * 4 + p.w, 800);
        EXPECT_LE(15 + 155 * 2 + p.h, 495);
        EXPECT_TRUE(opaque(p));
        pics.push_back(p);
    }
    ASSERT_EQ(pics.size(), 15u);
    expect_all_different(pics);
    const int w = pics[0].w, h = pics[0].h;

    // The frame stands 70 pixels left of and above the picture; its window lets the picture show.
    Picture frame = gen::load_picture(dir + "frame.png");
    ASSERT_GE(frame.w, w + 70);
    ASSERT_GE(frame.h, h + 70);
    EXPECT_TRUE(opaque(frame));
    for (int y = 70 + 3; y < 70 + h - 3; ++y)
        for (int x = 70 + 3; x < 70 + w - 3; ++x)
            ASSERT_TRUE(datatest::pure_black(frame.at(x, y))) << "the frame covers the picture at " << x << "," << y;
    EXPECT_EQ(datatest::enclosed_black(frame, {{70 + w / 2, 70 + h / 2}}), 0);
    EXPECT_FALSE(datatest::pure_black(frame.at(70 - 10, 70 + h / 2)));
    EXPECT_LE(175 - 70 + frame.h, 495) << "the frame reaches the buttons";

    // The shadow stands 25 pixels left of and above the picture and is drawn at alpha 0.3.
    Picture shadow = gen::load_picture(dir + "shadow.png");
    ASSERT_GE(shadow.w, w + 25);
    ASSERT_GE(shadow.h, h + 25);
    EXPECT_TRUE(opaque(shadow));
    EXPECT_EQ(datatest::enclosed_black(shadow, {{25 + w / 2, 25 + h / 2}}), 0);
    size_t drawn = 0;
    for (uint32_t v : shadow.px) drawn += !datatest::pure_black(v);
    EXPECT_GT(drawn, 100u);
}

TEST(QuizEmojiCheck, TellsAPictureFromAMissingOrSplitOne) {
    struct Case {
        const char* what;
        std::string emoji;
        bool ok;
    };
    const Case cases[] = {
        {"a plain emoji", "🦁", true},
        {"a flag from two regional letters", "🇫🇷", true},
        {"a joined sequence the font has", "🧑‍🚀", true},
        {"a private-use character the font lacks", "\xEE\x80\x80", false},
        {"two emoji joined where the font has no joint picture", "🦁‍🍕", false},
        {"two emoji side by side", "🦁🍕", false},
    };
    for (const Case& c : cases) EXPECT_EQ(art::emoji_ok(c.emoji), c.ok) << c.what;
}

}  // namespace

namespace {

TEST(QuizEmojiCheck, EdgesKeepTheirColour) {
    // The font hands out colours multiplied by alpha; undone, a yellow disc stays yellow to its rim.
    gen::Picture disc = art::emoji("🟡", 120);
    int edge = 0;
    for (uint32_t v : disc.px) {
        if ((v >> 24) < 16) continue;
        if ((v >> 24) < 240) ++edge;
        ASSERT_GE(int((v >> 16) & 255), 200) << std::hex << v;
        ASSERT_GE(int((v >> 8) & 255), 150) << std::hex << v;
    }
    EXPECT_GT(edge, 50);
}

}  // namespace
