/*
 * Loads a chosen picture folder's template, final picture and piece list, and keeps every piece
 * hidden at first. A left press on a piece's own pixels reveals it. Each frame fills the list's
 * background colour, draws the revealed pieces at their positions, and then either blends the
 * template over them or, once every piece is revealed, draws the final picture. N picks a new
 * picture and reloads it, and R hides every piece again. All state lives in the uncover namespace
 * globals, which uncover_main resets before anything else.
 */
#include "uncover.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "chooser.h"
#include "framework.h"
#include "piece_list.h"

namespace uncover {

// Only slots 1 to n_pieces hold pieces from the list.
std::array<piece_type, max_pieces + 1> pieces;
int n_pieces;
std::string picture_name;
std::string picture_path;
rt::ImageRef img_template;
rt::ImageRef img_final;
rt::Color bg_colour;
rt::ImageRef img_white;

void reset_uncover_state() {
    pieces.fill(piece_type{});
    n_pieces = 0;
    picture_name = "";
    picture_path = "";
    img_template = nullptr;
    img_final = nullptr;
    bg_colour = kDefaultBackground;
    img_white = nullptr;
}

namespace {

constexpr const char* kNoPuzzle = "Unable to find a jigsaw";
// Centres beyond this lie far off the screen either way; holding them here keeps every sum of
// positions well inside the range of int.
constexpr int kFarOff = 1 << 20;

// A picture the puzzle cannot do without: the notice names it when it is missing or broken.
rt::ImageRef load_needed(const std::string& path, int flags) {
    rt::ImageRef img = rt::load_image(path, flags);
    if (!img) fatal_message("Can't find " + path);
    return img;
}

}  // namespace

}  // namespace uncover

using namespace uncover;

// ---------------------------------------------------------------------------------------------
// Start-up

void uncover_main() {
    reset_uncover_state();
    init_imports();
    set_title_and_version("Uncover", "1.4");
    set_graphics_or_window();
    load_pointer();
    seed_random();
    // The white image is loaded before any press can test a piece. The picture is chosen before
    // load_uncover, which builds the path from its name.
    uncover_start_up();
    load_message_font();
    start_timer();
    help_lines = {"N - New picture", "R - Reset"};
    uncover_choose_picture();
    load_uncover();
    for (;;) {
        draw_uncover();
        draw_pointer();
        rt::flip();
        uncover_event(rt::wait_event());
        end_if_close_requested();
    }
}

namespace uncover {

// This one-pixel probe stands in for the mouse in mouse_on_piece.
void uncover_start_up() { img_white = load_needed("images/uncover/white.bmp", 0); }

// ---------------------------------------------------------------------------------------------
// The chooser

void uncover_choose_picture() { choose_picture(uncover_chooser, picture_name); }

// ---------------------------------------------------------------------------------------------
// Loading a picture

void load_uncover() {
    picture_path = "images/uncover/" + picture_name;
    img_template = load_needed(folder_file(picture_path, "template.png"), rt::kMasked);
    img_final = load_needed(folder_file(picture_path, "final.png"), rt::kDefaultFlags);

    std::optional<piece_list> list = piece_list::open(folder_file(picture_path, "pieces.txt"));
    if (!list) fatal_message(kNoPuzzle);
    // The first two numbers are multiplied to give the piece count, so 4 and 3 give 12. They are
    // multiplied in 64 bits so that two large values cannot overflow.
    const int64_t a = list->next();
    const int64_t b = list->next();
    const int64_t count = a * b;
    // The pieces array has room for max_pieces: a longer list is no puzzle of this program.
    if (count > max_pieces) fatal_message(kNoPuzzle);
    // A count of zero or less leaves no pieces. all_uncovered then returns 1 at once, and the
    // final picture is shown straight away.
    n_pieces = count > 0 ? int(count) : 0;
    // Two more numbers are skipped. After them come an x, y pair for each piece, in piece order.
    list->skip(2);
    for (int k = 1; k <= n_pieces; ++k) {
        piece_type& p = pieces[k];
        p.x = std::clamp(list->next(), -kFarOff, kFarOff);
        p.y = std::clamp(list->next(), -kFarOff, kFarOff);
        p.visible = 0;
        p.img = load_piece_picture(picture_path, k, ".bmp");
        if (!p.img) fatal_message("Can't find " + folder_file(picture_path, std::to_string(k) + ".bmp"));
    }
    // The background colour is read from the list after the piece positions.
    bg_colour = list->background();
    message = "";
    help_on = 0;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void draw_uncover() {
    rt::set_cls_color(bg_colour.r, bg_colour.g, bg_colour.b);
    rt::cls();
    rt::set_color(255, 255, 255);
    for (int k = 1; k <= n_pieces; ++k) {
        if (pieces[k].visible == 1) rt::draw_image(pieces[k].img, pieces[k].x, pieces[k].y);
    }
    // Until every piece is revealed, the template is blended over the pieces and a light grey
    // one-pixel frame surrounds the screen.
    if (all_uncovered() == 1) {
        rt::draw_image(img_final, 0, 0);
    } else {
        const rt::Blend blend = rt::get_blend();
        rt::set_blend(rt::Blend::Alpha);
        rt::draw_image(img_template, 0, 0);
        rt::set_blend(blend);
        rt::set_color(209, 209, 209);
        draw_frame(0, 0, 800, 600, 1);
        rt::set_color(255, 255, 255);
    }
    draw_boxes();
}

// ---------------------------------------------------------------------------------------------
// Uncovering

int mouse_on_piece(int i) {
    const piece_type& p = pieces[i];
    return p.img && img_white &&
                   rt::images_collide(p.img, p.x, p.y, 0, img_white, rt::mouse_x(), rt::mouse_y(), 0)
               ? 1
               : 0;
}

// The lowest-numbered piece under the mouse wins, even one already revealed. Pressing a revealed
// piece simply sets it visible again.
int uncover_piece_under_mouse() {
    for (int k = 1; k <= n_pieces; ++k)
        if (mouse_on_piece(k) == 1) return k;
    return 0;
}

// With no pieces, this returns 1.
int all_uncovered() {
    for (int k = 1; k <= n_pieces; ++k)
        if (pieces[k].visible != 1) return 0;
    return 1;
}

void reset_pieces() {
    for (int k = 1; k <= n_pieces; ++k) pieces[k].visible = 0;
    help_on = 0;
}

// ---------------------------------------------------------------------------------------------
// Event handlers

void uncover_key(int key) {
    message = "";
    switch (key) {
        // The shared routine is given the chooser and the loader. load_uncover also clears the
        // message and the key list.
        case 'N': pick_new_picture(picture_name, uncover_choose_picture, load_uncover); break;
        case 'R': reset_pieces(); break;
        default: shared_key(key, true); break;
    }
}

void uncover_mouse_down(int button) {
    message = "";
    if (button != 1) return;
    const int k = uncover_piece_under_mouse();
    // A press that misses every piece changes nothing.
    if (k != 0) pieces[k].visible = 1;
}

void uncover_event(const rt::Event& event) {
    switch (event.type) {
        case rt::EventType::AppTerminate: rt::end_program(0);
        case rt::EventType::KeyDown: uncover_key(event.data); break;
        case rt::EventType::MouseDown: uncover_mouse_down(event.data); break;
        default: break;
    }
}

}  // namespace uncover
