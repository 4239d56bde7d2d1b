// The set quiz: its buttons on entering and leaving the menu, "Choose", a whole round through the
// loop, the right button and the title.
#include <gtest/gtest.h>

#include <functional>

#include "duet.h"
#include "quiz_fixture.h"

using namespace quiz_fixture;

namespace {

// A frame whose top-left back-buffer pixel, masked to 24 bits, equals this colour shows the
// "please wait" screen and is skipped by the frame handlers.
constexpr uint32_t kWaitColour = 0x007F7F;

// The program's files with the sets "Set 2" and "Set 5".
void write_duet_files(rtt::Harness& h) {
    write_program_files(h, "images/duet/");
    write_set(h, "images/duet/Set 2/", twelve_answers());
    // Set 5 gets the extra pair 300, 200; AnotherSetAndTheKeys reads the 300 back as the width of
    // pics[1], which tells the two sets apart.
    write_set(h, "images/duet/Set 5/", twelve_answers(), 300, 200);
}

// Runs the program, answering the menu with choose() each time it shows and calling play() on
// every frame of the quiz screen.
struct DuetRun {
    rtt::Harness h;
    // Called once per menu visit. An empty name makes the handler press Escape instead of clicking
    // a button.
    std::function<std::string()> choose = [] { return std::string("Set 2"); };
    // Runs after menus is incremented, so on the first menu it sees menus == 1.
    std::function<void()> in_menu;  // on the first frame of each menu, before choosing
    std::function<void()> play;
    int menus = 0;
    // Makes the handler choose only once per menu visit, even though the menu stays up for several
    // frames.
    bool menu_clicked = false;

    // Each frame goes through three states: the wait screen is ignored, the menu (empty category)
    // gets one choice, and the loaded quiz is handed to play.
    int run() {
        write_duet_files(h);
        h.on_frame = [this](int) {
            if ((rt::back_pixel(0, 0) & 0xFFFFFF) == kWaitColour) return;  // "please wait"
            if (category.empty()) {
                // Choosing waits for earlier input to drain, so a click still queued from the quiz
                // cannot be taken for the menu's choice.
                if (!menu_clicked && !input_waiting()) {
                    menu_clicked = true;
                    ++menus;
                    if (in_menu) in_menu();
                    std::string name = choose();
                    if (name.empty()) rtt::push_key(rt::kKeyEscape);
                    else click_button(name);
                }
                return;
            }
            // Reaching the quiz screen rearms the menu choice, so the next return to the menu
            // counts as a new visit.
            menu_clicked = false;
            // The category is set before its set has finished loading; play only runs once
            // loaded_category is filled.
            if (loaded_category.empty()) return;
            if (play) play();
        };
        return h.run(duet_main);
    }
};

// The menu's active buttons, in creation order, with "choose" left out.
const std::vector<std::string> kMenuButtons = {"Set 1", "Set 2", "Set 3", "Set 4",
                                               "Set 5", "Set 6", "exit"};
const std::vector<std::string> kPlayButtons = {"choose"};

}  // namespace

// Runs the setup calls one by one instead of duet_main, so the buttons can be read right after
// duet_setup.
TEST(DuetSetup, ButtonsInCreationOrder) {
    rtt::Harness h;
    write_duet_files(h);
    int code = h.run([] {
        reset_quiz_state();
        init_imports();
        load_message_font();
        load_buttons(true);
        set_graphics_or_window();
        use_settings(set_quiz_settings);
        duet_setup();
        // ASSERT returns from the lambda only, so the index checks below are never reached with a
        // short list.
        ASSERT_EQ(button_list.size(), 8u);
        for (int i = 1; i <= 6; ++i) {
            const button_type& b = button_list[i - 1];
            SCOPED_TRACE(i);
            EXPECT_EQ(b.name, "Set " + std::to_string(i));
            EXPECT_EQ(b.label, b.name);
            // The set buttons stack 60 apart from y 200 and are 50 high, so Set 3 runs from 320 to
            // 370 and is centred on x 400.
            EXPECT_EQ(b.y1, 200 + 60 * (i - 1));
            EXPECT_EQ(b.y2 - b.y1, 50);
            EXPECT_EQ(b.x1, 400 - (b.x2 - b.x1) / 2);
            EXPECT_EQ(b.active, 1);
        }
        const button_type& exit = button_list[6];
        EXPECT_EQ(exit.name, "exit");
        EXPECT_EQ(exit.label, "Exit");
        EXPECT_EQ(exit.x1, 725);
        EXPECT_EQ(exit.y1, 545);
        EXPECT_EQ(exit.active, 1);
        const button_type& choose = button_list[7];
        EXPECT_EQ(choose.name, "choose");
        EXPECT_EQ(choose.label, "Choose");
        EXPECT_EQ(choose.x1, 10);
        EXPECT_EQ(choose.y1, 545);
        EXPECT_EQ(choose.y2 - choose.y1, 50);
        // "choose" is created inactive; it becomes active only later, while a set is being played.
        EXPECT_EQ(choose.active, 0);
    });
    EXPECT_EQ(code, 0);
}

// One step runs per frame with no pending input: show the picture, miss once, note the state and
// press "Choose", then check that choosing Set 2 again brings back the same current, wrong_pick
// and clicks.
TEST(DuetLoop, ChooseLeadsToTheMenuAndTheSameSetResumes) {
    DuetRun d;
    std::vector<std::vector<std::string>> menu_buttons;
    std::vector<std::string> play_buttons;
    int step = 0;
    int current_before = -1, wrong_before = -1;
    int resumed_current = -1, resumed_wrong = -1, resumed_clicks = -1;
    int click_sounds_in_play = -1;
    d.in_menu = [&] { menu_buttons.push_back(active_buttons()); };
    d.play = [&] {
        // Waiting out queued input makes each step act on the result of the previous click.
        if (input_waiting()) return;
        switch (step++) {
        case 0:
            play_buttons = active_buttons();
            EXPECT_EQ(quiz_title(), "Set 2");
            click_picture();
            break;
        case 1: click_slot(wrong_slot()); break;
        case 2:
            // Presses that miss "Choose" reach the quiz without a sound.
            click_sounds_in_play = count_sounds("click.wav");
            current_before = current;
            wrong_before = wrong_pick;
            click_button("choose");
            break;
        default:
            if (d.menus < 2) return;  // the pressed look
            resumed_current = current;
            resumed_wrong = wrong_pick;
            resumed_clicks = clicks;
            rtt::push_key(rt::kKeyEscape);
            break;
        }
    };
    EXPECT_EQ(d.run(), 0);
    EXPECT_EQ(d.menus, 2);
    ASSERT_EQ(menu_buttons.size(), 2u);
    EXPECT_EQ(menu_buttons[0], kMenuButtons);
    EXPECT_EQ(menu_buttons[1], kMenuButtons);
    EXPECT_EQ(play_buttons, kPlayButtons);
    EXPECT_EQ(click_sounds_in_play, 1);  // the menu's own button
    EXPECT_EQ(resumed_current, current_before);
    // current is 2 after clicking the picture and then a wrong slot.
    EXPECT_EQ(resumed_current, 2);
    EXPECT_EQ(resumed_wrong, wrong_before);
    // A nonzero value shows the wrong pick survived the trip through the menu.
    EXPECT_NE(resumed_wrong, 0);
    EXPECT_EQ(resumed_clicks, 1);
}

TEST(DuetLoop, RoundPlayedClickByClickEndsWithTheFinaleAndKeepsChooseShown) {
    DuetRun d;
    round_player player;
    // The press that ends the finale lands on "Choose": it ends only the finale.
    player.end_x = 40;
    player.end_y = 570;
    std::vector<std::string> buttons_at_end;
    d.play = [&] {
        player.frame();
        // Records the buttons on one fixed frame after the round ends, to check that "Choose" is
        // still shown.
        if (player.over_frames == 59) buttons_at_end = active_buttons();
    };
    EXPECT_EQ(d.run(), 0);
    EXPECT_EQ(player.clicks_at_end, 12);
    EXPECT_EQ(player.finale_starts, 1);
    EXPECT_GE(player.finale_frames, player.finale_wait);
    EXPECT_EQ(player.category_at_end, "Set 2");
    EXPECT_EQ(d.menus, 1);
    EXPECT_EQ(buttons_at_end, kPlayButtons);
    // Equal to clicks_at_end, the twelve clicks of the round.
    EXPECT_EQ(count_sounds("magic.wav"), 12);
    EXPECT_EQ(count_sounds("click.wav"), 1);  // the menu's "Set 2" only
}

TEST(DuetLoop, AnotherSetAndTheKeys) {
    DuetRun d;
    int step = 0;
    // menus is already 1 when the first choice is made, so the first menu gives Set 2 and any
    // later menu gives Set 5.
    d.choose = [&] { return std::string(d.menus == 1 ? "Set 2" : "Set 5"); };
    d.play = [&] {
        if (input_waiting()) return;
        switch (step++) {
        case 0: click_slot(wrong_slot()); break;
        case 1:
            EXPECT_EQ(clicks, 1);
            // 'R' starts the round again, which step 2 checks as clicks back at 0.
            rtt::push_key('R');
            break;
        case 2:
            EXPECT_EQ(clicks, 0);
            EXPECT_EQ(button_active("choose"), 1);  // a new round changes no button
            // 'N' goes back to the menu; the second choice is Set 5, and step 3 runs once that set
            // has loaded.
            rtt::push_key('N');
            break;
        case 3:
            EXPECT_EQ(loaded_category, "Set 5");
            EXPECT_EQ(quiz_title(), "Set 5");
            EXPECT_EQ(rt::image_width(pics[1]), 300);
            rtt::push_key(rt::kKeyEscape);
            break;
        }
    };
    EXPECT_EQ(d.run(), 0);
    // Step reaches 4 only when all four steps ran, which confirms that Escape ended the program
    // from the quiz.
    EXPECT_EQ(step, 4);
    EXPECT_EQ(d.menus, 2);
}

TEST(DuetLoop, RightButtonOpensNothing) {
    rtt::Harness h;
    write_duet_files(h);
    int state = 0;
    h.on_frame = [&](int) {
        if ((rt::back_pixel(0, 0) & 0xFFFFFF) == kWaitColour || input_waiting()) return;
        if (category.empty()) {
            if (state == 0) {
                // The second argument selects the right button.
                click_button("Set 2", 2);  // chooses nothing
                state = 1;
            } else if (state == 1) {
                click_button("Set 2");
                state = 2;
            }
            return;
        }
        if (loaded_category.empty()) return;
        if (state == 2) {
            // A right click on "Choose" must not leave the quiz; state 3 checks that the category
            // is still set and clicks is still 0.
            click_button("choose", 2);
            state = 3;
        } else if (state == 3) {
            EXPECT_FALSE(category.empty());
            EXPECT_EQ(clicks, 0);
            rtt::push_key(rt::kKeyEscape);
            state = 4;
        }
    };
    EXPECT_EQ(h.run(duet_main), 0);
    EXPECT_EQ(state, 4);
    // Only the left click on "Set 2" makes a sound.
    EXPECT_EQ(count_sounds("click.wav"), 1);
}

TEST(DuetMenu, EscapeEndsTheProgramAndTheTitleIsDuet) {
    DuetRun d;
    std::string title;
    d.in_menu = [&] { title = rtt::window_title(); };
    // An empty name presses Escape at the first menu, so no set is ever loaded.
    d.choose = [] { return std::string(); };
    EXPECT_EQ(d.run(), 0);
    EXPECT_EQ(title, "duet");
    EXPECT_EQ(version, "2.4");
    EXPECT_EQ(loaded_category, "");
}

// Uses the copied program data rather than written sets, and loads every set from 1 to n_sets in
// turn.
TEST(DuetData, EverySetLoadsWithTwelveAnswersAndItsSmallPictures) {
    rtt::Harness h;
    h.copy_data("fonts/Tahoma.ttf");
    h.copy_data("images/duet");
    int code = h.run([] {
        reset_quiz_state();
        init_imports();
        set_graphics_or_window();
        use_settings(set_quiz_settings);
        load_backdrop();
        for (int s = 1; s <= n_sets; ++s) {
            category = "Set " + std::to_string(s);
            SCOPED_TRACE(category);
            load_set();
            // The answers are indexed from 1 to 12, and each one needs a matching picture under
            // small/.
            for (int i = 1; i <= 12; ++i) {
                EXPECT_FALSE(answers[i].empty()) << i;
                EXPECT_NE(rt::load_image("images/duet/" + category + "/small/" +
                                             std::to_string(i) + ".jpg", 0),
                          nullptr)
                    << i;
            }
        }
    });
    EXPECT_EQ(code, 0);
}
