// Carrying and joining in the picture jigsaw: pick-up and drop by clicks, the pixel-exact test,
// the draw order, the join tolerance, the keys and the exit picture.
#include "jigsaw_fixture.h"

namespace {

using namespace jigsaw_test;

// ---------------------------------------------------------------------------------------------
// Picking up and carrying

TEST_F(Jigsaw, OneClickPicksUpTheNextDropsAndThePieceFollowsThePointer) {
    write_puzzle("small", 2, 2);
    start([] {
        const int p = order[1];
        click_at(pieces[p].x + 5, pieces[p].y - 3);
        EXPECT_EQ(drag_piece, p);
        EXPECT_EQ(grab_dx, 5);
        EXPECT_EQ(grab_dy, -3);
        EXPECT_EQ(order[4], p);  // lifted to the top
        rt::test::set_mouse(600, 500);
        jigsaw_after_event();
        EXPECT_EQ(pieces[p].x, 595);
        EXPECT_EQ(pieces[p].y, 503);
        click_at(600, 500);
        EXPECT_EQ(drag_piece, 0);
        EXPECT_EQ(pieces[p].x, 595);  // no neighbour fits: it stays where it was dropped
        EXPECT_EQ(pieces[p].gp, 0);
        EXPECT_EQ(count_sounds("sounds/click.wav"), 2);  // the two presses only
    });
}

TEST_F(Jigsaw, PickUpPassesThroughTransparentPixelsToThePieceBelow) {
    write_puzzle("small", 2, 2);
    start([] {
        pieces[1].x = 500;
        pieces[1].y = 400;
        pieces[2].x = 500 + 45;  // piece 2's left margin lies over piece 1's right part
        pieces[2].y = 400;
        order[1] = 3;
        order[2] = 4;
        order[3] = 1;
        order[4] = 2;
        click_at(500, 400);  // inside 2's picture, in its margin, over piece 1's middle
        EXPECT_EQ(drag_piece, 1);
        EXPECT_EQ(order[4], 1);
        click_at(700, 600);
        click_at(100, 450);  // nothing there
        EXPECT_EQ(drag_piece, 0);
    });
}

TEST_F(Jigsaw, PickingUpAMemberLiftsTheWholeGroupInPieceNumberOrder) {
    write_puzzle("grid", 3, 4);
    start([] {
        pieces[2].gp = pieces[7].gp = pieces[3].gp = 5;
        put_near_home(2, 0, 0);
        put_near_home(3, 0, 0);
        put_near_home(7, 0, 0);
        click_at(pieces[7].x, pieces[7].y);
        EXPECT_EQ(drag_piece, 7);
        EXPECT_EQ(order[10], 2);
        EXPECT_EQ(order[11], 3);
        EXPECT_EQ(order[12], 7);
        rt::test::set_mouse(pieces[7].x + 100, pieces[7].y + 7);
        jigsaw_after_event();
        EXPECT_EQ(pieces[2].x, pieces[2].x0 + 100);
        EXPECT_EQ(pieces[3].y, pieces[3].y0 + 7);
        EXPECT_EQ(pieces[7].x - pieces[2].x, pieces[7].x0 - pieces[2].x0);
    });
}

TEST_F(Jigsaw, AKeyWhileCarryingDropsWithoutAJoin) {
    write_puzzle("small", 2, 2);
    start([] {
        put_near_home(1, 0, 0);
        pieces[2].x = 700;
        pieces[2].y = 600;
        click_at(700, 600);
        const int p = drag_piece;
        ASSERT_EQ(p, 2);
        rt::test::set_mouse(pieces[p].x0 + 1, pieces[p].y0 + 1);
        jigsaw_after_event();
        jigsaw_key('A');
        EXPECT_EQ(drag_piece, 0);
        EXPECT_EQ(pieces[p].gp, 0);
        EXPECT_EQ(pieces[p].x, pieces[p].x0 + 1);
    });
}

TEST_F(Jigsaw, RightClickPlaysTheClickAndPicksNothing) {
    write_puzzle("small", 2, 2);
    start([] {
        message = "hi";
        help_on = 1;
        const int p = order[1];
        rt::test::set_mouse(pieces[p].x, pieces[p].y);
        jigsaw_mouse_down(2);
        EXPECT_EQ(drag_piece, 0);
        EXPECT_EQ(message, "");
        EXPECT_EQ(help_on, 0);
        EXPECT_EQ(count_sounds("sounds/click.wav"), 1);
        click_at(pieces[p].x, pieces[p].y);
        jigsaw_mouse_down(2);
        EXPECT_EQ(drag_piece, p);  // a carried piece stays carried
    });
}

// ---------------------------------------------------------------------------------------------
// Joining

struct tolerance_case {
    int rows, cols;
    int off;
    bool joins;
};

TEST(JigsawJoin, JoinsOnePixelUnderTheToleranceNotAtIt) {
    const tolerance_case cases[] = {
        {3, 4, 50, true}, {3, 4, 51, false}, {3, 4, -50, true}, {3, 4, -51, false},
        {2, 2, 51, true}, {2, 2, 52, false}, {1, 2, 51, true},  {1, 2, 52, false},
    };
    for (const tolerance_case& c : cases) {
        for (const bool across : {true, false}) {
            rt::test::Harness h;
            copy_program_data(h);
            write_puzzle(h, "p", c.rows, c.cols);
            h.run([&] {
                jigsaw_start_up();
                put_near_home(1, 0, 0);
                // Piece 2 beside its west neighbour, exactly level, off by c.off across (or
                // exactly in line, off by c.off up or down).
                const int x = pieces[2].x0 + (across ? c.off : 0);
                const int y = pieces[2].y0 + (across ? 0 : c.off);
                drag_piece = 2;
                grab_dx = grab_dy = 0;
                rt::test::set_mouse(x, y);
                jigsaw_after_event();
                click_at(x, y);
                EXPECT_EQ(pieces[2].gp != 0, c.joins)
                    << c.rows << "x" << c.cols << " off " << c.off << (across ? " across" : " down");
                if (c.joins) {
                    EXPECT_EQ(pieces[1].gp, pieces[2].gp);
                    EXPECT_EQ(pieces[2].x, pieces[2].x0);  // snapped beside piece 1
                    EXPECT_EQ(pieces[2].y, pieces[2].y0);
                    EXPECT_EQ(group_count, 1);
                }
            });
        }
    }
}

TEST_F(Jigsaw, ADropThatFitsTwoNeighboursJoinsBothAndSnapsToTheFirst) {
    write_puzzle("grid", 2, 2);
    start([] {
        // Piece 1 and piece 4 lie at their homes moved apart by a few pixels.
        put_near_home(1, -5, 0);
        put_near_home(4, 6, 3);
        const int clicks_before = count_sounds("sounds/click.wav");
        drag_piece = 2;
        grab_dx = grab_dy = 0;
        rt::test::set_mouse(pieces[2].x0 + 20, pieces[2].y0 - 10);
        jigsaw_after_event();
        click_at(pieces[2].x0 + 20, pieces[2].y0 - 10);
        // The press, then one click for each fitting neighbour (west, then south).
        EXPECT_EQ(count_sounds("sounds/click.wav") - clicks_before, 3);
        EXPECT_EQ(sparkles.size(), 2u);
        EXPECT_EQ(pieces[1].gp, 1);
        EXPECT_EQ(pieces[2].gp, 1);
        EXPECT_EQ(pieces[4].gp, 1);
        EXPECT_EQ(pieces[3].gp, 0);
        // Snapped to the first neighbour that fitted (west, piece 1): 2 and 4 move beside it.
        EXPECT_EQ(pieces[1].x, pieces[1].x0 - 5);
        EXPECT_EQ(pieces[2].x, pieces[2].x0 - 5);
        EXPECT_EQ(pieces[4].x, pieces[4].x0 - 5);
        EXPECT_EQ(pieces[4].y, pieces[4].y0);
        EXPECT_EQ(order[4], 4);  // the new group on top in piece-number order
        EXPECT_EQ(order[3], 2);
        EXPECT_EQ(order[2], 1);
    });
}

TEST_F(Jigsaw, ADroppedGroupJoinsAnotherGroupUnderOneNewId) {
    write_puzzle("grid", 2, 2);
    start([] {
        group_count = 2;
        pieces[1].gp = pieces[2].gp = 1;  // the top row
        pieces[3].gp = pieces[4].gp = 2;  // the bottom row
        put_near_home(1, 200, 100);
        put_near_home(2, 200, 100);
        put_near_home(3, 0, 0);
        put_near_home(4, 0, 0);
        click_at(pieces[2].x, pieces[2].y);
        ASSERT_EQ(drag_piece, 2);
        rt::test::set_mouse(pieces[2].x0 + 10, pieces[2].y0 + 10);
        jigsaw_after_event();
        EXPECT_EQ(pieces[1].x, pieces[1].x0 + 10);  // the group followed
        click_at(pieces[2].x0 + 10, pieces[2].y0 + 10);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(pieces[k].gp, 3) << k;
            EXPECT_EQ(pieces[k].x, pieces[k].x0) << k;
            EXPECT_EQ(pieces[k].y, pieces[k].y0) << k;
        }
        EXPECT_EQ(group_count, 3);
        EXPECT_EQ(sparkles.size(), 2u);  // 1 with 3 and 2 with 4
        EXPECT_EQ(puzzle_solved(), 1);
    });
}

TEST_F(Jigsaw, OnePiecePuzzleIsNeverSolved) {
    write_puzzle("one", 1, 1);
    start([] {
        EXPECT_EQ(n_pieces, 1);
        carry(1, pieces[1].x0, pieces[1].y0);
        EXPECT_EQ(pieces[1].gp, 0);
        EXPECT_EQ(puzzle_solved(), 0);
        EXPECT_FALSE(celebration_due());
    });
}

// ---------------------------------------------------------------------------------------------
// The preview picture

TEST_F(Jigsaw, PreviewPictureIsShownCarriedAndDroppedByClicks) {
    write_puzzle("small", 2, 2);
    start([] {
        jigsaw_key('P');
        EXPECT_EQ(picture.visible, 1);
        click_at(132 + 132, 99 + 99);  // the pick area's far corner
        EXPECT_EQ(picture.carrying, 1);
        rt::test::set_mouse(500, 400);
        jigsaw_after_event();
        EXPECT_EQ(picture.x, 132 + 500 - 264);
        const int p = order[4];
        click_at(pieces[p].x, pieces[p].y);  // drops the picture, picks nothing up
        EXPECT_EQ(picture.carrying, 0);
        EXPECT_EQ(drag_piece, 0);
        click_at(picture.x + 133, picture.y);  // outside the pick area
        EXPECT_EQ(picture.carrying, 0);
        jigsaw_key('P');
        EXPECT_EQ(picture.visible, 0);
        load_jigsaw();
        EXPECT_EQ(picture.x, 132);
    });
}

// ---------------------------------------------------------------------------------------------
// Keys and the exit picture

TEST_F(Jigsaw, EscapeTwiceInARowEnds) {
    write_puzzle("small", 2, 2);
    bool ended_late = false;
    const int code = start([&] {
        jigsaw_key(rt::kKeyEscape);
        EXPECT_EQ(exit_asked, 1);
        jigsaw_key(rt::kKeyEscape);
        ended_late = true;
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(ended_late);
}

TEST_F(Jigsaw, EscapeOtherKeyEscapeDoesNotEnd) {
    write_puzzle("small", 2, 2);
    start([] {
        jigsaw_key(rt::kKeyEscape);
        jigsaw_key('7');
        EXPECT_EQ(exit_asked, 0);
        jigsaw_key(rt::kKeyEscape);
        EXPECT_EQ(exit_asked, 1);
        rt::test::set_mouse(100, 100);
        jigsaw_mouse_down(2);  // a right click leaves the question open
        EXPECT_EQ(exit_asked, 1);
        click_at(100, 100);  // a left click elsewhere closes it
        EXPECT_EQ(exit_asked, 0);
    });
}

struct exit_click {
    int x, y;
    bool ends;
};

TEST(JigsawExitPicture, ClicksInsideItsExitAreaEnd) {
    const exit_click cases[] = {
        {525, 334, true},  {603, 384, true},  {530, 340, true},  {524, 340, false},
        {604, 340, false}, {530, 333, false}, {530, 385, false},
    };
    for (const exit_click& c : cases) {
        rt::test::Harness h;
        copy_program_data(h);
        write_puzzle(h, "small", 2, 2);
        bool after = false;
        const int code = h.run([&] {
            jigsaw_start_up();
            jigsaw_key(rt::kKeyEscape);
            click_at(c.x, c.y);
            after = true;
            EXPECT_EQ(exit_asked, 0);
            EXPECT_EQ(drag_piece, 0);  // the closing click does nothing else
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(after, !c.ends) << c.x << ", " << c.y;
    }
}

TEST_F(Jigsaw, KeysOfTheKeyListAndTheShell) {
    write_puzzle("small", 2, 2);
    start([] {
        jigsaw_key('H');
        EXPECT_EQ(help_on, 1);
        jigsaw_key(rt::kKeyF1);
        EXPECT_EQ(help_on, 0);
        jigsaw_key('X');
        EXPECT_EQ(message, about_text());
        jigsaw_key(rt::kKeyF12);
        EXPECT_EQ(message.rfind("width:1024 height:768", 0), 0u) << message;
        // R: a new shuffle of the same puzzle, every group dissolved.
        pieces[1].gp = pieces[2].gp = 1;
        group_count = 1;
        jigsaw_key('R');
        EXPECT_EQ(pieces[1].gp, 0);
        EXPECT_EQ(group_count, 0);
        EXPECT_EQ(message, "");
    });
}

}  // namespace
