// The category quiz.
#include "quiz.h"

#include <utility>

// The empty string ends the table, and quiz_setup stops reading at it. A new category therefore
// goes before the "". Each entry becomes a menu button named by the entry and labelled with
// title_case of it.
const char* const category_table[] = {
    "flags",       "dogs",          "sport",           "movies",
    "countries",   "animals",       "landmarks",       "famous men",
    "old testament", "english history", "famous women", "cartoon characters",
    "cities",      "famous couples", "movie stars",    "super heros",
    "people",      "anagrams",      ""};

const int column_table[3] = {160, 340, 590};

namespace {
// This is a cap on how many table entries quiz_setup reads, whether or not the table has ended by
// then.
constexpr int max_categories = 49;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Start-up

void quiz_main() {
    reset_quiz_state();
    init_imports();
    set_title_and_version("Quiz", "2.2");
    use_settings(category_quiz_settings);
    load_message_font();
    load_buttons(true);
    set_graphics_or_window(800, 600);
    load_pointer();
    seed_random();
    start_timer();
    load_quiz_fonts(true);
    help_lines = {"Enter - next picture", "F - replay Finale", "N - New category",
                  "R - Reshuffle"};
    // The wait message stays up while quiz_setup builds the menu buttons.
    show_wait("please wait", 0, 127, 127);

    // quiz_setup makes the buttons that the category menu shows, so it must run before
    // choose_category. load_set then follows each choice of category: here, on N, on a right press
    // and on the Categories button.
    quiz_setup();
    choose_category();
    load_set();

    // Each event is followed by exactly one redraw, with the pointer drawn last so it sits on top.
    for (;;) {
        draw_quiz();
        draw_pointer();
        rt::flip();
        quiz_event(rt::wait_event());
    }
}

// ---------------------------------------------------------------------------------------------
// Set-up

std::vector<int> width_order(const std::vector<std::string>& names) {
    // This is a bubble sort over positions. The strict > keeps names of equal width in their table
    // order. Example: widths 40, 30, 30 give 1, 2, 0.
    std::vector<int> idx(names.size());
    for (size_t k = 0; k < idx.size(); ++k) idx[k] = int(k);
    for (int j = int(idx.size()) - 1; j >= 1; --j)
        for (int k = 0; k < j; ++k)
            if (rt::text_width(names[idx[k]]) > rt::text_width(names[idx[k + 1]]))
                std::swap(idx[k], idx[k + 1]);
    return idx;
}

void quiz_setup() {
    std::vector<std::string> names;
    for (int i = 0; category_table[i][0] != '\0' && i < max_categories; ++i)
        names.push_back(category_table[i]);
    // width_order measures in the current font, so the button font must be selected before it
    // runs.
    rt::set_font(button_font);
    std::vector<int> idx = width_order(names);

    load_backdrop();

    // Buttons go down a column 60 apart from y 176. After the sixth, the next column starts.
    // Example: the eighteen categories fill three columns of six, narrowest first, at y 176 to
    // 476.
    int column = 0;
    int x = column_table[column], y = 176, row = 0;
    for (int k : idx) {
        const std::string& m = names[k];
        make_button50(m, title_case(m, 0), x, y, 1, 1);
        y += 60;
        if (++row > 5) {
            row = 0;
            y = 176;
            if (column < 2) x = column_table[++column];
        }
    }
    make_button("categories", "Categories", 400, 100, 0, 1);
    make_button50("exit", "Exit", 725, 545, 1, 0);
}

// ---------------------------------------------------------------------------------------------
// The quiz screen and its loop

void draw_quiz() { draw_quiz_screen(); }

// Key and mouse presses clear the message. A left press goes to quiz_click unless the Categories
// button is active; then only a press on that button counts. A right press always reopens the
// menu.
void quiz_event(const rt::Event& ev) {
    switch (ev.type) {
    case rt::EventType::AppTerminate:
        rt::end_program(0);
    case rt::EventType::KeyDown:
        message = "";
        quiz_key(ev.data);
        break;
    case rt::EventType::MouseDown:
        message = "";
        if (ev.data == 1) {
            if (button_active("categories")) {
                if (get_clicked_button() == "categories") {
                    set_buttons("categories", 0);
                    choose_category();
                    load_set();
                }
            } else {
                quiz_click();
            }
        } else if (ev.data == 2) {
            choose_category();
            load_set();
        }
        break;
    default:
        break;
    }
}

void quiz_key(int key) {
    // shared_key handles the keys common to the quizzes, and true means it used the key. Enter
    // does nothing while current is 0.
    if (shared_key(key, true)) return;
    switch (key) {
    case rt::kKeyEnter:
        if (current > 0) next_picture();
        break;
    case 'F':
        replay_finale();
        break;
    case 'N':
        choose_category();
        load_set();
        break;
    case 'R':
        reshuffle();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// The category menu

void choose_category() {
    // Every button is turned on for the menu except Categories. Once run_menu returns, all are
    // turned off, and the wait message shows while the set loads.
    set_all_buttons(1);
    set_buttons("categories", 0);
    run_menu(80);
    set_all_buttons(0);
    show_wait("please wait", 0, 127, 127);
}
