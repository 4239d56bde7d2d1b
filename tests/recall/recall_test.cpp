// The picture-guessing game: the screens of the rounds, a whole series of answers for every
// picture, the buttons of each state, the chime and the missing pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "framework.h"
#include "program_test.h"
#include "recall.h"
#include "rt_test.h"

using namespace recall;
namespace rtt = rt::test;

namespace {

using suite_test::active_buttons;
using suite_test::count_sounds;

// recall_main's files: the font, the pointer, the button pictures, the two sounds and the whole
// images/recall folder.
void copy_program_data(rtt::Harness& h) {
    suite_test::copy_data(h, {"fonts/Tahoma.ttf", "images/pointer.bmp", "images/button.png",
                              "images/button_right.png", "images/button50.png",
                              "images/button50_right.png", "images/button30.png",
                              "images/button30_right.png", "sounds/click.wav", "sounds/chimes.wav",
                              "images/recall"});
}

const char* buttons_of_round(int r) {
    // The active buttons of a round, joined by "|": round 0 has Ready and Exit, the question
    // rounds Yes, No and New, the reveal round only New.
    return r == 0 ? "ready|exit" : r <= kQuestionRounds ? "yes|no|new" : "new";
}

// Runs the program and plays it through a list of presses ("background" or a button name), each
// once the one before has been handled, then Escape; check runs on every frame of the loop in
// between (not on the pressed look of a button).
int play(rtt::Harness& h, std::vector<std::string> presses,
         const std::function<void()>& check = [] {}) {
    size_t next = 0;
    // The round the last press leads to, or -1 when nothing is awaited.
    int awaited_round = -1;
    h.on_frame = [&](int) {
        // Nothing happens while an input is queued, or before the buttons exist (the wait
        // message).
        if (rtt::pending_events() > 0 || button_list.empty()) return;  // or the wait message
        // Frames before the round changes, such as the pressed look of a button, are skipped,
        // checks included.
        if (awaited_round >= 0 && round != awaited_round) return;
        awaited_round = -1;
        check();
        if (next < presses.size()) {
            const std::string name = presses[next++];
            // A press on the background changes no round, so nothing is awaited.
            if (name == "background") {
                rtt::push_click(20, 20);
                return;
            }
            // Ready leads to round 1, New to round 0, and Yes or No to the next round: No in round
            // 2 waits for round 3.
            awaited_round = name == "ready" ? 1 : name == "new" ? 0 : round + 1;
            suite_test::click_active_button(name);
        } else {
            // Once every press is handled, Escape ends the program.
            rtt::push_key(rt::kKeyEscape);
        }
    };
    return h.run(recall_main);
}

std::vector<std::string> truthful_answers(int picture) {
    std::vector<std::string> presses = {"ready"};
    // Yes in round r exactly when bit r-1 of picture is set: picture 6 gives No, Yes, Yes, No
    // after Ready.
    for (int r = 1; r <= kQuestionRounds; ++r) presses.push_back(picture & (1 << (r - 1)) ? "yes" : "no");
    return presses;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Answers

class RecallAnswers : public ::testing::TestWithParam<int> {};

TEST_P(RecallAnswers, TruthfulAnswersRevealThePicture) {
    const int picture = GetParam();
    rtt::Harness h;
    copy_program_data(h);
    int last_round = -1;
    card_id_list order_before_ready{};
    const int code = play(h, truthful_answers(picture), [&] {
        EXPECT_EQ(active_buttons(), buttons_of_round(round)) << "round " << round;
        // The order shown before Ready, checked against round 1 to show Ready does not reshuffle
        // the cards.
        if (round == 0) order_before_ready = card_ids;
        if (round == 1 && last_round == 0) {
            EXPECT_EQ(card_ids, order_before_ready);
        }
        if (round != last_round) {
            // Checked on the first frame of each round: weight 1 in round 0, then 1, 2, 4, 8, so
            // round 3 has weight 4.
            EXPECT_EQ(weight, round == 0 ? 1 : 1 << (round - 1)) << round;
        }
        last_round = round;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(last_round, kRevealRound);
    // The score sums the weights of the Yes rounds, which is the picture itself: 6 = 2 + 4.
    EXPECT_EQ(score, picture);
    EXPECT_EQ(revealed, picture > 0 ? 1 : 0);
    EXPECT_EQ(count_sounds("chimes.wav"), picture > 0 ? 1 : 0);
    // Five clicks: Ready and the four answers; the reveal round itself makes no click.
    EXPECT_EQ(count_sounds("click.wav"), 5);
}

// 0: four NO answers reveal nothing and do not chime.
INSTANTIATE_TEST_SUITE_P(EveryPicture, RecallAnswers, ::testing::Range(0, kCardPictures + 1));

TEST(RecallProgram, ChimesOncePerGame) {
    rtt::Harness h;
    copy_program_data(h);
    std::vector<std::string> presses = truthful_answers(1);
    // Two background presses on the reveal screen, then New begins a second game, answered
    // truthfully for picture 6.
    presses.insert(presses.end(), {"background", "background", "new"});
    const std::vector<std::string> again = truthful_answers(6);
    presses.insert(presses.end(), again.begin(), again.end());
    EXPECT_EQ(play(h, presses), 0);
    // Score 6 shows that New cleared the first game's score of 1.
    EXPECT_EQ(score, 6);
    // One chime for each game's reveal.
    EXPECT_EQ(count_sounds("chimes.wav"), 2);
}

TEST(RecallProgram, NewGameMidwayStartsAgainWithTheSameOrder) {
    rtt::Harness h;
    copy_program_data(h);
    card_id_list order_after_answer{};
    bool checked = false;
    EXPECT_EQ(play(h, {"ready", "yes", "yes", "new"},
                   [&] {
                       // Reached after Ready, Yes, Yes; card ids are never 0, so a set first entry
                       // marks that round 3 was seen.
                       if (round == 3) order_after_answer = card_ids;
                       if (round == 0 && order_after_answer[1] != 0) {
                           checked = true;
                           // New, pressed in round 3, keeps the card order and clears the score,
                           // weight and reveal.
                           EXPECT_EQ(card_ids, order_after_answer);
                           EXPECT_EQ(score, 0);
                           EXPECT_EQ(weight, 1);
                           EXPECT_EQ(revealed, 0);
                           EXPECT_EQ(active_buttons(), "ready|exit");
                       }
                   }),
              0);
    EXPECT_TRUE(checked);
}

TEST(RecallProgram, ExitButtonEndsTheProgram) {
    rtt::Harness h;
    copy_program_data(h);
    h.on_frame = [](int) {
        // Exit is pressed as soon as the buttons exist and nothing is queued.
        if (rtt::pending_events() == 0 && !button_list.empty()) suite_test::click_active_button("exit");
    };
    EXPECT_EQ(h.run(recall_main), 0);
    EXPECT_EQ(rtt::window_title(), "Recall");
    EXPECT_EQ(version, "2.0");
}

TEST(RecallProgram, KeysAndRightPressesOnlyClearTheMessage) {
    rtt::Harness h;
    copy_program_data(h);
    int step = 0;
    h.on_frame = [&](int) {
        if (rtt::pending_events() > 0 || button_list.empty()) return;
        switch (step++) {
            case 0: rtt::push_key('X'); break;
            case 1:
                // X brings up the about text.
                EXPECT_EQ(message, about_text());
                // Any other key only clears the message.
                rtt::push_key('A');
                break;
            case 2:
                EXPECT_EQ(message, "");
                rtt::push_key('X');
                break;
            case 3: {
                const button_type& ready = button_list.front();
                // A right press on Ready: the next step shows it cleared the message, left the
                // round at 0 and made no click.
                rtt::set_mouse(ready.x1 + 5, ready.y1 + 5);
                rtt::push_mouse_down(2);
                break;
            }
            case 4:
                EXPECT_EQ(message, "");
                EXPECT_EQ(round, 0);
                EXPECT_EQ(count_sounds("click.wav"), 0);
                rtt::push_close();
                break;
            default: break;
        }
    };
    EXPECT_EQ(h.run(recall_main), 0);
    EXPECT_EQ(step, 5);
}

// ---------------------------------------------------------------------------------------------
// Screens, drawn from solid pictures of colours of their own

namespace {

// A colour of its own for each picture from 1 to 15: red rises by 16 as green falls by 16.
rt::Color colour_of(int n) { return {n * 16, 255 - n * 16, 100}; }

int picture_at(int x, int y) {
    const uint32_t px = rt::back_pixel(x, y);
    for (int n = 1; n <= kCardPictures; ++n) {
        const rt::Color c = colour_of(n);
        if (px == (0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b))) return n;
    }
    // Pictures are told apart by their exact opaque colour.
    return px == 0xFFFFFFCCu ? 0 : -1;  // the pale yellow background, or something else
}

class RecallScreens : public ::testing::Test {
protected:
    void run(const std::function<void()>& body) {
        EXPECT_EQ(h.run([&] {
            reset_recall_state();
            init_imports();
            set_graphics_or_window();
            for (int n = 1; n <= kCardPictures; ++n) {
                const rt::Color c = colour_of(n);
                rt::set_color(c.r, c.g, c.b);
                // Each picture is drawn as a filled 140 x 140 square and grabbed from the back
                // buffer.
                rt::draw_rect(0, 0, 140, 140);
                pics[n] = rt::create_image(140, 140, 1, 0);
                rt::grab_image(pics[n], 0, 0);
            }
            // The drawing colour goes back to white after the last picture's colour.
            rt::set_color(255, 255, 255);
            img_frame = rt::create_image(290, 290);
            img_shadow = rt::create_image(200, 200);
            // A display order of its own: 15 down to 1.
            for (int k = 1; k <= kCardPictures; ++k) card_ids[k] = kCardPictures + 1 - k;
            body();
        }),
                  0);
    }

    rtt::Harness h;
};

}  // namespace

TEST_F(RecallScreens, RoundZeroShowsAllFifteenInTheDisplayOrder) {
    run([] {
        round = 0;
        draw_recall();
        for (int k = 1; k <= kCardPictures; ++k) {
            // Five to a row, 155 apart from 15: slot 7 sits at (170, 170), and its far corner at
            // (309, 309) must match too.
            const int x = 15 + 155 * ((k - 1) % 5);
            const int y = 15 + 155 * ((k - 1) / 5);
            EXPECT_EQ(picture_at(x, y), card_ids[k]) << "slot " << k;
            EXPECT_EQ(picture_at(x + 139, y + 139), card_ids[k]) << "slot " << k;
        }
        // The gap above and left of slot 1 shows the background.
        EXPECT_EQ(picture_at(10, 10), 0);
    });
}

TEST_F(RecallScreens, EachQuestionRoundShowsTheEightPicturesOfItsBit) {
    run([] {
        for (round = 1; round <= kQuestionRounds; ++round) {
            draw_recall();
            std::vector<int> expected;
            for (int k = 1; k <= kCardPictures; ++k) {
                // The pictures whose id has the round's bit, in display order: round 1 gives 15,
                // 13, 11, ..., 1.
                if (card_ids[k] & (1 << (round - 1))) expected.push_back(card_ids[k]);
            }
            // Every bit is set in eight of the ids from 1 to 15.
            ASSERT_EQ(expected.size(), 8u);
            for (int j = 0; j < 8; ++j) {
                // Four to a row, 170 apart, and two rows 165 apart, from (70, 70).
                const int x = 70 + 170 * (j % 4);
                const int y = 70 + 165 * (j / 4);
                EXPECT_EQ(picture_at(x, y), expected[j]) << "round " << round << " slot " << j;
            }
            EXPECT_EQ(picture_at(60, 60), 0);
            EXPECT_EQ(picture_at(70, 420), 0);  // no third row
        }
    });
}

TEST_F(RecallScreens, RevealShowsThePictureOfTheScoreOrNothing) {
    run([] {
        round = kRevealRound;
        score = 11;
        draw_recall();
        // The revealed picture is 140 x 140 from (325, 175): (464, 314) is its last pixel and
        // (324, 175) is background.
        EXPECT_EQ(picture_at(325, 175), 11);
        EXPECT_EQ(picture_at(464, 314), 11);
        EXPECT_EQ(picture_at(324, 175), 0);
        // Drawing the reveal leaves alpha at 1.
        EXPECT_EQ(rt::get_alpha(), 1.0);
        score = 0;
        draw_recall();
        // With score 0 nothing is drawn: every 50th pixel of the screen is background.
        for (int y = 0; y < 600; y += 50) {
            for (int x = 0; x < 800; x += 50) EXPECT_EQ(picture_at(x, y), 0) << x << "," << y;
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Missing and broken pictures

namespace {

using suite_test::FileCase;

class RecallFiles : public suite_test::FileCaseTest {};

}  // namespace

TEST_P(RecallFiles, EndsThroughTheFatalNotice) {
    suite_test::expect_fatal_notice(GetParam(), copy_program_data, recall_main);
    // An empty button list shows the program stopped while loading pictures, before it made any
    // button.
    EXPECT_EQ(button_list.size(), 0u);  // before the buttons are made
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecallFiles,
    ::testing::Values(FileCase{.name = "Frame", .path = "images/recall/frame.png"},
                      FileCase{.name = "Shadow", .path = "images/recall/shadow.png"},
                      FileCase{.name = "FirstPicture", .path = "images/recall/1.png"},
                      FileCase{.name = "LastPicture", .path = "images/recall/15.png"},
                      FileCase{.name = "BrokenPicture", .path = "images/recall/9.png", .bytes = "GIF89a"}),
    suite_test::file_case_name);
