// The letters jigsaw's main routine: start-up in its order, the chooser and its reload routine,
// and the loop with its keys and mouse presses.
#include "chooser.h"
#include "framework.h"
#include "quillo.h"

// ---------------------------------------------------------------------------------------------
// Start-up

void quillo_main() {
    // Start-up runs once. Each pass after that draws one frame and handles one event.
    letters_start_up();
    for (;;) letters_pass();
}

void letters_start_up() {
    // The globals are reset first, so everything after this starts from the right-handed layout.
    reset_letters_state();
    init_imports();
    set_title_and_version("Tavi AL", "1.5");
    set_graphics_or_window();
    load_message_font();
    load_buttons(true);
    seed_random();
    load_pointer();

    // Loaded without flags, so that its one pixel always counts in the overlap test.
    img_white = rt::load_image("images/white.bmp", 0);
    if (!img_white) fatal_message("Can't find images/white.bmp");
    font48 = rt::load_font("fonts/Tahoma.ttf", 48, true);
    if (!font48) fatal_message("Can't find fonts/Tahoma.ttf");

    start_timer();
    help_lines = {"A - letters ON/OFF", "L - Left-handed ON/OFF", "N - New picture",
                  "R - Reshuffle"};
    show_wait("please wait", 255, 255, 192);

    // The picture is chosen before layout_board, which builds picture_path from picture_name.
    // layout_board comes before new_round, which reads picture_path and the board corner.
    letters_choose_picture();
    layout_board();
    // The button is made before new_round, because new_round hides it with set_buttons.
    make_button("new", "another go", 400, 450, 0, 1);
    new_round();
}

// ---------------------------------------------------------------------------------------------
// The chooser

void letters_choose_picture() { choose_picture(letters_chooser, picture_name); }

void letters_pick_new_picture() {
    reload_on_change(
        picture_name,
        [] {
            show_message("please wait", 0);
            rt::flip();
        },
        letters_choose_picture,
        [] {
            // The path is rebuilt here because new_round reads picture_path. layout_board is not
            // run, so the left or right layout is kept.
            picture_path = std::string(kPictureFolder) + "/" + picture_name;
            new_round();
        });
}

// ---------------------------------------------------------------------------------------------
// The loop

void letters_pass() {
    draw_letters_jigsaw();
    draw_pointer();
    rt::flip();

    // This blocks until an event arrives, so nothing is redrawn between events.
    const rt::Event event = rt::wait_event();
    switch (event.type) {
        case rt::EventType::AppTerminate:
            rt::end_program(0);
        case rt::EventType::KeyDown:
            letters_key(event.data);
            break;
        case rt::EventType::MouseDown:
            letters_mouse_down(event.data);
            break;
        default:
            break;
    }
    end_if_close_requested();
}

// ---------------------------------------------------------------------------------------------
// Handlers

void letters_key(int key) {
    // Every key clears the message.
    message = "";
    help_on = 0;  // every key hides the key list; F1 and H show it again
    switch (key) {
        case rt::kKeyF1:
        case 'H':
            help_on = 1;
            break;
        case rt::kKeyEnter:
            // Enter draws a different target, but only while one exists. After the last piece
            // target is 0 and Enter does nothing.
            if (target > 0) next_target();
            break;
        case 'A':
            letters_on = letters_on == 0 ? 1 : 0;
            break;
        case 'F':
            finale();
            break;
        case 'L':
            // Changing hands moves the board and the tray. The round then starts again, so any
            // pieces already placed are lost.
            left_handed = left_handed == 0 ? 1 : 0;
            layout_board();
            new_round();
            break;
        case 'N':
            letters_pick_new_picture();
            break;
        case 'R':
            new_round();
            break;
        case 'X':
            message = about_text();
            break;
        case rt::kKeyEscape:
            rt::end_program(0);
        case rt::kKeyF12:
            graphics_info();
            break;
        default:
            break;
    }
}

void letters_mouse_down(int button) {
    message = "";
    help_on = 0;
    // Only the left button acts. A press on the "new" button opens the chooser, and any other
    // press is judged on the board.
    if (button != 1) return;
    if (get_clicked_button() == "new") {
        letters_pick_new_picture();
    } else {
        letters_click();
    }
}
