// The set quiz.
#include "duet.h"

// ---------------------------------------------------------------------------------------------
// Start-up

namespace {
const quiz_program_type set_quiz{"duet", "2.4", &set_quiz_settings, false, duet_setup,
                                 choose_set, draw_duet, duet_left_press, nullptr};
}  // namespace

void duet_main() { run_quiz_program(set_quiz); }

// ---------------------------------------------------------------------------------------------
// Set-up

void duet_setup() {
    load_backdrop();
    for (int i = 1; i <= n_sets; ++i) {
        std::string name = "Set " + std::to_string(i);
        make_button50(name, name, 400, 200 + 60 * (i - 1), 1, 1);
    }
    make_button50("exit", "Exit", 725, 545, 1, 0);
    make_button50("choose", "Choose", 10, 545, 0, 0);
}

// ---------------------------------------------------------------------------------------------
// The quiz screen and its loop

// The engine's new round; with this program's settings it leaves the buttons alone.
void duet_reshuffle() { reshuffle(); }

void draw_duet() { draw_quiz_screen(); }

// Every left press asks for a button first; during play only "Choose" is shown, so a press that
// misses it reaches the quiz silently.
void duet_left_press() {
    if (get_clicked_button() == "choose") {
        choose_and_load();
    } else {
        quiz_click();
    }
}

// ---------------------------------------------------------------------------------------------
// The set menu

void choose_set() {
    set_all_buttons(1);
    set_buttons("choose", 0);
    set_buttons("exit", 1);
    run_menu(100);
    set_all_buttons(0);
    set_buttons("choose", 1);
    show_wait("please wait", 0, 127, 127);
}
