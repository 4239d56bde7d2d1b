// The category quiz.
#include "quiz.h"

#include <utility>

const char* const category_table[] = {
    "flags",       "dogs",          "sport",           "movies",
    "countries",   "animals",       "landmarks",       "famous men",
    "old testament", "english history", "famous women", "cartoon characters",
    "cities",      "famous couples", "movie stars",    "super heros",
    "people",      "anagrams",      ""};

const int column_table[3] = {160, 340, 590};

namespace {
constexpr int max_categories = 49;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Start-up

namespace {
const quiz_program_type category_quiz{"Quiz", "2.2", &category_quiz_settings, true, quiz_setup,
                                      choose_category, draw_quiz, quiz_left_press,
                                      quiz_right_press};
}  // namespace

void quiz_main() { run_quiz_program(category_quiz); }

// ---------------------------------------------------------------------------------------------
// Set-up

std::vector<int> width_order(const std::vector<std::string>& names) {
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
    rt::set_font(button_font);
    std::vector<int> idx = width_order(names);

    load_backdrop();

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

// While "Categories" is shown (a round is over) a left press counts only on it; else it goes to
// the quiz.
void quiz_left_press() {
    if (!button_active("categories")) {
        quiz_click();
    } else if (get_clicked_button() == "categories") {
        set_buttons("categories", 0);
        choose_and_load();
    }
}

// The right button opens the menu at any time.
void quiz_right_press() { choose_and_load(); }

// ---------------------------------------------------------------------------------------------
// The category menu

void choose_category() {
    set_all_buttons(1);
    set_buttons("categories", 0);
    run_menu(80);
    set_all_buttons(0);
    show_wait("please wait", 0, 127, 127);
}
