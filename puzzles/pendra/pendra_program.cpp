// The picture jigsaw's main routine: start-up in its order, the chooser and its reload routine,
// and the loop with its keys and mouse presses.
#include "chooser.h"
#include "framework.h"
#include "pendra.h"

namespace {

// A picture the program cannot do without: the notice names it when it is missing.
rt::ImageRef load_needed(const std::string& path, int flags) {
    rt::ImageRef img = rt::load_image(path, flags);
    if (!img) jigsaw_fatal_message("Can't find " + path);
    return img;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Start-up

void pendra_main() {
    // Never returns; the program ends only through end_program.
    jigsaw_start_up();
    for (;;) {
        jigsaw_pass();
        end_if_close_requested();
    }
}

void jigsaw_start_up() {
    // Must come first: every global, big_screen = 1 included, takes its initial value before
    // anything loads.
    reset_jigsaw_state();
    init_imports();
    // Installed before the framework's loads, so their fatal texts also reach the jigsaw notice.
    install_jigsaw_notice();
    set_title_and_version("Tavi 12", "5.0");
    // A 1024 by 768 window when no such full-screen mode is offered: the layout needs all of it.
    if (set_graphics(1024, 768) == 0) rt::open_graphics(1024, 768, 0, 60);
    load_pointer();
    seed_random();

    // img_white is the probe that pointer_on tests pictures against.
    img_white = load_needed("images/white.bmp", 0);
    img_exit = load_needed("images/exit.png", 0);
    rt::mid_handle_image(img_exit);
    img_frame = load_needed("images/frame.png", rt::kMasked);
    rt::mid_handle_image(img_frame);

    // Needed before the first jigsaw_show_message below.
    font18 = rt::load_font("fonts/Tahoma.ttf", 18, true);
    if (!font18) jigsaw_fatal_message("Can't find fonts/Tahoma.ttf");
    message_font = font18;  // the key list and every notice use the 18-pixel font
    load_buttons(true);

    // Sparkles are drawn scaled, hence mipmapped.
    img_sparkle = load_needed("images/sparkle.png", rt::kMasked | rt::kMipmapped);
    rt::mid_handle_image(img_sparkle);

    start_timer();
    help_lines = {"N - New picture", "P - Picture on/off", "R - Reshuffle"};

    rt::set_cls_color(255, 255, 192);
    rt::cls();
    jigsaw_show_message("please wait");
    rt::flip();

    make_button("exit", "exit", 10, 10, 1, 0);
    // The order matters: the chooser sets jigsaw_name, setup_end_buttons builds jigsaw_path from
    // it, and load_jigsaw reads that folder.
    jigsaw_choose_picture();
    setup_end_buttons();
    load_jigsaw();
}

// ---------------------------------------------------------------------------------------------
// The chooser

void jigsaw_choose_picture() {
    chooser_settings s = jigsaw_chooser;
    s.message_box = jigsaw_show_message;
    if (big_screen == 0) {
        s.draw_x = s.hit_x = 2;
        s.draw_y = s.hit_y = 2;
    }
    const int found = choose_picture(s, jigsaw_name);
    // Decides whether run_celebration shows the green button.
    several_jigsaws = found > 1 ? 1 : 0;
}

void jigsaw_pick_new_picture() {
    reload_on_change(
        jigsaw_name,
        [] {
            jigsaw_show_message("please wait");
            rt::flip();
        },
        jigsaw_choose_picture,
        [] {
            // The path must be rebuilt before load_jigsaw reads from it.
            jigsaw_path = "jigsaw/" + jigsaw_name;
            load_jigsaw();
        });
}

// ---------------------------------------------------------------------------------------------
// The loop

void jigsaw_pass() {
    draw_jigsaw();
    // While a piece is carried, the piece itself shows where the pointer is.
    if (drag_piece == 0) draw_pointer();
    rt::flip();
    // Runs after the frame is shown and blocks until the glide ends or is interrupted.
    if (celebration_due()) run_celebration();

    // Blocks until an event arrives, so the screen is redrawn only after one.
    const rt::Event event = rt::wait_event();
    switch (event.type) {
        case rt::EventType::AppTerminate:
            rt::end_program(0);
        case rt::EventType::KeyDown:
            jigsaw_key(event.data);
            break;
        case rt::EventType::MouseDown:
            jigsaw_mouse_down(event.data);
            break;
        default:
            break;
    }
    // Runs after every event, ignored ones included.
    jigsaw_after_event();
}

void jigsaw_after_event() {
    if (drag_piece != 0) {
        piece_type& p = pieces[drag_piece];
        // The grab offset keeps the same point of the piece under the pointer; move_group brings
        // its group along.
        p.x = rt::mouse_x() - grab_dx;
        p.y = rt::mouse_y() - grab_dy;
        move_group(p.gp, drag_piece);
    }
    if (picture.carrying != 0) {
        picture.x = rt::mouse_x() - picture.dx;
        picture.y = rt::mouse_y() - picture.dy;
    }
    // Three 7s in a row solve the puzzle at once.
    if (sevens >= 3) {
        solve_puzzle();
        sevens = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Handlers

void jigsaw_key(int key) {
    message = "";
    // Any key also clears the message box.
    drag_piece = 0;  // a carried piece stays where it is, unjoined
    switch (key) {
        case rt::kKeyEscape:
            // A second Escape ends the program; the first only shows the exit question.
            if (exit_asked == 1) rt::end_program(0);
            exit_asked = 1;
            break;
        case '7':
            ++sevens;
            break;
        case '9':
            // Replays the celebration once the puzzle is solved, as the gold button does.
            if (puzzle_solved() != 0) won = 0;
            break;
        case rt::kKeyF1:
        case 'H':
            help_on = help_on == 0 ? 1 : 0;
            break;
        case 'N':
            stop_music();
            jigsaw_pick_new_picture();
            break;
        case 'P':
            picture.visible = picture.visible == 0 ? 1 : 0;
            picture.carrying = 0;
            break;
        case 'R':
            stop_music();
            load_jigsaw();
            break;
        case 'X':
            message = about_text();
            break;
        case rt::kKeyF12:
            graphics_info();
            break;
        default:
            break;
    }
    // Any other key breaks a run of 7s, so only consecutive presses count.
    if (key != '7') sevens = 0;
    if (key != rt::kKeyEscape) exit_asked = 0;
}

void jigsaw_mouse_down(int button) {
    help_on = 0;
    // Every button clicks, but only the left one (1) acts.
    play_click();
    message = "";
    if (button == 1) jigsaw_click();
}
