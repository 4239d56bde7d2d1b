// The pairs game: the deal and the shuffles, turning cards, a whole game through the loop, the
// hidden best entry and the missing pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "framework.h"
#include "program_test.h"
#include "pairs.h"
#include "rt_test.h"

using namespace pairs;
namespace rtt = rt::test;

namespace {

using suite_test::click_button;
using suite_test::count_sounds;

// Everything the program reads at start-up, from the built default data set.
void copy_program_data(rtt::Harness& h) {
    // The list covers the font, pointer, button pictures and both sounds that pairs_main loads,
    // plus the whole images/pairs folder. PairsFiles passes this function to expect_fatal_notice
    // together with each case's picture path.
    suite_test::copy_data(h, {"fonts/Tahoma.ttf", "images/pointer.bmp", "images/button.png",
                              "images/button_right.png", "images/button50.png",
                              "images/button50_right.png", "images/button30.png",
                              "images/button30_right.png", "sounds/click.wav", "sounds/chimes.wav",
                              "images/pairs"});
}

// Colours are ARGB words with the alpha byte at FF. kFront and kBack are the solid fronts and
// backs that run builds, and kTableColour is the colour a removed place must show.
constexpr uint32_t kFront = 0xFFC8C8C8;
constexpr uint32_t kBack = 0xFF0000C8;
constexpr uint32_t kTableColour = 0xFF007F7F;
// The picture number goes into the red byte and the rest of the colour stays fixed, so each
// picture draws in its own colour. For example, n = 3 gives 0xFF306432, and n = 15 gives red F0,
// which still fits the byte.
uint32_t picture_colour(int n) { return 0xFF006432u | uint32_t(n * 16) << 16; }

// An opaque picture of one colour, grabbed from the back buffer.
rt::ImageRef solid_image(int w, int h, uint32_t argb) {
    // The shifts take the red, green and blue bytes; the alpha byte is dropped because the grab
    // gives an opaque picture.
    rt::set_color(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF);
    rt::draw_rect(0, 0, w, h);
    // Resetting to white keeps the picture's colour from staying set for whatever is drawn next.
    rt::set_color(255, 255, 255);
    rt::ImageRef img = rt::create_image(w, h, 1, 0);
    // The rectangle just drawn at the origin of the back buffer is copied into the new image.
    rt::grab_image(img, 0, 0);
    return img;
}

// A window and a known table of 100 by 100 places: places 2k - 1 and 2k hold card k.
class PairsTable : public ::testing::Test {
protected:
    // Only the two sounds that the click cases count are copied. The cards come from solid_image,
    // so no picture files are needed.
    void SetUp() override {
        h.copy_data("sounds/click.wav");
        h.copy_data("sounds/chimes.wav");
    }

    // body runs inside the harness after the game state and a fixed 12-place table have been
    // built, and the harness's exit code must be 0.
    void run(const std::function<void()>& body) {
        const int code = h.run([&] {
            // Clearing first keeps globals left by an earlier test from reaching this one.
            reset_pairs_state();
            init_imports();
            // A graphics surface has to exist before solid_image can draw and grab.
            set_graphics_or_window();
            img_front = solid_image(100, 100, kFront);
            img_back = solid_image(100, 100, kBack);
            // The card size is read from the front image, so it matches the 100 by 100 places.
            card_w = rt::image_width(img_front);
            card_h = rt::image_height(img_front);
            // Pictures are 74 pixels square and indexed from 1. On a 100-pixel card this leaves a
            // 13-pixel frame on each side, which picture_area relies on.
            for (int n = 1; n <= kCardPictures; ++n) card_imgs[n] = solid_image(74, 74, picture_colour(n));
            // (i + 1) / 2 pairs up the places: 1 and 2 get card 1, 3 and 4 get card 2, and 11 and
            // 12 get card 6. Every place starts visible and face down.
            for (int i = 1; i <= kPlaces; ++i) boxes[i] = box_type{(i + 1) / 2, 1, 0};
            first = second = found = clicks = 0;
            best = kNoBest;
            typed_number = 0;
            body();
        });
        EXPECT_EQ(code, 0);
    }

    rtt::Harness h;
};

// The table as text: '.' face down, 'U' face up, '-' gone.
std::string table_text() {
    std::string text;
    // Visibility is tested first, so a removed card shows '-' even if it is still flagged as
    // showing.
    for (int i = 1; i <= kPlaces; ++i) text += !boxes[i].visible ? '-' : boxes[i].showing ? 'U' : '.';
    return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Dealing and shuffling

TEST(PairsDeal, DealsSixPicturesTwiceFaceDownAndKeepsTheBest) {
    rtt::Harness h;
    h.run([] {
        // The counters below are set to nonzero values so the test can tell which ones new_game
        // clears (found, first, second, clicks) and which it keeps (best, typed_number).
        reset_cards(card_ids);
        found = 2;
        first = 1;
        second = 3;
        clicks = 9;
        best = 7;
        typed_number = 3;
        new_game();

        std::vector<int> dealt;
        for (int i = 1; i <= kPlaces; ++i) {
            EXPECT_EQ(boxes[i].visible, 1) << "place " << i;
            EXPECT_EQ(boxes[i].showing, 0) << "place " << i;
            dealt.push_back(boxes[i].card);
        }
        // Each of the first kPairs picture ids must be dealt exactly twice.
        for (int k = 1; k <= kPairs; ++k) {
            EXPECT_EQ(std::count(dealt.begin(), dealt.end(), card_ids[k]), 2) << "picture " << card_ids[k];
        }
        // Slot 0 is skipped. After sorting, the ids must run 1 to kCardPictures, so the shuffle
        // only reorders the pictures.
        std::vector<int> ids(card_ids.begin() + 1, card_ids.end());
        std::sort(ids.begin(), ids.end());
        for (int n = 1; n <= kCardPictures; ++n) EXPECT_EQ(ids[n - 1], n);

        EXPECT_EQ(found, 0);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 0);
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(best, 7);
        EXPECT_EQ(typed_number, 3);
    });
}

TEST(PairsDeal, ShuffleCardsMakesOneHundredSwapsOfDrawnPairs) {
    rtt::Harness h;
    h.run([] {
        // Each swap draws two numbers. The first swap exchanges 1 and 2, the second exchanges 15
        // and 14, and the 98 pairs of 5 swap 5 with itself, 100 swaps in all.
        std::vector<int> script = {1, 2, 15, 14};
        for (int i = 0; i < 98; ++i) script.insert(script.end(), {5, 5});
        // If the shuffle drew more or fewer than 200 numbers, the next draw would not be 77.
        script.push_back(77);  // the first draw after the shuffle
        rtt::script_random(script);
        reset_cards(card_ids);
        shuffle_cards(card_ids);
        const card_id_list expected = {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 14};
        EXPECT_EQ(card_ids, expected);
        EXPECT_EQ(rt::rnd(1, 100), 77);
    });
}

// The script gives 100 swaps: one swap of places 1 and 12, then 99 swaps of place 3 with itself.
// 55 marks the draw after them.
TEST(PairsDeal, ShuffleBoxesMovesWholeRecordsBetweenPlaces) {
    rtt::Harness h;
    h.run([] {
        std::vector<int> script = {1, 12};
        for (int i = 0; i < 99; ++i) script.insert(script.end(), {3, 3});
        script.push_back(55);
        rtt::script_random(script);
        for (int i = 1; i <= kPlaces; ++i) boxes[i] = box_type{i, 1, 0};
        // Place 12 gets flags unlike the others, so the test can see that card, visible and
        // showing travel together.
        boxes[12] = box_type{12, 0, 1};
        shuffle_boxes();
        EXPECT_EQ(boxes[1].card, 12);
        EXPECT_EQ(boxes[1].visible, 0);
        EXPECT_EQ(boxes[1].showing, 1);
        EXPECT_EQ(boxes[12].card, 1);
        EXPECT_EQ(boxes[12].visible, 1);
        EXPECT_EQ(boxes[12].showing, 0);
        for (int i = 2; i <= 11; ++i) EXPECT_EQ(boxes[i].card, i);
        EXPECT_EQ(rt::rnd(1, 100), 55);
    });
}

// ---------------------------------------------------------------------------------------------
// Turning cards

namespace {

struct Press {
    // A nonzero place makes dx and dy offsets from that place's top-left corner.
    int place;  // 0: (dx, dy) are screen coordinates
    int dx = 0;
    int dy = 0;
    // 1 is the left button and 2 the right. In the cases, right presses change nothing and are not
    // counted.
    int button = 1;
};

struct ClickCase {
    const char* name;
    std::vector<Press> presses;
    const char* table;  // after the presses, see table_text
    // These are the expected first, second, found and clicks after the presses; click_sounds and
    // chimes are expected sound counts.
    int first, second, found, clicks;
    int click_sounds, chimes;
};

void press(const Press& p) {
    // For example, place 6 with dx = 88 presses at place_x(6) + 88.
    const int x = p.place ? place_x(p.place) + p.dx : p.dx;
    const int y = p.place ? place_y(p.place) + p.dy : p.dy;
    rtt::set_mouse(x, y);
    pairs_mouse_down(p.button);
}

// gtest prints a parameter with this function, so failures show the case name rather than raw
// bytes.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class PairsClick : public PairsTable, public ::testing::WithParamInterface<ClickCase> {};

}  // namespace

// In the cases, a left press on the background, a dead band or a removed place still adds to
// clicks but plays no click. A dead band is offset 89 or more in a 100-pixel place, so offset 88
// is the last hit pixel. A third card turns the older face-up card down, and a newer card that
// matches the third removes both.
TEST_P(PairsClick, TurnsCardsAndCountsPresses) {
    const ClickCase& c = GetParam();
    run([&] {
        for (const Press& p : c.presses) press(p);
        EXPECT_EQ(table_text(), c.table);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(count_sounds("click.wav"), c.click_sounds);
        EXPECT_EQ(count_sounds("chimes.wav"), c.chimes);
    });
}

// Places 2k - 1 and 2k hold the same picture; a place is 100 by 100 pixels.
INSTANTIATE_TEST_SUITE_P(
    Table, PairsClick,
    ::testing::Values(
        ClickCase{"FirstCard", {{1}}, "U...........", 0, 1, 0, 1, 1, 0},
        ClickCase{"Mismatch", {{1}, {3}}, "U.U.........", 1, 3, 0, 2, 2, 0},
        ClickCase{"ThirdCardTurnsTheOlderDown", {{1}, {3}, {5}}, "..U.U.......", 3, 5, 0, 3, 3, 0},
        ClickCase{"Match", {{1}, {2}}, "--..........", 0, 0, 1, 2, 2, 1},
        ClickCase{"NewerCardMatchesTheThird", {{1}, {3}, {4}}, "..--........", 0, 0, 1, 3, 3, 1},
        ClickCase{"FaceUpCard", {{1}, {1}}, "U...........", 0, 1, 0, 2, 2, 0},
        ClickCase{"VeiledOlderCard", {{1}, {3}, {1}}, "U.U.........", 1, 3, 0, 3, 3, 0},
        ClickCase{"LastPixelOfTheHitArea", {{6, 88, 88}}, ".....U......", 0, 6, 0, 1, 1, 0},
        ClickCase{"RightDeadBand", {{6, 89, 0}}, "............", 0, 0, 0, 1, 0, 0},
        ClickCase{"BottomDeadBand", {{6, 0, 89}}, "............", 0, 0, 0, 1, 0, 0},
        ClickCase{"Background", {{0, 5, 5}, {0, 700, 500}}, "............", 0, 0, 0, 2, 0, 0},
        ClickCase{"RemovedPlace", {{1}, {2}, {1}}, "--..........", 0, 0, 1, 3, 2, 1},
        ClickCase{"RightPresses", {{1, 0, 0, 2}, {3, 0, 0, 2}}, "............", 0, 0, 0, 0, 0, 0},
        ClickCase{"RightPressBetweenLeftOnes", {{1}, {2, 0, 0, 2}, {2}}, "--..........", 0, 0, 1, 2, 2, 1}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// What place i shows: its back, its face with the picture, or the bare table.
uint32_t back_or_frame(int i) { return rt::back_pixel(place_x(i) + 1, place_y(i) + 1); }
// Offset 13 lands on the 74-pixel picture. back_or_frame at offset 1 lands on the frame, the back
// or the bare table.
uint32_t picture_area(int i) { return rt::back_pixel(place_x(i) + 13, place_y(i) + 13); }

TEST_F(PairsTable, DrawsBacksFacesTheVeilAndEmptyPlaces) {
    run([] {
        press({1});
        press({2});  // a pair: places 1 and 2 leave the table
        press({3});
        press({5});  // a mismatch: 3 veiled, 5 face up
        draw_pairs();
        EXPECT_EQ(back_or_frame(1), kTableColour);
        EXPECT_EQ(back_or_frame(2), kTableColour);
        EXPECT_EQ(back_or_frame(5), kFront);
        EXPECT_EQ(picture_area(5), picture_colour(3));
        // Offset 12 is the last pixel of the front's frame, one pixel before the picture starts.
        EXPECT_EQ(rt::back_pixel(place_x(5) + 12, place_y(5) + 12), kFront);
        // Place 4 was never turned, and place 12 was never touched, so both show the back.
        EXPECT_EQ(back_or_frame(4), kBack);
        EXPECT_EQ(back_or_frame(12), kBack);
        // The veil: the back at alpha 0.4 over the whole of the older card.
        EXPECT_NEAR(int(back_or_frame(3) >> 16 & 0xFF), int(0.6 * (kFront >> 16 & 0xFF)), 2);
        // Place 3 holds card 2. Its blue byte should be 0.6 × 0x32 + 0.4 × 0xC8 = 30 + 80 = 110,
        // and its green byte 0.6 × 0x64 = 60 because the back has no green. The tolerance of 2
        // allows for rounding.
        const uint32_t veiled = picture_area(3);
        const uint32_t picture = picture_colour(2);
        EXPECT_NE(veiled, picture);
        EXPECT_NEAR(int(veiled & 0xFF), int(0.6 * (picture & 0xFF) + 0.4 * (kBack & 0xFF)), 2);
        EXPECT_NEAR(int(veiled >> 8 & 0xFF), int(0.6 * (picture >> 8 & 0xFF)), 2);
        // Drawing must put the alpha and blend mode back after the veil, or later drawing would
        // also come out faded.
        EXPECT_EQ(rt::get_alpha(), 1.0);
        EXPECT_EQ(rt::get_blend(), rt::Blend::Masked);
    });
}

TEST_F(PairsTable, MatchShowsBothCardsThenPausesBeforeTheyLeave) {
    run([&] {
        press({1});
        int frames = 0;
        // The harness runs this hook during the pause after a match. At that moment both cards are
        // up without a veil, and the chimes have not played yet.
        h.on_frame = [&](int) {
            ++frames;
            EXPECT_EQ(table_text(), "UU..........");
            EXPECT_EQ(picture_area(1), picture_colour(1));  // no veil
            EXPECT_EQ(picture_area(2), picture_colour(1));
            EXPECT_EQ(count_sounds("chimes.wav"), 0);
        };
        // rtt::now is the harness clock, so the 2000 ms pause is measured without real waiting.
        const int before = rtt::now();
        press({2});
        // Exactly one frame is drawn during the pause, and when press returns, the pair is already
        // gone.
        EXPECT_EQ(frames, 1);
        EXPECT_GE(rtt::now() - before, 2000);
        EXPECT_EQ(table_text(), "--..........");
    });
}

// ---------------------------------------------------------------------------------------------
// The best entry

namespace {

struct EntryCase {
    const char* name;
    std::vector<int> keys;
    int best, typed_number;
    const char* message;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class PairsEntry : public PairsTable, public ::testing::WithParamInterface<EntryCase> {};

}  // namespace

// Key 13 is Enter. Digits build typed_number, and Enter moves it into best, shows "Number: n" and
// sets typed_number back to 0. For example, '2', '5', 13 gives best 25.
TEST_P(PairsEntry, DigitsAndEnterSetTheBest) {
    const EntryCase& c = GetParam();
    run([&] {
        for (int key : c.keys) pairs_key(key);
        EXPECT_EQ(best, c.best);
        EXPECT_EQ(typed_number, c.typed_number);
        EXPECT_EQ(message, c.message);
    });
}

// In the cases, letters and keypad digits clear the typed number, while 'X' and F12 keep it.
// Digits after the eighth are ignored, so 98765432 stays. 'A' only clears the message, and leading
// zeros give 4.
INSTANTIATE_TEST_SUITE_P(
    Table, PairsEntry,
    ::testing::Values(
        EntryCase{"TwoDigits", {'2', '5', 13}, 25, 0, "Number: 25"},
        EntryCase{"EnterAlone", {13}, 0, 0, "Number: 0"},
        EntryCase{"DigitsWithoutEnter", {'2', '5'}, kNoBest, 25, ""},
        EntryCase{"OtherKeyClears", {'2', 'H', '5', 13}, 5, 0, "Number: 5"},
        EntryCase{"KeypadDigitClears", {'2', rt::kKeyNum0 + 5, 13}, 0, 0, "Number: 0"},
        EntryCase{"AboutKeyKeepsTheNumber", {'2', 'X', '5', 13}, 25, 0, "Number: 25"},
        EntryCase{"GraphicsKeyKeepsTheNumber", {'2', rt::kKeyF12, '5', 13}, 25, 0, "Number: 25"},
        EntryCase{"AKeyClearsTheMessage", {'7', 13, 'A'}, 7, 0, ""},
        EntryCase{"LeadingZeros", {'0', '0', '4', 13}, 4, 0, "Number: 4"},
        EntryCase{"LongNumberStopsAtEightDigits",
                  {'9', '8', '7', '6', '5', '4', '3', '2', '1', '9', '9', '9', 13}, 98765432, 0,
                  "Number: 98765432"}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST_F(PairsTable, ScoreOnScreenLowersTheBestOnlyWhenTheGameDidBetter) {
    // load_message_font reads this font, and the fixture does not copy it.
    h.copy_data("fonts/Tahoma.ttf");
    run([] {
        load_message_font();
        best = 25;
        clicks = 30;
        // 30 clicks does worse than a best of 25, so best stays 25. The next call, with 12 clicks,
        // lowers it to 12.
        show_score();
        EXPECT_EQ(best, 25);
        clicks = 12;
        show_score();
        EXPECT_EQ(best, 12);
    });
}

// ---------------------------------------------------------------------------------------------
// The whole program

TEST(PairsProgram, PerfectGameCountsTwelveAndNewGameKeepsTheBest) {
    rtt::Harness h;
    copy_program_data(h);
    // The stage changes from Playing to Over when the last pair goes, then to NewGame after the
    // new-game button has reset the table.
    enum { Playing, Over, NewGame } stage = Playing;
    h.on_frame = [&](int) {
        // Waiting until the queue is empty lets each input be handled before the next one is
        // pushed.
        if (rtt::pending_events() > 0) return;
        switch (stage) {
            case Playing: {
                if (found == kPairs) {
                    stage = Over;
                    // A perfect game presses each of the 12 places once. best starts empty in
                    // pairs_main, so it takes 12.
                    EXPECT_EQ(clicks, 12);
                    EXPECT_EQ(best, 12);
                    EXPECT_EQ(button_active("new"), 1);
                    EXPECT_EQ(button_active("exit"), 1);
                    click_button("new");
                    return;
                }
                // Both buttons stay inactive while the game is in play.
                EXPECT_EQ(button_active("new"), 0);
                EXPECT_EQ(button_active("exit"), 0);
                if (first != 0) return;  // the pause after a match
                // With nothing face up (second is 0), the first face-down card is chosen.
                // Otherwise the partner of the card at second is chosen, so every pair is found
                // without a miss.
                int target = 0;
                for (int i = 1; i <= kPlaces && !target; ++i) {
                    if (!boxes[i].visible || boxes[i].showing) continue;
                    if (second == 0 || boxes[i].card == boxes[second].card) target = i;
                }
                ASSERT_NE(target, 0);
                // The offset of 20 is well inside the 89-pixel hit area of the place.
                rtt::push_click(place_x(target) + 20, place_y(target) + 20);
                break;
            }
            case Over:
                if (found == kPairs) return;  // the pressed look of the button
                stage = NewGame;
                // A new game clears found and clicks, keeps best, deals a full face-down table and
                // turns the buttons off again.
                EXPECT_EQ(found, 0);
                EXPECT_EQ(clicks, 0);
                EXPECT_EQ(best, 12);
                EXPECT_EQ(button_active("new"), 0);
                EXPECT_EQ(button_active("exit"), 0);
                EXPECT_EQ(table_text(), "............");
                // Escape ends pairs_main, and the exit code is checked after run returns.
                rtt::push_key(rt::kKeyEscape);
                break;
            case NewGame: break;
        }
    };
    // The hook drives the whole game, and pairs_main must return 0 at the end.
    EXPECT_EQ(h.run(pairs_main), 0);
    EXPECT_EQ(stage, NewGame);
    EXPECT_EQ(rtt::window_title(), "Pairs");
    EXPECT_EQ(version, "2.00000000");
    // The chimes play once for each pair found.
    EXPECT_EQ(count_sounds("chimes.wav"), kPairs);
}

TEST(PairsProgram, ExitButtonEndsTheProgramAfterTheLastPair) {
    rtt::Harness h;
    copy_program_data(h);
    h.on_frame = [&](int) {
        // Waiting while first is set skips the pause after a match, as in the perfect-game test.
        if (rtt::pending_events() > 0 || first != 0) return;
        if (found == kPairs) {
            click_button("exit");
            return;
        }
        // Turn each card's partner at once: a perfect game.
        int target = 0;
        for (int i = 1; i <= kPlaces && !target; ++i) {
            if (boxes[i].visible && !boxes[i].showing &&
                (second == 0 || boxes[i].card == boxes[second].card)) {
                target = i;
            }
        }
        // The press at the place's exact corner, offset 0, still counts as a hit.
        rtt::push_click(place_x(target), place_y(target));
    };
    EXPECT_EQ(h.run(pairs_main), 0);
    EXPECT_EQ(found, kPairs);
}

TEST(PairsProgram, WindowCloseEndsTheProgram) {
    rtt::Harness h;
    copy_program_data(h);
    // Closing the window at the first frame must end pairs_main with code 0.
    h.on_frame = [](int frame) {
        if (frame == 1) rtt::push_close();
    };
    EXPECT_EQ(h.run(pairs_main), 0);
}

// ---------------------------------------------------------------------------------------------
// Missing and broken pictures

namespace {

using suite_test::FileCase;

// The bytes begin with the standard PNG signature and then break off, so the file looks like a PNG
// but cannot be decoded.
const std::string kBrokenPng = "\x89PNG\r\n\x1a\n truncated";

class PairsFiles : public suite_test::FileCaseTest {};

}  // namespace

TEST_P(PairsFiles, EndsThroughTheFatalNotice) {
    suite_test::expect_fatal_notice(GetParam(), copy_program_data, pairs_main);
}

// Each case names one picture under images/pairs: front, back, a card picture, or the last
// picture, 15. BrokenCardPicture instead gets kBrokenPng as its contents.
INSTANTIATE_TEST_SUITE_P(
    Table, PairsFiles,
    ::testing::Values(FileCase{.name = "Front", .path = "images/pairs/front1.png", .frames = 1},
                      FileCase{.name = "Back", .path = "images/pairs/back1.png", .frames = 1},
                      FileCase{.name = "CardPicture", .path = "images/pairs/7.png", .frames = 1},
                      FileCase{.name = "LastCardPicture", .path = "images/pairs/15.png", .frames = 1},
                      FileCase{.name = "BrokenCardPicture", .path = "images/pairs/3.png", .bytes = kBrokenPng,
                               .frames = 1}),
    suite_test::file_case_name);
