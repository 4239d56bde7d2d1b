// The sums keypad: the sums that are set, a whole session through the loop, the keys and the
// keypad presses, the frame and the missing files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "framework.h"
#include "program_test.h"
#include "rt_test.h"
#include "sums.h"

using namespace sums;
namespace rtt = rt::test;

namespace {

using suite_test::click_button;
using suite_test::count_sounds;
using suite_test::find_button;

// Brings in the fonts, pictures, sounds and the sums image folder that a full run of sums_main
// loads; the SumsFiles table removes or overwrites entries of this set after the copy.
void copy_program_data(rtt::Harness& h) {
    suite_test::copy_data(h, {"fonts/Tahoma.ttf", "images/pointer.bmp", "images/button.png",
                              "images/button_right.png", "sounds/click.wav", "sounds/magic.wav",
                              "sounds/beep.wav", "images/sums"});
}

// Formats the current sum the way the tests compare it, with single spaces, so 3, "+" and 4 give
// "3 + 4".
std::string sum_text() { return std::to_string(num_a) + " " + op + " " + std::to_string(num_b); }

// Pixels of exactly one colour in a band of rows.
int count_colour(uint32_t argb, int y1, int y2) {
    // Counts exact ARGB matches on the back buffer across the full 800-pixel width, with rows y1
    // and y2 both included.
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = 0; x < 800; ++x) n += rt::back_pixel(x, y) == argb;
    return n;
}

// True when the picture stands on the screen with its top-left at (x, y): every opaque pixel of
// a sample grid matches.
bool picture_at(const rt::ImageRef& img, int x, int y) {
    // Samples every third pixel in both directions; samples whose alpha byte is not 0xFF are
    // skipped, so transparent parts never decide the match.
    int matched = 0;
    for (int py = 0; py < rt::image_height(img); py += 3) {
        for (int px = 0; px < rt::image_width(img); px += 3) {
            const uint32_t p = rt::image_pixel(img, px, py);
            if ((p >> 24) != 0xFF) continue;
            // One mismatch is enough to reject the position.
            if (rt::back_pixel(x + px, y + py) != p) return false;
            ++matched;
        }
    }
    // A picture with no opaque sample counts as absent, not as found everywhere.
    return matched > 0;
}

// ARGB values compared with back_pixel in the session and frame tests.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kAnswerGreen = 0xFF004600u;
constexpr uint32_t kPaleYellow = 0xFFFFFFCCu;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Setting sums

namespace {

// One row of the new_sum table: the operation switches and top, the previous numbers, the scripted
// random draws, and the sum and result that must follow.
struct SumCase {
    const char* name;
    int minus, times, divide, top;
    int prev_a, prev_b;
    std::vector<int> draws;  // a, b (in pairs until one passes), then k
    int a;
    const char* op;
    int b;
    int result;
};

void PrintTo(const SumCase& c, std::ostream* os) { *os << c.name; }

class SumsNewSum : public ::testing::TestWithParam<SumCase> {};

}  // namespace

TEST_P(SumsNewSum, ShowsTheDrawnSum) {
    const SumCase& c = GetParam();
    rtt::Harness h;
    h.run([&] {
        reset_sums_state();
        minus_on = c.minus;
        times_on = c.times;
        divide_on = c.divide;
        top = c.top;
        num_a = c.prev_a;
        num_b = c.prev_b;
        // A stale answer and a cross mark are set beforehand, so the checks below show that
        // new_sum clears them.
        answer = "12";
        mark = 2;
        // Queues the draws so that rnd returns them in order, which fixes both the drawn numbers
        // and the choice of operation for this case.
        rtt::script_random(c.draws);
        new_sum();
        EXPECT_EQ(num_a, c.a);
        EXPECT_EQ(op, c.op);
        EXPECT_EQ(num_b, c.b);
        EXPECT_EQ(result, c.result);
        // result_len is the digit count of the result, so 81 gives 2; the press cases judge an
        // answer once it has that many digits.
        EXPECT_EQ(result_len, int(std::to_string(c.result).size()));
        EXPECT_EQ(answer, "");
        EXPECT_EQ(mark, 0);
        // Every scripted draw was taken: the next one comes from the generator again.
        rtt::script_random({99});
        EXPECT_EQ(rt::rnd(1, 1000), 99);
    });
}

// A pair is drawn again while a repeats prev_a or b repeats prev_b, and then k picks among the
// enabled operations in the order +, -, x, /. With prev 1 and 2 and top 2, the pairs (1,1) and
// (2,2) are refused, (2,1) is kept, and k 1 gives 2 + 1. Division shows the product over the
// smaller number, so 3 and 4 give 12 / 3 = 4, and a divisor of 1 is raised to 2.
INSTANTIATE_TEST_SUITE_P(
    Table, SumsNewSum,
    ::testing::Values(
        SumCase{"FirstSumIsAnAddition", 0, 0, 0, 5, 0, 0, {3, 4, 1}, 3, "+", 4, 7},
        SumCase{"NeitherNumberRepeatsInItsPlace", 0, 0, 0, 2, 1, 2, {1, 1, 2, 2, 2, 1, 1}, 2, "+", 1, 3},
        SumCase{"SubtractionShowsTheLargerFirst", 1, 0, 0, 5, 0, 0, {2, 5, 2}, 5, "-", 2, 3},
        SumCase{"SubtractionOfEqualNumbersIsZero", 1, 0, 0, 5, 0, 0, {4, 4, 2}, 4, "-", 4, 0},
        SumCase{"AdditionStaysWithMinusOn", 1, 0, 0, 5, 0, 0, {2, 5, 1}, 2, "+", 5, 7},
        SumCase{"Multiplication", 0, 1, 0, 9, 0, 0, {9, 9, 2}, 9, "x", 9, 81},
        SumCase{"DivisionIsExact", 0, 0, 1, 5, 0, 0, {3, 4, 2}, 12, "/", 3, 4},
        SumCase{"DivisionByOneBecomesByTwo", 0, 0, 1, 7, 0, 0, {1, 7, 2}, 14, "/", 2, 7},
        SumCase{"DivisionOfOneByOne", 0, 0, 1, 5, 0, 0, {1, 1, 2}, 2, "/", 2, 1},
        SumCase{"DivisionTakesTheSmallerAsDivisor", 0, 0, 1, 5, 0, 0, {5, 2, 2}, 10, "/", 2, 5},
        SumCase{"AllOnThirdIsTimes", 1, 1, 1, 5, 0, 0, {2, 3, 3}, 2, "x", 3, 6},
        SumCase{"AllOnFourthIsDivide", 1, 1, 1, 5, 0, 0, {2, 3, 4}, 6, "/", 2, 3},
        SumCase{"TimesAndDivideSecondIsTimes", 0, 1, 1, 5, 0, 0, {2, 3, 2}, 2, "x", 3, 6},
        SumCase{"LargestTopStaysInRange", 0, 1, 0, kTopLimit, 0, 0, {kTopLimit, kTopLimit, 2},
                kTopLimit, "x", kTopLimit, kTopLimit * kTopLimit}),
    [](const ::testing::TestParamInfo<SumCase>& info) { return std::string(info.param.name); });

TEST(SumsNewSum, ManySumsKeepTheirRules) {
    rtt::Harness h;
    h.run([] {
        reset_sums_state();
        // A fixed seed keeps the 2000 sums the same on every run, while they still come from the
        // real generator.
        rt::seed_rnd(7);
        minus_on = times_on = divide_on = 1;
        top = 4;
        num_a = num_b = 0;
        std::vector<std::string> seen;
        for (int i = 0; i < 2000; ++i) {
            const int prev_a = num_a, prev_b = num_b;
            new_sum();
            // Only these two operations keep the drawn numbers in their places; subtraction may
            // swap them and division replaces a with a product, so the no-repeat rule is checked
            // only here.
            if (op == "+" || op == "x") {  // shown as drawn
                ASSERT_NE(num_a, prev_a);
                ASSERT_NE(num_b, prev_b);
            }
            ASSERT_GE(result, 0);
            ASSERT_EQ(result_len, int(std::to_string(result).size()));
            if (op == "+") {
                ASSERT_EQ(num_a + num_b, result);
            } else if (op == "-") {
                ASSERT_EQ(num_a - num_b, result);
            } else if (op == "x") {
                ASSERT_EQ(num_a * num_b, result);
            }
            // In a division the divisor is at least 2, and top bounds the quotient, not the
            // dividend.
            if (op == "/") {
                ASSERT_GE(num_b, 2);
                ASSERT_EQ(num_b * result, num_a);
                ASSERT_LE(result, top);
            } else {
                // For the other operations both shown numbers lie in 1..top.
                ASSERT_LE(std::max(num_a, num_b), top);
                ASSERT_GE(std::min(num_a, num_b), 1);
            }
            if (std::find(seen.begin(), seen.end(), op) == seen.end()) seen.push_back(op);
        }
        // With all three switches on, 2000 sums must bring out each of the four operations.
        EXPECT_EQ(seen.size(), 4u);
    });
}

// ---------------------------------------------------------------------------------------------
// A whole session through the loop

TEST(SumsProgram, SessionClickByClick) {
    rtt::Harness h;
    copy_program_data(h);
    // 3 + 4; then (after M) 5 - 2 from the draws 2 and 5; then 3 + 1.
    rtt::script_random({3, 4, 1, 2, 5, 2});
    // Each case checks the state left by the previous case's input, then gives the next input.
    int step = 0;
    int skip = 0;  // the pressed look of a clicked key is one frame of its own
    const auto click = [&](const std::string& name) {
        click_button(name);
        skip = 1;
    };
    h.on_frame = [&](int) {
        // Input is given only once earlier events are consumed and all 12 keypad buttons exist, so
        // no check looks at a frame from before start-up has finished.
        if (rtt::pending_events() > 0 || button_list.size() < 12) return;
        if (skip > 0) {
            --skip;
            return;
        }
        switch (step++) {
            case 0:
                EXPECT_EQ(rtt::window_title(), "Sums");
                EXPECT_EQ(version, "1.4");
                EXPECT_EQ(top, 5);
                // The top-right corner has the colour kPaleYellow, the sum's black text lies in
                // rows 25 to 190, and no answer-green pixel exists yet.
                EXPECT_EQ(rt::back_pixel(799, 0), kPaleYellow);
                EXPECT_EQ(sum_text(), "3 + 4");
                EXPECT_GT(count_colour(kBlack, 25, 190), 200);
                EXPECT_EQ(count_colour(kAnswerGreen, 194, 400), 0);
                click("7");
                break;
            case 1:
                EXPECT_EQ(answer, "7");
                EXPECT_EQ(mark, 1);
                // 3 + 4 = 7 is right at the first digit, so the mark is 1, the magic sound plays
                // and the tick stands 40 pixels right of the answer, on row 194.
                EXPECT_EQ(count_sounds("magic.wav"), 1);
                EXPECT_GT(count_colour(kAnswerGreen, 194, 400), 200);
                EXPECT_TRUE(picture_at(img_tick, answer_right + 40, 194));
                rtt::push_key('M');
                break;
            case 2:
                // M turns minus on, but the shown sum stays until the next one is set.
                EXPECT_EQ(minus_on, 1);
                EXPECT_EQ(sum_text(), "3 + 4");
                EXPECT_EQ(mark, 1);  // keys leave the mark
                EXPECT_TRUE(picture_at(img_tick, answer_right + 40, 194));
                click("next");
                break;
            case 3:
                EXPECT_EQ(sum_text(), "5 - 2");
                EXPECT_EQ(answer, "");
                EXPECT_EQ(mark, 0);
                // Only the earlier magic sound is counted, because Next plays neither sound.
                EXPECT_EQ(count_sounds("magic.wav") + count_sounds("beep.wav"), 1);
                EXPECT_FALSE(picture_at(img_tick, answer_right + 40, 194));
                click("4");
                break;
            case 4:
                // 4 has the length of 3, so it is judged at once and is wrong: mark 2, a beep and
                // a cross on row 244.
                EXPECT_EQ(mark, 2);
                EXPECT_EQ(count_sounds("beep.wav"), 1);
                EXPECT_TRUE(picture_at(img_cross, answer_right + 40, 244));
                click("backspace");
                break;
            case 5:
                // Backspace empties the answer and clears the mark, so the cross is gone.
                EXPECT_EQ(answer, "");
                EXPECT_EQ(mark, 0);
                EXPECT_FALSE(picture_at(img_cross, answer_right + 40, 244));
                click("3");
                break;
            case 6:
                // 5 - 2 = 3 is right, which gives the second magic sound.
                EXPECT_EQ(mark, 1);
                EXPECT_EQ(count_sounds("magic.wav"), 2);
                rtt::push_key('S');
                break;
            case 7:
                // S writes the settings, with minus now ON.
                EXPECT_EQ(message, "top:5  minus:ON  times:OFF  divide:OFF");
                rtt::push_key(rt::kKeyEscape);
                break;
            default: break;
        }
    };
    // sums_main returns 0 after Escape, and a step count of 8 shows that every case ran.
    EXPECT_EQ(h.run(sums_main), 0);
    EXPECT_EQ(step, 8);
    // One click sound for each of the five keypad clicks; the keys M, S and Escape add none.
    EXPECT_EQ(count_sounds("click.wav"), 5);
}

TEST(SumsProgram, WindowCloseEndsTheProgram) {
    rtt::Harness h;
    copy_program_data(h);
    h.on_frame = [](int) {
        // Close is sent once start-up has made the buttons and no events are waiting; the run must
        // still end with code 0.
        if (rtt::pending_events() == 0 && !button_list.empty()) rtt::push_close();
    };
    EXPECT_EQ(h.run(sums_main), 0);
}

// ---------------------------------------------------------------------------------------------
// Keys

namespace {

// One row of the key table: the key; top, the operation bits and the key list's switch, each
// before and after; and the expected message.
struct KeyCase {
    const char* name;
    int key;
    int top_before;
    int top_after;
    int ops_before;  // bits 1 minus, 2 times, 4 divide
    int ops_after;
    int help_before;
    int help_after;
    const char* message;  // "" or the message; "about" for the about text
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class SumsKeys : public ::testing::TestWithParam<KeyCase> {};

}  // namespace

TEST_P(SumsKeys, ChangeOnlyTheSettings) {
    const KeyCase& c = GetParam();
    rtt::Harness h;
    h.run([&] {
        reset_sums_state();
        // The start-up steps run before the key, so that F12 has a window whose graphics it can
        // report.
        init_imports();
        set_title_and_version("Sums", "1.4");
        set_graphics_or_window();
        top = c.top_before;
        minus_on = c.ops_before & 1;
        times_on = (c.ops_before >> 1) & 1;
        divide_on = (c.ops_before >> 2) & 1;
        help_on = c.help_before;
        // A complete sum with a marked answer is set, so the checks below show that no key changes
        // the sum, the answer or the mark.
        num_a = 3, num_b = 4, op = "+", result = 7, result_len = 1, answer = "9", mark = 2;
        // "old" shows that keys without a message of their own clear it.
        message = "old";
        sums_key(c.key);
        EXPECT_EQ(top, c.top_after);
        // Packs the switches back into the table's bits: minus 1, times 2, divide 4.
        EXPECT_EQ(minus_on | times_on << 1 | divide_on << 2, c.ops_after);
        EXPECT_EQ(help_on, c.help_after);
        EXPECT_EQ(message, std::string(c.message) == "about" ? about_text() : c.message);
        EXPECT_EQ(sum_text(), "3 + 4");
        EXPECT_EQ(result, 7);
        EXPECT_EQ(answer, "9");
        EXPECT_EQ(mark, 2);
    });
}

// MOff starts from 7 and leaves 6, with only minus turned off; A sets all three whatever was on;
// top moves by one, up to kTopLimit and down to 2.
INSTANTIATE_TEST_SUITE_P(
    Table, SumsKeys,
    ::testing::Values(
        KeyCase{"UpCounts", rt::kKeyUp, 5, 6, 0, 0, 0, 0, ""},
        KeyCase{"UpPastNine", rt::kKeyUp, 99, 100, 0, 0, 0, 0, ""},
        KeyCase{"UpStopsWhereSumsWouldOverflow", rt::kKeyUp, kTopLimit, kTopLimit, 0, 0, 0, 0, ""},
        KeyCase{"Down", rt::kKeyDown, 5, 4, 0, 0, 0, 0, ""},
        KeyCase{"DownStopsAtTwo", rt::kKeyDown, 2, 2, 0, 0, 0, 0, ""},
        KeyCase{"ASetsAll", 'A', 5, 5, 2, 7, 0, 0, ""},
        KeyCase{"ATwiceLeavesAllOn", 'A', 5, 5, 7, 7, 0, 0, ""},
        KeyCase{"MOn", 'M', 5, 5, 0, 1, 0, 0, ""},
        KeyCase{"MOff", 'M', 5, 5, 7, 6, 0, 0, ""},
        KeyCase{"TOn", 'T', 5, 5, 1, 3, 0, 0, ""},
        KeyCase{"DOn", 'D', 5, 5, 0, 4, 0, 0, ""},
        KeyCase{"DOff", 'D', 5, 5, 4, 0, 0, 0, ""},
        KeyCase{"SStatusAtStart", 'S', 5, 5, 0, 0, 0, 0, "top:5  minus:OFF  times:OFF  divide:OFF"},
        KeyCase{"SStatusAllOn", 'S', 12, 12, 7, 7, 0, 0, "top:12  minus:ON  times:ON  divide:ON"},
        KeyCase{"F1ShowsTheKeyList", rt::kKeyF1, 5, 5, 0, 0, 0, 1, ""},
        KeyCase{"HHidesTheKeyList", 'H', 5, 5, 0, 0, 1, 0, ""},
        KeyCase{"XAbout", 'X', 5, 5, 0, 0, 0, 0, "about"},
        KeyCase{"F12GraphicsInfo", rt::kKeyF12, 5, 5, 0, 0, 0, 0,
                "width:800 height:600 depth:0 freq:60"},
        KeyCase{"OtherKeyOnlyClears", 'Q', 5, 5, 3, 3, 1, 1, ""},
        KeyCase{"EnterOnlyClears", rt::kKeyEnter, 5, 5, 0, 0, 0, 0, ""}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(SumsKeys, EscapeEnds) {
    rtt::Harness h;
    // Escape must end the run with code 0 without sums_key returning; ADD_FAILURE is reached only
    // if it comes back.
    EXPECT_EQ(h.run([] { sums_key(rt::kKeyEscape); ADD_FAILURE() << "still running"; }), 0);
}

TEST(SumsKeys, TheKeyListHasItsSevenLines) {
    // Runs outside a harness run and fills help_lines directly.
    set_sums_help_lines();
    ASSERT_EQ(help_lines.size(), 7u);
    EXPECT_EQ(help_lines.front(), "Up Arrow - increment top number");
    EXPECT_EQ(help_lines.back(), "S - Show Status");
}

// ---------------------------------------------------------------------------------------------
// Keypad presses, with the real keys

namespace {

// A fixture for tests on the loaded keypad: it copies the data, runs the start-up steps in order
// and then the test's body, all in one harness run that must return 0.
class SumsKeypad : public ::testing::Test {
protected:
    void run(const std::function<void()>& body) {
        copy_program_data(h);
        EXPECT_EQ(h.run([&] {
            reset_sums_state();
            init_imports();
            set_graphics_or_window();
            load_message_font();
            load_buttons(false);
            load_sums_font();
            sums_setup();
            body();
        }),
                  0);
    }

    rtt::Harness h;
};

// One row of the press table: the result, the answer and mark before, what is pressed, the answer
// and mark after, and how many magic, beep and click sounds play.
struct PressCase {
    const char* name;
    int result;
    const char* answer_before;
    int mark_before;
    const char* press;  // a key's name, or "" for an empty spot
    const char* answer_after;
    int mark_after;
    int magic, beep, click;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class SumsPresses : public SumsKeypad, public ::testing::WithParamInterface<PressCase> {};

}  // namespace

TEST_F(SumsKeypad, KeysStandWhereTheyBelong) {
    run([] {
        ASSERT_EQ(button_list.size(), 12u);
        // Keys 1 to 9 and then 0 stand in one row at y 427, their centres 75 pixels apart starting
        // at x 60; k % 10 turns the tenth key into 0.
        for (int k = 1; k <= 10; ++k) {
            const button_type& b = button_list[k - 1];
            EXPECT_EQ(b.name, std::to_string(k % 10));
            EXPECT_EQ(b.label, b.name);
            EXPECT_NEAR((b.x1 + b.x2) / 2.0, 60 + 75 * (k - 1), 1.0) << b.name;
            EXPECT_EQ(b.y1, 427);
            EXPECT_EQ(b.active, 1);
        }
        const button_type& back = button_list[10];
        const button_type& next = button_list[11];
        EXPECT_EQ(back.name, "backspace");
        EXPECT_EQ(back.label, "Backspace");
        EXPECT_EQ(back.x1, 230);
        EXPECT_EQ(back.y1, 512);
        EXPECT_EQ(next.name, "next");
        EXPECT_EQ(next.label, "Next");
        // Next stands 21 pixels right of Backspace on the same row and must end within the
        // 800-pixel screen.
        EXPECT_EQ(next.x1, back.x2 + 21);
        EXPECT_EQ(next.y1, 512);
        EXPECT_LE(next.x2, 800);
    });
}

TEST_P(SumsPresses, JudgeACompleteAnswer) {
    const PressCase& c = GetParam();
    run([&] {
        // num_a holds the result and num_b 0 in an addition, so the sum agrees with whatever
        // result the row asks for.
        num_a = c.result, num_b = 0, op = "+";
        result = c.result;
        result_len = int(std::to_string(c.result).size());
        answer = c.answer_before;
        mark = c.mark_before;
        message = "old";
        if (std::string(c.press).empty()) {
            // A spot above the keypad that is on no button: no click sound, but the press still
            // judges the answer again.
            rtt::set_mouse(400, 150);
        } else {
            const button_type* b = find_button(c.press);
            ASSERT_NE(b, nullptr);
            // The press lands 3 pixels inside the button's bottom-left corner rather than at its
            // middle.
            rtt::set_mouse(b->x1 + 3, b->y2 - 3);
        }
        sums_mouse_down(1);
        // Every left press clears the message.
        EXPECT_EQ(message, "");
        EXPECT_EQ(answer, c.answer_after);
        EXPECT_EQ(mark, c.mark_after);
        EXPECT_EQ(count_sounds("magic.wav"), c.magic);
        EXPECT_EQ(count_sounds("beep.wav"), c.beep);
        EXPECT_EQ(count_sounds("click.wav"), c.click);
    });
}

// An answer is judged once it has result_len digits. An equal answer gives mark 1 and magic, and a
// different one gives mark 2 and a beep. A shorter answer gives mark 0 and no sound, and a longer
// one takes the mark away. In the last row, 9999999999 less 2 × 4294967296 is 1410065407, the
// result, so an answer that would match only after wrapping to 32 bits is still judged wrong.
INSTANTIATE_TEST_SUITE_P(
    Table, SumsPresses,
    ::testing::Values(
        PressCase{"RightDigit", 7, "", 0, "7", "7", 1, 1, 0, 1},
        PressCase{"WrongDigit", 7, "", 0, "5", "5", 2, 0, 1, 1},
        PressCase{"LeadingZeroIsADigit", 7, "", 0, "0", "0", 2, 0, 1, 1},
        PressCase{"FirstOfTwoDigitsIsNotJudged", 12, "", 0, "1", "1", 0, 0, 0, 1},
        PressCase{"SecondDigitIsJudged", 12, "1", 0, "2", "12", 1, 1, 0, 1},
        PressCase{"ThirdDigitTakesTheMarkAway", 12, "12", 1, "3", "123", 0, 0, 0, 1},
        PressCase{"BackspaceToLengthJudgesAgain", 12, "123", 0, "backspace", "12", 1, 1, 0, 1},
        PressCase{"BackspaceOnEmpty", 7, "", 0, "backspace", "", 0, 0, 0, 1},
        PressCase{"EmptySpotJudgesAgain", 7, "7", 1, "", "7", 1, 1, 0, 0},
        PressCase{"EmptySpotWrongAgain", 7, "4", 2, "", "4", 2, 0, 1, 0},
        PressCase{"EmptySpotIncompleteClearsTheMark", 12, "1", 2, "", "1", 0, 0, 0, 0},
        PressCase{"ZeroResult", 0, "", 0, "0", "0", 1, 1, 0, 1},
        PressCase{"LongAnswerThatWrapsIsWrong", 1410065407, "999999999", 0, "9", "9999999999", 2, 0, 1, 1}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(SumsKeypad, NextSetsANewSumWithoutJudging) {
    run([] {
        // Scripted so that the new sum is 1 + 2, which differs from 3 + 4 in both places.
        rtt::script_random({1, 2, 1});
        num_a = 3, num_b = 4, op = "+", result = 7, result_len = 1, answer = "7", mark = 1;
        const button_type* next = find_button("next");
        rtt::set_mouse(next->x1 + 5, next->y1 + 5);
        sums_mouse_down(1);
        EXPECT_EQ(sum_text(), "1 + 2");
        EXPECT_EQ(answer, "");
        EXPECT_EQ(mark, 0);
        // The right answer "7" was standing, yet Next sets a new sum without judging it, so no
        // sound plays.
        EXPECT_EQ(count_sounds("magic.wav") + count_sounds("beep.wav"), 0);
    });
}

TEST_F(SumsKeypad, OtherButtonsOnlyClearTheMessage) {
    run([] {
        result = 7, result_len = 1, answer = "", mark = 2, message = "old";
        const button_type* seven = find_button("7");
        rtt::set_mouse(seven->x1 + 5, seven->y1 + 5);
        // Mouse buttons 2 and 3 over the 7 key only clear the message: no digit is added and
        // nothing plays, not even a click.
        for (int button : {2, 3}) {
            sums_mouse_down(button);
            EXPECT_EQ(message, "");
            EXPECT_EQ(answer, "");
            EXPECT_EQ(mark, 2);
        }
        EXPECT_TRUE(rtt::sounds_played().empty());
    });
}

// ---------------------------------------------------------------------------------------------
// The frame

TEST_F(SumsKeypad, FrameCentresTheTextsAndPlacesTheMarks) {
    run([] {
        // 12 / 3 = 4 is drawn with a right answer, a wrong answer that is too long, and an empty
        // answer that carries mark 2.
        num_a = 12, num_b = 3, op = "/", result = 4, result_len = 1;
        for (const auto& [ans, m] : std::vector<std::pair<std::string, int>>{{"4", 1}, {"44", 2}, {"", 2}}) {
            answer = ans;
            mark = m;
            draw_sums();
            rt::set_font(font144);
            // The answer is centred in font144, so answer_right is its centred left edge plus its
            // width; the marks are placed from it.
            const int answer_x = (800 - rt::text_width(ans)) / 2;
            EXPECT_EQ(answer_right, answer_x + rt::text_width(ans));
            // draw_sums leaves masked blending and the colour white as the current state.
            EXPECT_EQ(rt::get_blend(), rt::Blend::Masked);
            EXPECT_EQ(rt::get_color(), (rt::Color{255, 255, 255}));
            if (m == 1) {
                EXPECT_TRUE(picture_at(img_tick, answer_right + 40, 194));
            } else {
                EXPECT_TRUE(picture_at(img_cross, answer_right + 40, 244));
            }
            // The sum stands centred: its black pixels lie round the middle of the screen.
            int left = 800, right = -1;
            // Finds the leftmost and rightmost black pixels between the top of the sum band and
            // the tick's row.
            for (int y = 25; y < 194; ++y)
                for (int x = 0; x < 800; ++x)
                    if (rt::back_pixel(x, y) == kBlack) left = std::min(left, x), right = std::max(right, x);
            const int sum_w = rt::text_width("12 / 3");
            // The black pixels must lie within the width of "12 / 3" in the current font, centred
            // on the 800-pixel screen, and their middle must be within 25 pixels of 400.
            EXPECT_GE(left, (800 - sum_w) / 2);
            EXPECT_LE(right, (800 - sum_w) / 2 + sum_w);
            EXPECT_NEAR((left + right) / 2.0, 400, 25);
        }
    });
}

TEST_F(SumsKeypad, MessageHidesTheKeyList) {
    run([] {
        set_sums_help_lines();
        help_on = 1;
        message = "";
        draw_sums();
        // Without a message the key list stays on; drawing with a message turns help_on off.
        EXPECT_EQ(help_on, 1);
        message = sums::status_text();
        draw_sums();
        EXPECT_EQ(help_on, 0);
    });
}

// ---------------------------------------------------------------------------------------------
// Missing and broken files

namespace {

using suite_test::FileCase;

class SumsFiles : public suite_test::FileCaseTest {};

}  // namespace

TEST_P(SumsFiles, EndsThroughTheFatalNotice) {
    // Each row removes or overwrites one file after copy_program_data; sums_main must then stop at
    // the fatal notice, which names the path after "Can't find".
    suite_test::expect_fatal_notice(GetParam(), copy_program_data, sums_main);
}

// The broken tick holds GIF header bytes under the PNG's path and is expected to end with the same
// "Can't find" notice.
INSTANTIATE_TEST_SUITE_P(
    Table, SumsFiles,
    ::testing::Values(FileCase{.name = "Tick", .path = "images/sums/tick.png"},
                      FileCase{.name = "Cross", .path = "images/sums/cross.png"},
                      FileCase{.name = "BrokenTick", .path = "images/sums/tick.png", .bytes = "GIF89a"}),
    suite_test::file_case_name);
