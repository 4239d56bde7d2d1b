// The set quiz.
#include "duet.h"

// ---------------------------------------------------------------------------------------------
// Start-up

void duet_main() {
    // reset_quiz_state also puts back the category quiz's settings, so use_settings must come
    // after it or the set quiz would read its files from "images/quiz/".
    reset_quiz_state();
    init_imports();
    set_title_and_version("duet", "2.4");
    use_settings(set_quiz_settings);
    load_message_font();
    load_buttons(true);
    set_graphics_or_window(800, 600);
    load_pointer();
    seed_random();
    start_timer();
    // font18 is not loaded; set_quiz_settings lists no small-font sets, so answer_font never
    // returns it.
    load_quiz_fonts(false);
    help_lines = {"Enter - next picture", "F - replay Finale", "N - New category",
                  "R - Reshuffle"};
    show_wait("please wait", 0, 127, 127);

    duet_setup();
    choose_set();
    load_set();

    for (;;) {
        draw_duet();
        draw_pointer();
        rt::flip();
        duet_event(rt::wait_event());
    }
}

// ---------------------------------------------------------------------------------------------
// Set-up

void duet_setup() {
    // load_backdrop reads from the settings' folder, so it relies on use_settings having run.
    load_backdrop();
    for (int i = 1; i <= n_sets; ++i) {
        std::string name = "Set " + std::to_string(i);
        // Buttons "Set 1" to "Set 6" stack 60 px apart from y = 200; the name is also the caption,
        // so picking "Set 3" makes category "Set 3" and load_set reads "images/duet/Set 3/".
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

void duet_event(const rt::Event& ev) {
    switch (ev.type) {
    case rt::EventType::AppTerminate:
        rt::end_program(0);
    case rt::EventType::KeyDown:
        message = "";
        duet_key(ev.data);
        break;
    case rt::EventType::MouseDown:
        message = "";
        if (ev.data == 1) {
            // Any other left press goes to the engine's answer matching.
            if (get_clicked_button() == "choose") {
                choose_set();
                load_set();
            } else {
                quiz_click();
            }
        }
        break;
    default:
        break;
    }
}

void duet_key(int key) {
    if (shared_key(key, true)) return;
    switch (key) {
    case rt::kKeyEnter:
        // current is 0 once the round is over, so Enter then does nothing.
        if (current > 0) next_picture();
        break;
    case 'F':
        replay_finale();
        break;
    case 'N':
        // Choosing the set already loaded while its round is unfinished resumes that round,
        // because load_set returns early.
        choose_set();
        load_set();
        break;
    case 'R':
        duet_reshuffle();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// The set menu

void choose_set() {
    // During the menu every set button and "exit" are shown and "choose" is hidden; afterwards
    // only "choose" is shown.
    set_all_buttons(1);
    set_buttons("choose", 0);
    set_buttons("exit", 1);
    run_menu(100);
    set_all_buttons(0);
    set_buttons("choose", 1);
    show_wait("please wait", 0, 127, 127);
}
