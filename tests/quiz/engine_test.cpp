// The quiz engine: clicks, shuffling, moving on, loading a set, the quiz screen and the finale.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <numeric>
#include <set>

#include "quiz_fixture.h"

using namespace quiz_fixture;

namespace {

// A window, the fonts, and a round of in-memory pictures of 400 x 300 in a known order: step s
// shows picture s + 1 (12 shows 1) and slot i holds answer i + 2 (11 holds 1, 12 holds 2).
class Engine : public ::testing::Test {
protected:
    // Copies the font and both sounds into the harness's data folder before each test, since run
    // loads the quiz fonts and several tests count plays of magic.wav and bounce.wav.
    void SetUp() override {
        h.copy_data("fonts/Tahoma.ttf");
        h.copy_data("sounds/magic.wav");
        h.copy_data("sounds/bounce.wav");
    }

    // Runs body inside the harness after the quiz state is reset and graphics, category settings
    // and fonts are set up, then checks the harness's exit code. A test that expects the fatal
    // notice passes a non-zero expected_code.
    void run(const std::function<void()>& body, int expected_code = 0) {
        int code = h.run([&] {
            reset_quiz_state();
            init_imports();
            set_graphics_or_window();
            use_settings(category_quiz_settings);
            load_quiz_fonts(true);
            body();
        });
        EXPECT_EQ(code, expected_code);
    }

    // Builds a round with no files behind it. Step 1 shows picture 2 and slot 12 holds answer 2,
    // so from the start slot 12 is the right target and slot 1, holding answer 3, is a wrong one.
    static void known_round() {
        for (int i = 1; i <= 12; ++i) {
            pics[i] = rt::create_image(400, 300, 1, 0);
            rt::mid_handle_image(pics[i]);
            answers[i] = "answer " + std::to_string(i);
            pic_order[i] = i % 12 + 1;
            ans_order[i] = (i + 1) % 12 + 1;
        }
        // Clears every done mark, index 0 included, then puts step 1 on show with all counters at
        // zero. Both category names are "flags", so the chosen and loaded sets agree.
        std::fill(pic_done.begin(), pic_done.end(), 0);
        current = 1;
        wrong_pick = answered = clicks = finale_shown = 0;
        category = loaded_category = "flags";
    }

    rtt::Harness h;
};

// Index 0 is skipped. Twelve distinct values whose smallest is 1 and largest is 12 must be exactly
// 1 to 12, each used once.
bool is_permutation_of_twelve(const std::array<int, 13>& order) {
    std::set<int> seen(order.begin() + 1, order.end());
    return seen.size() == 12 && *seen.begin() == 1 && *seen.rbegin() == 12;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// A left press on the quiz screen

TEST_F(Engine, QuizClickTable) {
    // Each row is one left press: a label, any state set after known_round, the pointer position,
    // and the expected current step, wrong slot, click count, answered count and number of new
    // magic.wav plays.
    struct Case {
        const char* what;
        std::function<void()> before;  // after known_round
        int x, y;
        int current, wrong_pick, clicks, answered, magic;
    };
    // Slot edges come from slot_rect, so the edge cases follow the layout rather than fixed
    // numbers. mid1, 22 pixels below slot 1's top, is a height inside slot 1 that is paired with x
    // 700.
    const slot_rect_type s1 = slot_rect(1), s2 = slot_rect(2), s12 = slot_rect(12);
    const int mid1 = s1.y1 + 22;
    // A 400 by 300 picture with a mid handle covers 100 to 500 by 83 to 383, so both corners hit
    // it and x 99 misses. A slot hit includes x2 and y2. Slot 1 (answer 3) is wrong for picture 2
    // and slot 12 (answer 2) is right. With pic_done[3] set, slot 1 is ignored entirely. A picture
    // press moves on but never counts as a click.
    const std::vector<Case> cases = {
        {"picture moves on uncounted", [] {}, 300, 233, 2, 0, 0, 0, 0},
        {"picture's top-left corner", [] {}, 100, 83, 2, 0, 0, 0, 0},
        {"picture's bottom-right corner", [] {}, 500, 383, 2, 0, 0, 0, 0},
        {"beside the picture", [] {}, 99, 233, 1, 0, 0, 0, 0},
        {"picture clears the red frame", [] { wrong_pick = 1; clicks = 1; }, 300, 233, 2, 0, 1, 0, 0},
        {"wrong slot", [] {}, 700, mid1, 1, 1, 1, 0, 0},
        {"slot's top-left corner", [] {}, s1.x1, s1.y1, 1, 1, 1, 0, 0},
        {"slot's bottom-right corner", [] {}, s1.x2, s1.y2, 1, 1, 1, 0, 0},
        {"right of the slot", [] {}, s1.x2 + 1, mid1, 1, 0, 0, 0, 0},
        {"between two slots", [] {}, 700, s1.y2 + 2, 1, 0, 0, 0, 0},
        {"same wrong slot taken back", [] { wrong_pick = 1; clicks = 1; }, 700, mid1, 1, 0, 1, 0, 0},
        {"another wrong slot", [] { wrong_pick = 1; clicks = 1; }, 700, s2.y1 + 22, 1, 2, 2, 0, 0},
        {"right slot", [] { wrong_pick = 1; clicks = 1; }, 700, s12.y1 + 22, 1, 0, 2, 1, 1},
        {"done slot", [] { pic_done[3] = 1; answered = 1; clicks = 1; }, 700, mid1, 1, 0, 1, 1, 0},
        {"no current picture",
         [] {
             // Every picture is done and current is 0, so neither the picture area nor a slot may
             // change any counter.
             std::fill(pic_done.begin() + 1, pic_done.end(), 1);
             answered = 12;
             current = 0;
             clicks = 12;
         },
         300, 233, 0, 0, 12, 12, 0},
        {"no current picture, on a slot",
         [] {
             std::fill(pic_done.begin() + 1, pic_done.end(), 1);
             answered = 12;
             current = 0;
             clicks = 12;
         },
         700, mid1, 0, 0, 12, 12, 0},
    };
    // Each case starts from a fresh known round, so one case's state cannot leak into the next.
    // magic.wav is counted as a difference because earlier cases may already have played it.
    run([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            known_round();
            c.before();
            int magic_before = count_sounds("magic.wav");
            rtt::set_mouse(c.x, c.y);
            quiz_click();
            EXPECT_EQ(current, c.current);
            EXPECT_EQ(wrong_pick, c.wrong_pick);
            EXPECT_EQ(clicks, c.clicks);
            EXPECT_EQ(answered, c.answered);
            EXPECT_EQ(count_sounds("magic.wav") - magic_before, c.magic);
        }
    });
}

TEST_F(Engine, RightAnswerMarksThePictureDoneAndLeavesItOnShow) {
    run([] {
        known_round();
        // Slot 12 holds answer 2, the picture of step 1.
        rtt::set_mouse(700, slot_rect(12).y1 + 20);
        quiz_click();
        // Picture 2 is marked done, but current stays at step 1, so the solved picture remains on
        // show until something moves on.
        EXPECT_EQ(pic_done[2], 1);
        EXPECT_EQ(current, 1);
        // The done slot is no target any more.
        quiz_click();
        // Pressing the same slot a second time leaves both clicks and answered at 1.
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(answered, 1);
    });
}

TEST_F(Engine, SameAnswerTextIsRightOnlyInTheSlotOfThePicturesOwnLine) {
    run([] {
        known_round();
        // Every answer has the same text, so a match by text alone would accept slot 1. The
        // outcome shows the choice goes by which answer index the slot holds, set against the
        // shown picture.
        for (int i = 1; i <= 12; ++i) answers[i] = "the same";
        // Slot 1 holds answer 3, not the shown picture 2's.
        rtt::set_mouse(700, slot_rect(1).y1 + 20);
        quiz_click();
        EXPECT_EQ(wrong_pick, 1);
        EXPECT_EQ(answered, 0);
        // A wrong press marks nothing, so picture 3 stays undone even though slot 1 holds answer
        // 3.
        EXPECT_EQ(pic_done[3], 0);
        rtt::set_mouse(700, slot_rect(12).y1 + 20);
        quiz_click();
        EXPECT_EQ(answered, 1);
        EXPECT_EQ(pic_done[2], 1);
    });
}

// ---------------------------------------------------------------------------------------------
// Shuffling

TEST_F(Engine, ShuffleOrdersLeavesNoPictureAtItsOwnStepAndNoAnswerBesideItsPicture) {
    run([] {
        // Index 0 holds 0 and is never checked. The other entries start as the identity, which has
        // a fixed point at every step.
        std::iota(pic_order.begin(), pic_order.end(), 0);
        std::iota(ans_order.begin(), ans_order.end(), 0);
        // All 300 seeds run as one chain, each shuffle starting from the last one's result. The
        // rules are therefore checked from many starting orders, not only the identity.
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            rt::seed_rnd(seed);
            shuffle_orders();  // from the last round's orders, as R does
            ASSERT_TRUE(is_permutation_of_twelve(pic_order)) << "seed " << seed;
            ASSERT_TRUE(is_permutation_of_twelve(ans_order)) << "seed " << seed;
            for (int i = 1; i <= 12; ++i) {
                ASSERT_NE(pic_order[i], i) << "seed " << seed << " step " << i;
                // A slot must never hold the answer of the picture shown at the same step.
                ASSERT_NE(ans_order[i], pic_order[i]) << "seed " << seed << " slot " << i;
            }
        }
    });
}

TEST_F(Engine, ShuffleOrdersSwapsOnceBeforeEveryTest) {
    run([] {
        std::iota(pic_order.begin(), pic_order.end(), 0);
        std::iota(ans_order.begin(), ans_order.end(), 0);
        // Six swaps of neighbours end the picture loop exactly after the sixth; the answer loop then
        // swaps a slot with itself once and stops, since the identity already differs everywhere.
        rtt::script_random({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 4, 4, 99});
        shuffle_orders();
        // Drawn in pairs, the first twelve values swap steps 1 and 2, then 3 and 4, and so on up
        // to 11 and 12. The pair 4, 4 is the answer loop's swap of a slot with itself.
        const std::array<int, 13> pics_expected = {0, 2, 1, 4, 3, 6, 5, 8, 7, 10, 9, 12, 11};
        EXPECT_EQ(pic_order, pics_expected);
        std::array<int, 13> identity;
        std::iota(identity.begin(), identity.end(), 0);
        EXPECT_EQ(ans_order, identity);
        // rnd hands out the next scripted value, so getting 99 shows that shuffle_orders used
        // exactly fourteen draws.
        EXPECT_EQ(rt::rnd(1, 1000), 99);  // nothing more was drawn

        // Again, from these orders (as R does): one exchange that leaves no fixed point ends the
        // picture loop. The answer loop's first exchange puts answer 1 beside picture 1 at step 2,
        // so it goes on; the second clears that.
        rtt::script_random({1, 3, 1, 2, 2, 5, 77});
        shuffle_orders();
        const std::array<int, 13> again = {0, 4, 1, 2, 3, 6, 5, 8, 7, 10, 9, 12, 11};
        EXPECT_EQ(pic_order, again);
        // Trace: the answer swap of slots 1 and 2 gives 2, 1, 3, which leaves answer 1 at step 2
        // beside picture 1. Swapping slots 2 and 5 then gives 2, 5, 3, 4, 1, and no step clashes.
        const std::array<int, 13> answers_expected = {0, 2, 5, 3, 4, 1, 6, 7, 8, 9, 10, 11, 12};
        EXPECT_EQ(ans_order, answers_expected);
        // 77 is still unread, so exactly six draws were made.
        EXPECT_EQ(rt::rnd(1, 1000), 77);
    });
}

// ---------------------------------------------------------------------------------------------
// Moving on

TEST_F(Engine, NextPictureWrapsSkipsDonePicturesAndEndsTheRound) {
    run([] {
        // Wraps from step 12 to 1, skipping the done picture of step 1 (picture 2).
        known_round();
        // Step 1's picture 2 is done. Moving on from step 12 wraps to step 1, skips it and lands
        // on step 2, and the wrong-slot mark is cleared by the move.
        pic_done[2] = 1;
        answered = 1;
        current = 12;
        wrong_pick = 4;
        next_picture();
        EXPECT_EQ(current, 2);
        EXPECT_EQ(wrong_pick, 0);

        // The only picture without its answer stays on show.
        known_round();
        std::fill(pic_done.begin() + 1, pic_done.end(), 1);
        // pic_done is indexed by picture, not step, so the picture at step 5 is found through
        // pic_order[5]. Every other picture is marked done.
        pic_done[pic_order[5]] = 0;
        answered = 11;
        current = 5;
        next_picture();
        // The search comes back round to step 5 itself, which is still unanswered, so current does
        // not change.
        EXPECT_EQ(current, 5);

        // All answered: the round is over.
        known_round();
        std::fill(pic_done.begin() + 1, pic_done.end(), 1);
        answered = 12;
        current = 7;
        next_picture();
        // A current of 0 means no picture is on show. The click table shows that presses then
        // change nothing.
        EXPECT_EQ(current, 0);
    });
}

// ---------------------------------------------------------------------------------------------
// Loading a set

TEST_F(Engine, LoadSetResumesAnUnfinishedRoundAndReloadsAFinishedOne) {
    // Two sets are written so the last part can switch category and see another set loaded.
    write_set(h, "images/quiz/dogs/", twelve_answers());
    write_set(h, "images/quiz/flags/", twelve_answers());
    run([] {
        category = "dogs";
        load_set();
        EXPECT_EQ(loaded_category, "dogs");
        // Answers come from ans.txt, one line each. The loaded picture keeps its width of 400 with
        // its handle at the centre, x 200.
        EXPECT_EQ(answers[5], "answer 5");
        EXPECT_EQ(current, 1);
        EXPECT_EQ(rt::image_width(pics[1]), 400);
        EXPECT_EQ(rt::image_handle_x(pics[1]), 200);

        // Part-way through the round, the menu chooses the same set again.
        current = 4;
        wrong_pick = 3;
        clicks = 5;
        answered = 2;
        pic_done[pic_order[1]] = pic_done[pic_order[2]] = 1;
        // The order and the first picture's handle are saved, to show that resuming keeps the very
        // same images and order rather than reloading them.
        const auto order = pic_order;
        const rt::ImageRef first = pics[1];
        load_set();
        EXPECT_EQ(current, 4);
        EXPECT_EQ(wrong_pick, 3);
        EXPECT_EQ(clicks, 5);
        EXPECT_EQ(answered, 2);
        EXPECT_EQ(pic_order, order);
        EXPECT_EQ(pics[1], first);

        // Once the round is finished, the same set is loaded afresh with a new round.
        std::fill(pic_done.begin() + 1, pic_done.end(), 1);
        // With every picture done and answered at 12, the round counts as finished. The finale and
        // help flags are set so the fresh load can be seen clearing them too.
        answered = 12;
        current = 0;
        clicks = 14;
        finale_shown = 1;
        help_on = 1;
        load_set();
        // A new image handle for picture 1 shows that the files were read again.
        EXPECT_NE(pics[1], first);
        EXPECT_EQ(current, 1);
        EXPECT_EQ(answered, 0);
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(wrong_pick, 0);
        EXPECT_EQ(finale_shown, 0);
        EXPECT_EQ(help_on, 0);
        EXPECT_EQ(std::count(pic_done.begin(), pic_done.end(), 1), 0);

        // Another set is always loaded.
        current = 6;
        // current was set to 6 first, so its return to 1 proves that a new round began for the
        // flags set.
        category = "flags";
        load_set();
        EXPECT_EQ(loaded_category, "flags");
        EXPECT_EQ(current, 1);
    });
}

TEST_F(Engine, AnswerListIsReadAsTwelveLines) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> expected;  // answers 1 to 12
    };
    std::vector<std::string> twelve;
    for (int i = 1; i <= 12; ++i) twelve.push_back("answer " + std::to_string(i));
    // Windows line ends are trimmed, missing lines become empty answers, lines after the twelfth
    // are dropped and an empty line keeps its place. Answer n therefore always comes from line n.
    const std::vector<Case> cases = {
        {"short list", "Rex\r\nFido\nSpot", {"Rex", "Fido", "Spot", "", "", "", "", "", "", "", "", ""}},
        {"empty file", "", std::vector<std::string>(12, "")},
        {"lines after the twelfth", twelve_answers() + "thirteen\nfourteen\n", twelve},
        {"empty lines keep their places", "a\n\nc\n", {"a", "", "c", "", "", "", "", "", "", "", "", ""}},
    };
    // Each case gets its own set folder, so one run can load all of them by changing category.
    for (size_t n = 0; n < cases.size(); ++n)
        write_set(h, "images/quiz/set" + std::to_string(n) + "/", cases[n].text, 8, 8);
    run([&] {
        for (size_t n = 0; n < cases.size(); ++n) {
            SCOPED_TRACE(cases[n].what);
            category = "set" + std::to_string(n);
            load_set();
            for (int i = 1; i <= 12; ++i) EXPECT_EQ(answers[i], cases[n].expected[i - 1]) << i;
        }
    });
}

// Pairs the path removed from a written set with the text expected on stderr.
struct MissingFile {
    const char* missing;
    const char* text;
};

class MissingSetFile : public ::testing::TestWithParam<MissingFile> {};

TEST_P(MissingSetFile, EndsThroughTheFatalNotice) {
    // This test uses its own harness instead of Engine, so only the message font is loaded and no
    // quiz settings are applied.
    rtt::Harness h;
    h.copy_data("fonts/Tahoma.ttf");
    write_set(h, "images/quiz/dogs/", twelve_answers(), 8, 8);
    std::filesystem::remove(h.dir() + GetParam().missing);
    // An 'A' press is queued on every frame, so anything waiting for a key while the notice shows
    // can go on and the program can end.
    h.on_frame = [](int) { rtt::push_key('A'); };
    ::testing::internal::CaptureStderr();
    int code = h.run([] {
        reset_quiz_state();
        init_imports();
        set_graphics_or_window();
        load_message_font();
        category = "dogs";
        load_set();
        // Reaching this line means load_set returned despite the missing file, which is itself a
        // failure.
        ADD_FAILURE() << "load_set returned";
    });
    std::string err = ::testing::internal::GetCapturedStderr();
    // Any non-zero exit code is accepted here. The missing small picture case checks for 1
    // exactly.
    EXPECT_NE(code, 0);
    EXPECT_NE(err.find(GetParam().text), std::string::npos) << err;
}

// The seventh picture and the answer list are each removed in turn, and each must stop the load
// with its own path in the message.
INSTANTIATE_TEST_SUITE_P(
    Files, MissingSetFile,
    ::testing::Values(MissingFile{"images/quiz/dogs/7.jpg", "Can't find images/quiz/dogs/7.jpg"},
                      MissingFile{"images/quiz/dogs/ans.txt", "Can't find images/quiz/dogs/ans.txt"}));

// ---------------------------------------------------------------------------------------------
// The quiz screen

TEST_F(Engine, AnswerFontIsTheSmallOneForFourCategories) {
    run([] {
        // Under category settings, these four names get font18 and the four below get font22.
        for (const char* name : {"landmarks", "movies", "cities", "famous couples"}) {
            category = name;
            EXPECT_EQ(answer_font(), font18) << name;
        }
        for (const char* name : {"flags", "famous men", "movie stars", "anagrams"}) {
            category = name;
            EXPECT_EQ(answer_font(), font22) << name;
        }
        category = "famous men";
        EXPECT_EQ(quiz_title(), "Famous Men");
        // After set_quiz_settings, landmarks no longer gets the small font, and the title is the
        // category exactly as written rather than the capitalised form.
        use_settings(set_quiz_settings);
        category = "landmarks";
        EXPECT_EQ(answer_font(), font22);
        EXPECT_EQ(quiz_title(), "landmarks");
    });
}

TEST_F(Engine, ScreenFramesTheWrongSlotRedAndTheSlotUnderThePointerGreen) {
    run([] {
        img_bgd = rt::create_image(800, 600, 1, 0);
        known_round();
        pics[2] = rt::create_image(400, 300, 1, 0);
        // wrong_pick 3 marks slot 3 as the wrong choice, and the pointer over slot 5 selects the
        // hover frame.
        wrong_pick = 3;
        rtt::set_mouse(700, slot_rect(5).y1 + 20);
        draw_quiz_screen();
        const int top3 = slot_rect(3).y1, top5 = slot_rect(5).y1;
        // x 599 lies left of the slot's white outline at 602 and the box at 610, and x 797 is near
        // the right edge. The picture, spanning x 100 to 500, has a white frame just outside its
        // edge at x 98.
        EXPECT_EQ(rt::back_pixel(599, top3 + 20) & 0xFFFFFF, 0xFF0000u);   // red frame
        EXPECT_EQ(rt::back_pixel(797, top5 + 20) & 0xFFFFFF, 0x00FF00u);   // green frame
        EXPECT_EQ(rt::back_pixel(602, top5 + 20) & 0xFFFFFF, 0xFFFFFFu);   // white outline
        const int top4 = slot_rect(4).y1;
        EXPECT_EQ(rt::back_pixel(610, top4 + 5) & 0xFFFFFF, 0x460000u);    // the box
        EXPECT_EQ(rt::back_pixel(602, top4 + 5) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(rt::back_pixel(98, 150) & 0xFFFFFF, 0xFFFFFFu);          // frame outside
        EXPECT_EQ(rt::back_pixel(100, 150) & 0xFFFFFF, 0x000000u);         // over the edge

        // A done answer leaves its slot empty and stands under its picture.
        pic_done[2] = 1;
        // With the answer done and the background image dropped, the screen is cleared to 1, 2, 3,
        // so slot 12, which held answer 2, must show that colour where the slot stood.
        answered = 1;
        wrong_pick = 0;
        rtt::set_mouse(0, 0);
        rt::set_cls_color(1, 2, 3);
        rt::cls();
        img_bgd.reset();
        draw_quiz_screen();
        const int top12 = slot_rect(12).y1;
        EXPECT_EQ(rt::back_pixel(650, top12 + 2) & 0xFFFFFF, 0x010203u);
        // The picture's bottom edge is at 233 + 150 = 383. The answer box is sampled 12 pixels
        // below it and its white outline 20 below.
        EXPECT_EQ(rt::back_pixel(210, 233 + 150 + 12) & 0xFFFFFF, 0x460000u);
        EXPECT_EQ(rt::back_pixel(205, 233 + 150 + 20) & 0xFFFFFF, 0xFFFFFFu);
        // Drawing with only one answer done never starts the finale.
        EXPECT_EQ(finale_shown, 0);
    });
}

// Pairs the click count at the end of the round with how many finales should play.
struct FinaleCase {
    int clicks;
    int finales;
};

class FinaleAtRoundEnd : public ::testing::TestWithParam<FinaleCase> {};

// The round is over; the screen is drawn five times. Each finale is ended at its first frame.
TEST_P(FinaleAtRoundEnd, PlaysOnceOnlyAfterExactlyTwelveClicks) {
    // The test builds its own harness with a real background image so that draw_quiz_screen runs
    // as it does in play.
    rtt::Harness h;
    h.copy_data("fonts/Tahoma.ttf");
    h.copy_data("sounds/bounce.wav");
    h.write_file("images/quiz/bgd.jpg", solid_bmp(800, 600, kBackground));
    write_set(h, "images/quiz/dogs/", twelve_answers(), 8, 8);
    int finales = 0;
    bool last_black = false;
    // A finale is counted at each switch to an all-black frame, and a click is queued at once to
    // end it.
    h.on_frame = [&](int) {
        bool black = all_black();
        if (black && !last_black) {
            ++finales;
            rtt::push_click(10, 10);
        }
        last_black = black;
    };
    int code = h.run([&] {
        reset_quiz_state();
        init_imports();
        set_graphics_or_window();
        load_quiz_fonts(true);
        use_settings(category_quiz_settings);
        img_bgd = load_needed_image("images/quiz/bgd.jpg", 0);
        category = "dogs";
        load_set();
        std::fill(pic_done.begin() + 1, pic_done.end(), 1);
        answered = 12;
        current = 0;
        // Wrong presses also count as clicks, so a total of exactly twelve means every press was
        // right. Only then may the finale play.
        clicks = GetParam().clicks;
        // Drawing five times checks that finale_shown stops the finale from playing again on later
        // draws.
        for (int pass = 0; pass < 5; ++pass) {
            draw_quiz_screen();
            rt::flip();
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(finales, GetParam().finales);
    EXPECT_EQ(finale_shown, GetParam().finales);
}

INSTANTIATE_TEST_SUITE_P(Clicks, FinaleAtRoundEnd,
                         ::testing::Values(FinaleCase{12, 1}, FinaleCase{13, 0}, FinaleCase{24, 0}));

// ---------------------------------------------------------------------------------------------
// The finale

TEST_F(Engine, FlightStartsAtEitherEdgeAtARandomHeight) {
    run([] {
        // A first draw of 1 picks the right edge: x starts at the screen width, 800, moving left 5
        // a frame. The second draw is the starting height.
        rtt::script_random({1, -40});
        flight_type f = start_flight(60, 40);
        EXPECT_EQ(f.x, 800);
        EXPECT_EQ(f.dx, -5);
        EXPECT_EQ(f.y, -40);  // the highest start, just above the top edge
        EXPECT_FLOAT_EQ(f.vy, -5.0f);
        EXPECT_EQ(f.floor, 570);

        // A draw of 2 picks the left edge, starting the picture fully off screen at minus its 60
        // width.
        rtt::script_random({2, 560});
        f = start_flight(60, 40);
        EXPECT_EQ(f.x, -60);
        EXPECT_EQ(f.dx, 5);
        EXPECT_EQ(f.y, 560);
    });
}

TEST_F(Engine, FlightFromTheRightIsDrawnFromItsSecondFrameOn) {
    run([] {
        rt::ImageRef img = rt::create_image(60, 40, 1, 0);
        flight_type right{800, 100, -5, -5.0f, 570};
        int shown = rtt::frames_shown();
        // From the right edge, the first step moves x from 800 to 795 and returns 0 without
        // showing a frame.
        EXPECT_EQ(flight_step(right, img), 0);
        EXPECT_EQ(rtt::frames_shown(), shown);
        EXPECT_EQ(right.x, 795);
        flight_step(right, img);
        EXPECT_EQ(rtt::frames_shown(), shown + 1);

        // A flight from the left shows a frame from its very first step.
        flight_type left{-60, 100, 5, -5.0f, 570};
        shown = rtt::frames_shown();
        flight_step(left, img);
        EXPECT_EQ(rtt::frames_shown(), shown + 1);
    });
}

TEST_F(Engine, FlightTruncatesTowardZeroAndBouncesLowerEachTime) {
    run([] {
        rt::ImageRef img = rt::create_image(60, 40, 1, 0);
        // Rising from the top edge: 0 - 5 = -5, then -5 - 4.4 = -9.4, truncated to -9.
        flight_type f{-60, 0, 5, -5.0f, 570};
        flight_step(f, img);
        EXPECT_EQ(f.y, -5);
        flight_step(f, img);
        EXPECT_EQ(f.y, -9);

        // A bounce: 569 + 3 = 572 is below the floor; speed -3.6 takes it to 568.4, so 568.
        flight_type b{100, 569, 5, 3.0f, 570};
        // After this bounce, vy is -3.6 scaled by 0.8, -2.88, and bounce.wav plays once.
        int bounces = count_sounds("bounce.wav");
        flight_step(b, img);
        EXPECT_EQ(b.y, 568);
        EXPECT_NEAR(b.vy, -3.6f * 0.8f, 1e-5);
        EXPECT_EQ(count_sounds("bounce.wav"), bounces + 1);

        // A whole flight: every bounce rises less high than the one before.
        flight_type w{-60, 400, 5, -5.0f, 570};
        // A bounce shows as vy turning from positive to negative. The smallest y since the last
        // bounce is that arc's peak, and a larger y means a lower peak on screen.
        std::vector<int> peaks;
        int highest = 10000;
        float last_vy = w.vy;
        while (!flight_step(w, img)) {
            highest = std::min(highest, w.y);
            if (last_vy > 0 && w.vy < 0) {  // just bounced
                peaks.push_back(highest);
                highest = 10000;
            }
            last_vy = w.vy;
        }
        // At least three bounces are needed for the comparison to mean anything. The flight ends
        // once x has passed 800.
        ASSERT_GE(peaks.size(), 3u);
        for (size_t i = 1; i < peaks.size(); ++i) EXPECT_GT(peaks[i], peaks[i - 1]) << i;
        EXPECT_GT(w.x, 800);
    });
}

TEST_F(Engine, FinaleNeverFliesOnePictureTwiceInARowAndIgnoresAnEarlierClick) {
    write_set(h, "images/quiz/dogs/", twelve_answers(), 8, 8, 60, 40);
    // First flight: picture 3 from the left at y 100; second: 3 and 3 again are drawn anew, then 5
    // from the left at y 300.
    std::vector<int> script = {3, 2, 100, 3, 3, 5, 2, 300, 42};
    // Picture 3 is sought at x 2, y 120, inside a 60 by 40 picture entering from the left at y
    // 100. Picture 5 is sought at y 315, inside one at y 300, and once it is seen a right-button
    // press ends the finale.
    int frames = 0;
    bool seen3 = false, seen5 = false;
    h.on_frame = [&](int) {
        ++frames;
        if ((rt::back_pixel(2, 120) & 0xFFFFFF) == picture_colour(3)) seen3 = true;
        if ((rt::back_pixel(2, 315) & 0xFFFFFF) == picture_colour(5)) {
            seen5 = true;
            rtt::push_click(5, 5, 2);  // the right button ends it too
        }
    };
    run([&] {
        category = "dogs";
        // This click is queued before replay_finale. Since picture 5 must still appear, the finale
        // cannot have let it end the first flight.
        rtt::push_click(10, 10);  // made before the finale began
        rtt::script_random(script);
        replay_finale();
        // 42 is still unread, so the finale drew exactly the eight scripted values.
        EXPECT_EQ(rt::rnd(1, 1000), 42);
        EXPECT_EQ(rtt::pending_events(), 0);  // the ending press is gone with the finale
    });
    EXPECT_TRUE(seen3);
    EXPECT_TRUE(seen5);
    // Crossing 800 pixels at 5 a frame takes 160 frames, plus about 12 more for the picture's own
    // width, so more than 170 frames means the whole first flight ran.
    EXPECT_GT(frames, 170);  // a whole flight across 800 pixels at 5 a frame
}

TEST_F(Engine, FinaleFramesLastMoreThanThirtyMilliseconds) {
    write_set(h, "images/quiz/dogs/", twelve_answers(), 8, 8, 60, 40);
    // Each frame's time is logged, and a click on the twelfth frame ends the finale.
    std::vector<int> times;
    h.on_frame = [&](int) {
        times.push_back(rtt::now());
        if (times.size() == 12) rtt::push_click(5, 5);
    };
    run([] {
        category = "dogs";
        rtt::script_random({4, 2, 100});
        replay_finale();
    });
    ASSERT_GE(times.size(), 12u);
    // Gaps are checked from the fourth frame on, and each must be at least 31 ms.
    for (size_t i = 3; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 31) << i;
}

TEST_F(Engine, MissingSmallPictureEndsThroughTheFatalNotice) {
    // Removing small/9.jpg from an otherwise complete set makes the finale fail when it loads that
    // picture. As with the missing set files, an 'A' press is queued on every frame.
    write_set(h, "images/quiz/dogs/", twelve_answers(), 8, 8);
    std::filesystem::remove(h.dir() + "images/quiz/dogs/small/9.jpg");
    h.on_frame = [](int) { rtt::push_key('A'); };
    ::testing::internal::CaptureStderr();
    // expected_code 1 makes run check that the notice ends the program with exit code 1.
    run(
        [] {
            load_message_font();
            category = "dogs";
            replay_finale();
            ADD_FAILURE() << "the finale returned";
        },
        1);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Can't find images/quiz/dogs/small/9.jpg"), std::string::npos) << err;
}
