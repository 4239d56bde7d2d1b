// The category quiz: the menu built from the font, whole rounds through the program's loop, the
// right button, "Categories" and the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "quiz.h"
#include "quiz_fixture.h"

using namespace quiz_fixture;

namespace {

// A frame whose top-left pixel has this colour (alpha ignored) is taken for the "please wait"
// screen: the loop counts it and gives no input.
constexpr uint32_t kWaitColour = 0x007F7F;

// The program's files with one set, "flags".
void write_quiz_files(rtt::Harness& h) {
    // The backdrop and heading go in the program folder, together with the framework's font,
    // pointer, button pictures and sounds.
    write_program_files(h, "images/quiz/");
    // The only set the tests need: pictures 1 to 12 with their small copies, and answers "answer
    // 1" to "answer 12".
    write_set(h, "images/quiz/flags/", twelve_answers());
}

// Runs the program with the menu answered by choosing "flags" (or what choose returns) each time
// it shows, and play() called on every frame of the quiz screen.
struct QuizRun {
    rtt::Harness h;
    std::function<std::string()> choose = [] { return std::string("flags"); };
    std::function<void()> play;
    // How many times the menu was answered; the right button or N bring it back, so a second visit
    // shows as 2.
    int menus = 0;
    int wait_frames = 0;
    // Keeps the menu to one answer per visit; it is cleared once a category is set, so the next
    // visit is answered again.
    bool menu_clicked = false;

    int run() {
        write_quiz_files(h);
        // Order matters: the wait screen is checked first, then the menu (empty category), then
        // the wait before the first set, and only then the quiz screen.
        h.on_frame = [this](int) {
            if ((rt::back_pixel(0, 0) & 0xFFFFFF) == kWaitColour) {
                ++wait_frames;  // "please wait"
                return;
            }
            if (category.empty()) {
                // Only one input is queued at a time, because the harness moves the pointer as
                // soon as a click is queued.
                if (!menu_clicked && !input_waiting()) {
                    menu_clicked = true;
                    ++menus;
                    std::string name = choose();
                    // An empty choice leaves the menu with Escape instead of a button.
                    if (name.empty()) rtt::push_key(rt::kKeyEscape);
                    else click_button(name);
                }
                return;
            }
            menu_clicked = false;
            if (loaded_category.empty()) return;  // "please wait" before the first set
            if (play) play();
        };
        // Returns quiz_main's exit code.
        return h.run(quiz_main);
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

TEST(QuizSetup, CategoryButtonsStandInWidthOrderDownTheColumns) {
    rtt::Harness h;
    write_quiz_files(h);
    // Runs the set-up steps one by one instead of quiz_main, so button_list holds just what
    // quiz_setup made.
    int code = h.run([] {
        reset_quiz_state();
        init_imports();
        load_message_font();
        load_buttons(true);
        set_graphics_or_window();
        quiz_setup();

        std::vector<std::string> names;
        // The table ends with an entry whose first character is zero; the names between come out
        // as 18.
        for (int i = 0; category_table[i][0]; ++i) names.push_back(category_table[i]);
        ASSERT_EQ(names.size(), 18u);
        // Widths are measured in the font the buttons use, so the expected order matches the one
        // quiz_setup sorts by.
        rt::set_font(button_font);
        std::vector<std::string> expected = names;
        // stable_sort leaves names of equal width in table order, the rule the next test checks on
        // width_order.
        std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
            return rt::text_width(a) < rt::text_width(b);
        });

        ASSERT_EQ(button_list.size(), 20u);
        for (int k = 0; k < 18; ++k) {
            const button_type& b = button_list[k];
            SCOPED_TRACE(b.name);
            EXPECT_EQ(b.name, expected[k]);
            EXPECT_EQ(b.label, title_case(b.name, 0));
            EXPECT_EQ(b.active, 1);
            // Six buttons to a column, 60 apart from y 176: button 7 is in column 1, row 1, at y
            // 236.
            EXPECT_EQ(b.y1, 176 + 60 * (k % 6));
            EXPECT_EQ(b.y2 - b.y1, 50);
            const int w = b.x2 - b.x1;
            // Each button is centred on its column's x: a button 100 wide at column x starts at x
            // - 50.
            EXPECT_EQ(b.x1, column_table[k / 6] - w / 2);
        }

        // The 18 categories are followed by "categories", which stays hidden until a round ends,
        // and then "exit".
        const button_type& cats = button_list[18];
        EXPECT_EQ(cats.name, "categories");
        EXPECT_EQ(cats.label, "Categories");
        EXPECT_EQ(cats.y1, 100);
        EXPECT_EQ(cats.y2 - cats.y1, 70);
        EXPECT_EQ(cats.x1, 400 - (cats.x2 - cats.x1) / 2);
        EXPECT_EQ(cats.active, 0);

        const button_type& exit = button_list[19];
        EXPECT_EQ(exit.name, "exit");
        EXPECT_EQ(exit.label, "Exit");
        EXPECT_EQ(exit.x1, 725);
        EXPECT_EQ(exit.y1, 545);
        EXPECT_EQ(exit.y2 - exit.y1, 50);
        EXPECT_EQ(exit.active, 1);
    });
    EXPECT_EQ(code, 0);
}

TEST(QuizSetup, NamesOfEqualWidthKeepTheirTableOrder) {
    rtt::Harness h;
    h.copy_data("fonts/Tahoma.ttf");
    h.run([] {
        init_imports();
        rt::set_font(rt::load_font("fonts/Tahoma.ttf", 36));
        const std::vector<int> expected = {1, 3, 0, 2, 4};
        // Indices ordered by width: the two "i" (1, 3), then the two "mmm" (0, 2), then "mmmmmm"
        // (4), ties in their given order.
        EXPECT_EQ(width_order({"mmm", "i", "mmm", "i", "mmmmmm"}), expected);
    });
}

// ---------------------------------------------------------------------------------------------
// Whole rounds through the loop

struct RoundCase {
    const char* what;
    int wrong_clicks;
    bool take_back;
    // The click count expected once the round is over, read on its 60th frame.
    int clicks;
    // Finales expected: one after a perfect round of 12 clicks, none once any click went wrong.
    int finales;
};

class QuizRound : public ::testing::TestWithParam<RoundCase> {};

TEST_P(QuizRound, PlayedClickByClick) {
    const RoundCase& c = GetParam();
    QuizRun q;
    round_player player;
    player.wrong_clicks = c.wrong_clicks;
    player.take_back = c.take_back;
    // The press that ends the finale lands where "Categories" will stand: it must not count.
    player.end_x = 400;
    // (400, 130) lies inside "Categories", which is centred at x 400 and runs from y 100 to 170.
    player.end_y = 130;
    q.play = [&] { player.frame(); };
    int code = q.run();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(player.clicks_at_end, c.clicks);
    EXPECT_EQ(player.finale_starts, c.finales);
    if (c.finales) {
        // The finale ran for at least finale_wait frames, so the click that ends it was sent while
        // it played.
        EXPECT_GE(player.finale_frames, player.finale_wait);
    }
    EXPECT_EQ(player.category_at_end, "flags");
    // One visit to the menu shows that the click ending the finale did not press "Categories".
    EXPECT_EQ(q.menus, 1);
    // magic.wav plays once for each of the 12 right answers, whatever wrong clicks came first.
    EXPECT_EQ(count_sounds("magic.wav"), 12);
    EXPECT_EQ(button_active("categories"), 1);
    EXPECT_EQ(current, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, QuizRound,
    ::testing::Values(RoundCase{"Perfect", 0, false, 12, 1},
                      // The wrong click counts; the click that takes its frame back does not.
                      RoundCase{"WrongTakenBack", 1, true, 13, 0},
                      RoundCase{"OneWrong", 1, false, 13, 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(QuizLoop, RightButtonOpensTheMenuAndTheSameCategoryResumesTheRound) {
    QuizRun q;
    int step = 0;
    int resumed_current = -1, resumed_wrong = -1, resumed_clicks = -1;
    // pic_order is kept here before the menu opens, to check that coming back reshuffles nothing.
    std::array<int, 13> order{};
    q.play = [&] {
        if (input_waiting()) return;
        switch (step++) {
        case 0: click_picture(); break;            // to step 2
        case 1: click_slot(wrong_slot()); break;   // a red frame, one click
        case 2:
            order = pic_order;
            // A right-button press anywhere on the quiz screen opens the menu; choose answers
            // "flags" again.
            rtt::push_click(5, 5, 2);
            break;
        case 3:
            resumed_current = current;
            resumed_wrong = wrong_pick;
            resumed_clicks = clicks;
            EXPECT_EQ(pic_order, order);
            rtt::push_key(rt::kKeyEscape);
            break;
        }
    };
    EXPECT_EQ(q.run(), 0);
    EXPECT_EQ(q.menus, 2);
    // At least one wait frame after each of the two choices.
    EXPECT_GE(q.wait_frames, 2);  // "please wait" after each choice
    EXPECT_EQ(resumed_current, 2);
    // The red frame of the wrong pick is still there after the round resumes.
    EXPECT_NE(resumed_wrong, 0);
    EXPECT_EQ(resumed_clicks, 1);
}

TEST(QuizLoop, CategoriesLeadsToTheMenuOnlyWhenHitAndRestartsTheFinishedRound) {
    QuizRun q;
    round_player player;
    player.wrong_clicks = 1;  // 13 clicks: no finale
    bool over = false, restarted = false;
    int after_over = 0;
    int menu_at_miss = -1;
    q.play = [&] {
        if (!over) {
            player.frame();
            // The round is over once all 12 are answered and no picture is shown.
            over = answered == 12 && current == 0;
            if (!over) return;
        }
        if (input_waiting()) return;
        switch (after_over++) {
        case 0: break;  // this pass shows "Categories"
        case 1:
            EXPECT_EQ(button_active("categories"), 1);
            // Slot 1 is away from the button: the menu count read next shows this press opened
            // nothing.
            click_slot(1);  // misses the button
            break;
        case 2:
            menu_at_miss = q.menus;
            EXPECT_EQ(clicks, 13);
            click_button("categories");
            break;
        default:
            if (q.menus < 2) return;  // the pressed look of the button
            // Back from the menu with the same, finished category: a new round.
            restarted = true;
            // Choosing the finished category again starts a new round: first picture, no answers,
            // no clicks, "Categories" hidden.
            EXPECT_EQ(current, 1);
            EXPECT_EQ(answered, 0);
            EXPECT_EQ(clicks, 0);
            EXPECT_EQ(button_active("categories"), 0);
            rtt::push_key(rt::kKeyEscape);
            break;
        }
    };
    EXPECT_EQ(q.run(), 0);
    EXPECT_EQ(menu_at_miss, 1);
    EXPECT_EQ(q.menus, 2);
    EXPECT_TRUE(restarted);
}

TEST(QuizLoop, KeysOfTheKeyList) {
    QuizRun q;
    int step = 0;
    q.play = [&] {
        if (input_waiting()) return;
        switch (step++) {
        case 0: rtt::push_key(rt::kKeyEnter); break;
        case 1:
            // Enter moved on to picture 2 without an answer.
            EXPECT_EQ(current, 2);
            click_slot(wrong_slot());
            break;
        case 2:
            EXPECT_EQ(clicks, 1);
            help_on = 1;
            // help_on is set by hand so that R can be seen clearing it with the round.
            rtt::push_key('R');
            break;
        case 3:
            // R starts the round again: picture 1, no clicks, no wrong pick.
            EXPECT_EQ(current, 1);
            EXPECT_EQ(clicks, 0);
            EXPECT_EQ(wrong_pick, 0);
            EXPECT_EQ(help_on, 0);
            rtt::push_key('H');
            break;
        case 4:
            EXPECT_EQ(help_on, 1);
            rtt::push_key('N');
            break;
        case 5:
            // N opened the menu, which answered with "flags" again.
            EXPECT_EQ(q.menus, 2);
            rtt::push_key(rt::kKeyEscape);
            break;
        }
    };
    EXPECT_EQ(q.run(), 0);
    // All six steps ran, so every key was handled before Escape.
    EXPECT_EQ(step, 6);
}

TEST(QuizLoop, PressThatEndsTheFinaleOnKeyFDoesNotCountAsAnAnswer) {
    QuizRun q;
    int step = 0;
    int finale_frames = 0;
    bool in_finale = false;
    q.play = [&] {
        // While the finale runs, play counts its frames without waiting for queued input, and on
        // the 10th clicks the right answer's slot.
        if (in_finale) {
            if (++finale_frames == 10) {
                // On the right answer's slot.
                click_slot(slot_of(pic_order[current]));
                in_finale = false;
            }
            return;
        }
        if (input_waiting()) return;
        switch (step++) {
        case 0:
            rtt::push_key('F');
            in_finale = true;
            break;
        case 1:
            // That click during the finale was not an answer: no click, no answer and no
            // magic.wav.
            EXPECT_EQ(clicks, 0);
            EXPECT_EQ(answered, 0);
            EXPECT_EQ(count_sounds("magic.wav"), 0);
            rtt::push_key(rt::kKeyEscape);
            break;
        }
    };
    EXPECT_EQ(q.run(), 0);
    EXPECT_EQ(step, 2);
    EXPECT_EQ(finale_frames, 10);
}

TEST(QuizMenu, IgnoresOtherKeysAndPressesOutsideTheButtons) {
    QuizRun q;
    int menu_frames = 0;
    // Its own on_frame replaces QuizRun's, so the files are written here and the menu is never
    // answered.
    write_quiz_files(q.h);
    q.h.on_frame = [&](int) {
        ++menu_frames;
        switch (menu_frames) {
        case 1: rtt::push_key('X'); break;
        // Frames 2 and 3 press left and right at (5, 5), away from every button.
        case 2: rtt::push_click(5, 5); break;
        case 3: rtt::push_click(5, 5, 2); break;
        case 4:
            // Nothing chose a category or set a message, and no click.wav played.
            EXPECT_EQ(message, "");
            EXPECT_EQ(category, "");
            EXPECT_EQ(count_sounds("click.wav"), 0);
            EXPECT_EQ(rtt::window_title(), "Quiz");
            EXPECT_EQ(version, "2.2");
            rtt::push_key(rt::kKeyEscape);
            break;
        }
    };
    EXPECT_EQ(q.h.run(quiz_main), 0);
    EXPECT_GE(menu_frames, 4);
}

TEST(QuizMenu, ExitEndsTheProgram) {
    QuizRun q;
    // Choosing "exit" ends quiz_main from the menu, before any set is loaded.
    q.choose = [] { return std::string("exit"); };
    EXPECT_EQ(q.run(), 0);
    EXPECT_EQ(loaded_category, "");
}

// ---------------------------------------------------------------------------------------------
// The default data set

TEST(QuizData, EveryCategoryOfTheTableLoadsWithTwelveAnswersAndItsSmallPictures) {
    rtt::Harness h;
    h.copy_data("fonts/Tahoma.ttf");
    // The whole quiz image folder is copied, so every category of the table is checked against the
    // real files.
    h.copy_data("images/quiz");
    int code = h.run([] {
        reset_quiz_state();
        init_imports();
        set_graphics_or_window();
        use_settings(category_quiz_settings);
        load_backdrop();
        EXPECT_EQ(rt::image_width(img_bgd), 800);
        EXPECT_EQ(rt::image_height(img_bgd), 600);
        // Each category is loaded in turn through the same globals, without restarting.
        for (int c = 0; category_table[c][0]; ++c) {
            SCOPED_TRACE(category_table[c]);
            category = category_table[c];
            load_set();
            for (int i = 1; i <= 12; ++i) {
                EXPECT_FALSE(answers[i].empty()) << i;
                // Passing 0 to load_image is taken to give a null reference when the small picture
                // cannot be loaded.
                EXPECT_NE(rt::load_image("images/quiz/" + category + "/small/" +
                                             std::to_string(i) + ".jpg", 0),
                          nullptr)
                    << i;
            }
        }
    });
    EXPECT_EQ(code, 0);
}
