// The letters jigsaw played through its loop: a whole session click by click, the program's keys
// and clicks as tables, the choice of the target and the notices for missing files.
#include "letters_fixture.h"

namespace {

using namespace letters_test;

// ---------------------------------------------------------------------------------------------
// A whole session

TEST_F(Letters, WholeSessionFromTheChooserThroughTwelvePiecesToAnotherGo) {
    // alpha's pieces are BMPs and beta's are PNGs. Having two pictures makes the program open with
    // the chooser's grid.
    write_picture(h, "alpha");
    write_picture(h, "beta", ".png");
    int grids = 0, wrong_for = 0, rights = 0, wrongs = 0;
    int last_target = 0;
    bool template_seen = false, tinted = false, finished_checked = false, another_go = false;
    std::string wrong_after_click;
    // The frame hook plays the game. Each frame it queues at most one input, chosen from the
    // game's state. The order of the checks below matters: chooser, then beta, then the finished
    // board, then mid-round play.
    h.on_frame = [&](int) {
        // This check comes before the pending-events return, so the praise's tint is seen even on
        // frames where input is still queued.
        if (rt::back_pixel(700, 50) == 0xFF000096u) tinted = true;  // the praise's dark blue
        // The hook waits until the loop has taken the last queued input, so each click is seen to
        // take effect before the next.
        if (rt::test::pending_events() != 0) return;
        // An empty picture_name means a grid is showing. The first click, at (10, 10), picks
        // alpha. The second, at (280, 10), picks beta on the grid that "another go" opens.
        if (picture_name.empty()) {  // a chooser's grid: alpha first, then beta
            rt::test::push_click(grids == 0 ? 10 : 280, 10);
            ++grids;
            return;
        }
        if (picture_name == "beta") {
            // Escape is pushed only once beta has a target, which shows its round has started.
            if (target != 0) rt::test::push_key(rt::kKeyEscape);
            return;
        }
        // This is alpha's finished board with the "another go" button active. another_go makes
        // sure the button is clicked only once.
        if (placed == 12 && button_active("new") == 1 && !another_go) {
            // The finished picture: no template, every piece at home.
            for (int k = 1; k <= 12; ++k)
                EXPECT_EQ(rt::back_pixel(10 + home_dx(k), 10 + home_dy(k)), piece_colour(k)) << k;
            // (74, 138) is on the template's line, so grey here shows the template is no longer
            // drawn.
            EXPECT_EQ(rt::back_pixel(10 + 64, 10 + 128), kBoardGrey);
            finished_checked = true;
            another_go = true;
            // (400, 480) lies on the "another go" button, which is centred at x 400 with its top
            // at y 450.
            rt::test::push_click(400, 480);
            return;
        }
        // A zero target means a piece is flying or the finale is running, so no click is queued.
        if (target == 0 || placed >= 12) return;  // flying or in the finale
        if (!template_seen) template_seen = rt::back_pixel(10 + 64, 10 + 128) == 0xFFFFFFFFu;
        if (target != last_target) {
            EXPECT_TRUE(wrong_letters.empty());  // a new target starts with no red letters
            last_target = target;
        }
        // One wrong click is made per target. From 11 placed, the only piece not done is the
        // target, so the search below would land on the target itself.
        if (wrong_for != target && placed < 11) {
            wrong_for = target;
            // The search starts at the piece after the target, wrapping 12 to 1, and skips placed
            // pieces. For example, target 12 tries piece 1 first.
            int k = target % 12 + 1;
            while (pieces[k].done == 1) k = k % 12 + 1;
            rt::test::push_click(pieces[k].lx, pieces[k].ly);
            // The clicked piece's letter is what wrong_letters should hold once the click is
            // handled.
            wrong_after_click = piece_letter(k);
            ++wrongs;
            return;
        }
        // On the next frame for the same target, wrong_letters must equal that one letter, because
        // each target starts with none.
        if (wrong_for == target && !wrong_after_click.empty()) {
            EXPECT_EQ(wrong_letters, wrong_after_click);
            wrong_after_click.clear();
        }
        ++rights;
        // After its single wrong click, each target gets the right one.
        rt::test::push_click(pieces[target].lx, pieces[target].ly);
    };
    const int code = h.run(quillo_main);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(grids, 2);
    EXPECT_EQ(rights, 12);
    // Eleven wrongs, because the last piece gets no wrong click.
    EXPECT_EQ(wrongs, 11);
    EXPECT_TRUE(template_seen);
    EXPECT_TRUE(tinted);
    EXPECT_TRUE(finished_checked);
    EXPECT_EQ(picture_name, "beta");
    EXPECT_EQ(picture_path, "images/tavi_AL/beta");
    // Loading beta reset the round: nothing is placed, the button is inactive, and it is the only
    // button.
    EXPECT_EQ(placed, 0);
    EXPECT_EQ(button_active("new"), 0);
    EXPECT_EQ(button_list.size(), 1u);
    EXPECT_EQ(rt::test::window_title(), "Tavi AL");
}

// ---------------------------------------------------------------------------------------------
// Keys

struct key_case {
    // before runs after start-up and before the key; check runs after letters_key.
    const char* what;
    int key;
    std::function<void()> before;
    std::function<void()> check;
};

// Each case gets a fresh folder with the single picture "one". Start-up draws 3 from the scripted
// random numbers, so every case begins with target 3.
TEST(LettersKeys, EachKeyDoesItsOwnThing) {
    const key_case cases[] = {
        {"F1 shows the key list", rt::kKeyF1, [] { help_on = 0; }, [] { EXPECT_EQ(help_on, 1); }},
        {"H shows it and never hides it", 'H', [] { help_on = 1; }, [] { EXPECT_EQ(help_on, 1); }},
        {"any other key hides it", 'Q', [] { help_on = 1; },
         [] {
             EXPECT_EQ(help_on, 0);
             // A key with no action of its own still hides the help and leaves the target alone.
             EXPECT_EQ(target, 3);
         }},
        {"A turns the letters off", 'A', [] {}, [] { EXPECT_EQ(letters_on, 0); }},
        {"A turns them on again", 'A', [] { letters_on = 0; }, [] { EXPECT_EQ(letters_on, 1); }},
        {"Enter takes another target", rt::kKeyEnter, [] { rt::test::script_random({3, 3, 7}); },
         [] { EXPECT_EQ(target, 7); }},
        {"Enter after the round does nothing", rt::kKeyEnter,
         [] {
             for (int k = 1; k <= 12; ++k) pieces[k].done = 1;
             placed = 12;
             // This is the state after a round: all pieces placed and no target. Enter must not
             // pick one.
             target = 0;
         },
         [] { EXPECT_EQ(target, 0); }},
        {"R starts a new round", 'R',
         [] {
             pieces[2].done = 1;
             placed = 1;
             wrong_letters = "CC";
             // The new round takes its target from this scripted 9.
             rt::test::script_random({9});
         },
         [] {
             EXPECT_EQ(placed, 0);
             EXPECT_EQ(pieces[2].done, 0);
             EXPECT_EQ(wrong_letters, "");
             EXPECT_EQ(target, 9);
         }},
        {"L mirrors the layout and starts a new round", 'L',
         [] {
             pieces[5].done = 1;
             placed = 1;
         },
         [] {
             EXPECT_EQ(left_handed, 1);
             // The mirrored layout moves the board from x 10 to 278, the target spot from 640 to
             // 154, and the tray from x 771 to 20, while the tray's rows stay the same.
             EXPECT_EQ(board_x, 278);
             EXPECT_EQ(target_x, 154);
             EXPECT_EQ(pieces[1].lx, 20);
             EXPECT_EQ(pieces[12].ly, 25 + 49 * 11);
             EXPECT_EQ(pieces[1].x, 278 + 64);
             EXPECT_EQ(pieces[5].done, 0);
             EXPECT_EQ(placed, 0);
         }},
        {"X shows the about text", 'X', [] {},
         [] { EXPECT_EQ(message, "Tavi AL 1.5 from www.example.org"); }},
        {"F12 shows the graphics mode", rt::kKeyF12, [] {},
         [] { EXPECT_EQ(message.rfind("width:800 height:600", 0), 0u) << message; }},
        {"N with a single picture reloads nothing", 'N',
         [] {
             pieces[4].done = 1;
             placed = 1;
         },
         [] {
             // With only one picture, N leaves the round as it was, placed piece included.
             EXPECT_EQ(picture_name, "one");
             EXPECT_EQ(placed, 1);
             EXPECT_EQ(pieces[4].done, 1);
         }},
    };
    for (const key_case& c : cases) {
        rt::test::Harness h;
        copy_framework_data(h);
        write_picture(h, "one");
        h.run([&] {
            rt::test::script_random({3});
            letters_start_up();
            ASSERT_EQ(target, 3);
            c.before();
            // The message is set so the test can see a key clear it. X and F12 write their own
            // text instead, so they are left out of the empty-message check.
            message = "old";
            letters_key(c.key);
            if (c.key != 'X' && c.key != rt::kKeyF12) {
                EXPECT_EQ(message, "") << c.what;
            }
            // The trace labels failures inside check, which has no case name of its own.
            SCOPED_TRACE(c.what);
            c.check();
        });
    }
}

TEST_F(Letters, EscapeEndsTheProgramAtOnce) {
    write_picture(h, "one");
    h.on_frame = [](int) {
        if (picture_name == "one" && rt::test::pending_events() == 0) rt::test::push_key(rt::kKeyEscape);
    };
    EXPECT_EQ(h.run(quillo_main), 0);
}

// A click and a close are queued in the same frame. The click is still handled, since it is
// recorded in wrong_letters. The program then ends before showing another frame, so the frame
// count stays at the frame where they were queued.
TEST_F(Letters, ACloseRequestPendingAfterAnEventEndsTheProgramBeforeTheNextFrame) {
    write_picture(h, "one");
    int pushed_at = 0;
    std::string wrong;
    h.on_frame = [&](int frame) {
        if (picture_name != "one" || target == 0 || pushed_at != 0) return;
        // target % 12 + 1 is always a different piece from the target, so the click is wrong.
        const int k = target % 12 + 1;
        wrong = piece_letter(k);
        rt::test::push_click(pieces[k].lx, pieces[k].ly);
        rt::test::push_close();
        pushed_at = frame;
    };
    EXPECT_EQ(h.run(quillo_main), 0);
    EXPECT_EQ(wrong_letters, wrong);  // the click was handled
    EXPECT_EQ(rt::test::frames_shown(), pushed_at);
}

// Each L press mirrors the layout again and starts a new round. Five presses leave the left-handed
// layout with one "new" button, centred at x 400 with its top at 450.
TEST_F(Letters, LPressedOftenLeavesOneAnotherGoButton) {
    start([] {
        for (int i = 0; i < 5; ++i) letters_key('L');
        EXPECT_EQ(left_handed, 1);
        EXPECT_EQ(button_list.size(), 1u);
        EXPECT_EQ(button_list[0].name, "new");
        EXPECT_EQ(button_list[0].x1, 400 - (button_list[0].x2 - button_list[0].x1) / 2);
        EXPECT_EQ(button_list[0].y1, 450);
    });
}

// F in mid-round runs the praise flash but keeps the target and the placed count.
TEST_F(Letters, FInMidRoundFlashesPraiseAndTheRoundGoesOn) {
    start([this] {
        pieces[1].done = 1;
        placed = 1;
        const int before = target;
        const int frames = rt::test::frames_shown();
        const int clock = rt::test::now();
        letters_key('F');
        EXPECT_EQ(target, before);
        EXPECT_EQ(placed, 1);
        // Here 2 + 12 * 8 = 98 frames. The clock bound is 5000 + 9 * 51 * 9 = 9131 ms.
        EXPECT_GT(rt::test::frames_shown() - frames, 2 + 12 * 8);  // the shortest phrase has 10 letters
        EXPECT_GE(rt::test::now() - clock, 5000 + 9 * 51 * 9);
        // The darkened board: the clear colour (128, 255, 255) tinted by (0, 0, 150).
        EXPECT_EQ(rt::back_pixel(700, 50), 0xFF000096u);
    });
}

// ---------------------------------------------------------------------------------------------
// Clicks

struct click_case {
    const char* what;
    int dx, dy;       // from the target's tray letter
    bool on_ghost;    // at the target's ghost, moved by (dx, dy), instead
    bool places;
};

// A tray letter answers within 18 pixels across and 21 pixels up or down, edges included, so 19
// misses. A ghost answers only on a coloured pixel. Its handle is at 64, so an offset of 53 is
// image x 117, still coloured (10 to 117), while 60 is image x 124, in the black margin.
TEST(LettersClicks, TrayBoxesAreInclusiveAndGhostsArePixelExact) {
    const click_case cases[] = {
        {"the letter's centre", 0, 0, false, true},
        {"18 to the right", 18, 0, false, true},
        {"18 to the left", -18, 0, false, true},
        {"19 to the right", 19, 0, false, false},
        {"21 down", 0, 21, false, true},
        {"21 up", 0, -21, false, true},
        {"the ghost's middle", 0, 0, true, true},
        {"the ghost's coloured edge", 53, 53, true, true},
        {"the ghost's black margin", 60, 60, true, false},
    };
    for (const click_case& c : cases) {
        rt::test::Harness h;
        copy_framework_data(h);
        write_flash_frames(h);
        write_picture(h, "one");
        h.frame_limit = 100000;
        h.run([&] {
            rt::test::script_random({6});
            letters_start_up();
            ASSERT_EQ(target, 6);
            // A ghost sits at the piece's home (x, y); its tray letter is at (lx, ly).
            const int x = c.on_ghost ? pieces[6].x + c.dx : pieces[6].lx + c.dx;
            const int y = c.on_ghost ? pieces[6].y + c.dy : pieces[6].ly + c.dy;
            click_at(x, y);
            EXPECT_EQ(pieces[6].done == 1, c.places) << c.what;
            EXPECT_EQ(placed, c.places ? 1 : 0) << c.what;
            if (!c.places) {
                EXPECT_EQ(target, 6) << c.what;
            } else {
                EXPECT_NE(target, 6) << c.what;
                EXPECT_EQ(pieces[6].x, 10 + home_dx(6)) << c.what;  // flown home
            }
        });
    }
}

// Every wrong click appends its piece's letter, repeats included: piece 2 twice and piece 11 give
// "BBK". The right letter empties the string and places the piece.
TEST_F(Letters, WrongLettersAreAppendedEachTimeAndClearedByTheRightOne) {
    start([] {
        rt::test::script_random({6});
        new_round();
        click_letter(2);
        click_letter(2);
        click_letter(11);
        EXPECT_EQ(wrong_letters, "BBK");
        EXPECT_EQ(placed, 0);
        click_letter(6);
        EXPECT_EQ(wrong_letters, "");
        EXPECT_EQ(placed, 1);
    });
}

TEST_F(Letters, ClickNearSeveralPiecesIsAnsweredByTheLowestNumber) {
    start([] {
        rt::test::script_random({9});
        new_round();
        // Pieces 2 and 9 moved so that piece 9's ghost lies over piece 2's tray letter.
        pieces[9].x = pieces[2].lx;
        pieces[9].y = pieces[2].ly;
        click_letter(2);
        EXPECT_EQ(wrong_letters, "B");
        EXPECT_EQ(pieces[9].done, 0);
    });
}

TEST_F(Letters, WithLettersOffTheTrayStillAnswers) {
    start([] {
        letters_key('A');
        const int t = target;
        click_letter(t);
        EXPECT_EQ(pieces[t].done, 1);
    });
}

TEST_F(Letters, RightPressAndPressesAfterTheRoundDoNothing) {
    start([] {
        const int t = target;
        rt::test::set_mouse(pieces[t].lx, pieces[t].ly);
        message = "x";
        help_on = 1;
        // A right press places nothing, but it still clears the message and hides the help.
        letters_mouse_down(2);
        EXPECT_EQ(pieces[t].done, 0);
        EXPECT_EQ(message, "");
        EXPECT_EQ(help_on, 0);
        for (int k = 1; k <= 12; ++k) pieces[k].done = 1;
        placed = 12;
        target = 0;
        // Once the round is over, a click on a placed ghost or on a tray letter changes nothing.
        click_at(10 + home_dx(3), 10 + home_dy(3));
        click_letter(3);
        EXPECT_EQ(wrong_letters, "");
        EXPECT_EQ(placed, 12);
    });
}

TEST_F(Letters, AnotherGoWithTheOnlyPictureKeepsTheFinishedBoardUntilR) {
    start([] {
        for (int k = 1; k <= 12; ++k) pieces[k].done = 1;
        placed = 11;
        pieces[8].done = 0;
        target = 8;
        // Placing the last piece runs the flight and the finale, then turns on the "another go"
        // button.
        click_letter(8);  // the last piece: the flight, the finale, then "another go"
        ASSERT_EQ(placed, 12);
        ASSERT_EQ(button_active("new"), 1);
        const int frames = rt::test::frames_shown();
        // With "one" the only picture, the button shows its pressed look and the waiting frames,
        // then keeps the finished board with no target until R starts a round.
        click_at(400, 480);
        EXPECT_GE(rt::test::frames_shown() - frames, 3);  // pressed look, then "please wait" twice
        EXPECT_EQ(placed, 12);
        EXPECT_EQ(target, 0);
        EXPECT_EQ(button_active("new"), 1);
        letters_key('R');
        EXPECT_EQ(placed, 0);
        EXPECT_NE(target, 0);
        EXPECT_EQ(button_active("new"), 0);
    });
}

// ---------------------------------------------------------------------------------------------
// The target

TEST_F(Letters, NextTargetNeverRepeatsWhileTwoAreLeftAndKeepsTheLastOne) {
    start([] {
        for (int k = 1; k <= 12; ++k) pieces[k].done = k <= 10 ? 1 : 0;
        placed = 10;
        target = 11;
        // The draws 11 (the current target) and 3 (already placed) are passed over, then 11 again,
        // and 12 is taken.
        rt::test::script_random({11, 3, 11, 12});
        next_target();
        EXPECT_EQ(target, 12);
        pieces[11].done = 1;
        placed = 11;
        rt::test::script_random({12});
        next_target();
        // With one piece left, it stays the target even though it was the target before.
        EXPECT_EQ(target, 12);  // the one left stays the target
        pieces[12].done = 1;
        placed = 12;
        next_target();
        // With all twelve placed, there is no target.
        EXPECT_EQ(target, 0);
    });
}

// ---------------------------------------------------------------------------------------------
// Missing files

using suite_test::FileCase;

void write_one(rt::test::Harness& h) { write_picture(h, "one"); }

class LettersFiles : public suite_test::FileCaseTest {};

// Every case runs quillo_main with the framework's data and the flash frames in place, and expects
// it to end through the fatal notice the case describes.
TEST_P(LettersFiles, EndsThroughTheFatalNotice) {
    suite_test::expect_fatal_notice(
        GetParam(),
        [](rt::test::Harness& h) {
            copy_framework_data(h);
            write_flash_frames(h);
        },
        quillo_main);
}

// The praise flash's files are needed only at the finale (F).
INSTANTIATE_TEST_SUITE_P(
    Table, LettersFiles,
    ::testing::Values(
        FileCase{.name = "NoPictureFolder", .notice = "Unable to find a jigsaw"},
        FileCase{.name = "NoThumbnail", .path = "images/tavi_AL/one/tn.png", .notice = "Unable to find a jigsaw",
                 .arrange = write_one},
        FileCase{.name = "NoPieceList", .path = "images/tavi_AL/one/pieces.txt",
                 .notice = "Unable to find a jigsaw", .arrange = write_one},
        FileCase{.name = "MissingPiece", .path = "images/tavi_AL/one/7.bmp", .arrange = write_one},
        FileCase{.name = "BrokenPiece", .path = "images/tavi_AL/one/12.bmp", .bytes = "BMbroken",
                 .arrange = write_one},
        FileCase{.name = "NoTemplate", .path = "images/tavi_AL/one/template.bmp", .arrange = write_one},
        FileCase{.name = "NoProbe", .path = "images/white.bmp", .arrange = write_one},
        FileCase{.name = "NoPraiseFont", .path = kPraiseFont, .arrange = write_one,
                 .lead = [](int) {
                     // Pressing F starts the praise flash, the only point where its font and
                     // frames are needed.
                     rt::test::push_key('F');
                     return false;
                 }},
        FileCase{.name = "NoFlashFrame", .path = "images/flash/1/4.png", .arrange = write_one,
                 .lead = [](int) {
                     rt::test::push_key('F');
                     return false;
                 }}),
    suite_test::file_case_name);

}  // namespace
