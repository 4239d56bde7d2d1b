// The letters jigsaw's board: the two layouts, a new round from the piece list, the choice of the
// target, drawing, clicks on the tray and the ghosts, the flight home and the finale.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework.h"
#include "piece_list.h"
#include "quillo.h"

// Pieces are indexed 1 to kPieceCount and slot 0 is never used. Each piece has a tray spot (lx,
// ly), a home on the board (x, y), a done flag and its image.
piece_type pieces[kPieceCount + 1];
// The piece the player must find next, or 0 when there is none. It is 0 after the last piece is
// placed and while a piece is flying home.
int target;
int placed;
// Holds the letters of wrong pieces clicked since the last right one, and a letter can appear more
// than once. Both passes of draw_letters_jigsaw look letters up in it to colour them red, and a
// right click or a new round empties it.
std::string wrong_letters;
// When this is 1, letters are drawn in the tray and at each home. When it is 0, letters are hidden
// and a wrong piece's ghost is drawn in solid red instead.
int letters_on;
int left_handed;
int board_x, board_y;
int target_x, target_y;
int tray_x;
// These are the half width and half height of a tray letter's hit box, used both for the green
// hover colour and for clicks.
int hit_dx, hit_dy;
rt::Color clear_colour;
std::string picture_name;
std::string picture_path;
rt::ImageRef img_template;
rt::ImageRef img_white;
rt::FontRef font48;

// The places are those of the right-handed layout until layout_board sets them.
void reset_letters_state() {
    std::fill(std::begin(pieces), std::end(pieces), piece_type{});
    target = 0;
    placed = 0;
    wrong_letters = "";
    letters_on = 1;
    left_handed = 0;
    board_x = 10;
    board_y = 10;
    target_x = 640;
    target_y = 480;
    tray_x = 771;
    hit_dx = 18;
    hit_dy = 21;
    clear_colour = {128, 255, 255};
    picture_name = "";
    picture_path = "";
    img_template = nullptr;
    img_white = nullptr;
    font48 = nullptr;
}

namespace {

// Home offsets beyond this are held at it, so that a piece list of huge numbers gives no overflow
// and no flight of hours.
constexpr int kOffsetLimit = 4096;

// A value of 10000 becomes 4096 and -5000 becomes -4096.
int held_offset(int v) { return std::clamp(v, -kOffsetLimit, kOffsetLimit); }

rt::ImageRef load_needed(const std::string& path, int flags) {
    rt::ImageRef img = rt::load_image(path, flags);
    if (!img) fatal_message("Can't find " + path);
    return img;
}

}  // namespace

// The letter comes from the character code 64 + k, so 1 gives "A" and 12 gives "L".
std::string piece_letter(int k) { return std::string(1, char(64 + k)); }

// The subtraction is done in long long so that now - t0 cannot overflow int. When the counter
// wraps below t0, the now < t0 test returns at once instead of waiting forever. For example, with
// t0 = 1000 and ms = 10 it returns once now reaches 1011.
void wait_past(int t0, int ms) {
    for (;;) {
        const int now = rt::millisecs();
        if (static_cast<long long>(now) - t0 > ms || now < t0) return;
        rt::delay(1);
    }
}

// ---------------------------------------------------------------------------------------------
// Layout and rounds

void layout_board() {
    clear_colour = {128, 255, 255};
    picture_path = std::string(kPictureFolder) + "/" + picture_name;
    // The left-handed layout puts the tray at the left (x 20), the target spot at 154 and the
    // board at 278. The right-handed one puts the board at 10, the target at 640 and the tray at
    // 771.
    board_x = left_handed == 1 ? 278 : 10;
    target_x = left_handed == 1 ? 154 : 640;
    tray_x = left_handed == 1 ? 20 : 771;
    board_y = 10;
    target_y = 480;
    // Tray letters form one column 49 pixels apart from y = 25, so piece 12 sits at 25 + 49 * 11 =
    // 564.
    for (int k = 1; k <= kPieceCount; ++k) {
        pieces[k].lx = tray_x;
        pieces[k].ly = 25 + 49 * (k - 1);
    }
}

void new_round() {
    // The first four numbers of pieces.txt are skipped. After them come an x, y offset pair for
    // each piece, measured from the board's top-left corner.
    std::optional<piece_list> list = piece_list::open(folder_file(picture_path, "pieces.txt"));
    if (!list) fatal_message("Unable to find a jigsaw");
    list->skip(4);
    letters_load_piece_images();
    for (int k = 1; k <= kPieceCount; ++k) {  // three rows of four
        const int ox = held_offset(list->next());
        const int oy = held_offset(list->next());
        // The home position depends on board_x and board_y, so layout_board must run before this.
        // The L key runs them in that order. For example, board_x 10 plus offset 200 puts the home
        // at x 210.
        pieces[k].x = board_x + ox;
        pieces[k].y = board_y + oy;
        pieces[k].done = 0;
    }
    img_template = load_needed(folder_file(picture_path, "template.bmp"), rt::kDefaultFlags);
    // The first target can be any piece, because none is done yet.
    target = rt::rnd(1, kPieceCount);
    placed = 0;
    wrong_letters = "";
    message = "";
    // This hides the "another go" button until the last piece is placed.
    set_buttons("new", 0);
}

void letters_load_piece_images() {
    // The extension is worked out once for the folder. A missing image for any piece stops the
    // program with the file's name.
    const std::string ext = piece_extension(picture_path);
    for (int k = 1; k <= kPieceCount; ++k) {
        pieces[k].img = load_piece_picture(picture_path, k, ext);
        if (!pieces[k].img)
            fatal_message("Can't find " + folder_file(picture_path, std::to_string(k) + ext));
    }
}

void next_target() {
    // Setting target to 0 here is what hides the target spot once the board is full.
    if (placed >= kPieceCount) {
        target = 0;
        return;
    }
    bool any_left = false;
    for (int k = 1; k <= kPieceCount; ++k) any_left = any_left || pieces[k].done == 0;
    if (!any_left) {
        target = 0;
        return;
    }
    // A piece is drawn at random until one is not done. It must also differ from the current
    // target, unless this is the last piece. letters_click clears target before calling, so the
    // rule matters only for the Enter key. If placed counts the done pieces, the exception for the
    // last piece keeps this loop from running forever.
    for (;;) {
        const int r = rt::rnd(1, kPieceCount);
        if ((r != target || placed == kPieceCount - 1) && pieces[r].done == 0) {
            target = r;
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing

void draw_letters_jigsaw() {
    // The blend in use is saved so that each ghost's alpha blend can be undone.
    const rt::Blend noted = rt::get_blend();
    rt::set_font(font48);
    rt::set_cls_color(clear_colour.r, clear_colour.g, clear_colour.b);
    rt::cls();
    rt::set_color(100, 100, 100);
    rt::draw_rect(board_x, board_y, kBoardW, kBoardH);
    rt::set_color(255, 255, 255);

    // In the first pass, done pieces are drawn solid at their homes. Other pieces are drawn as
    // ghosts at alpha 0.2, or as solid red ghosts when letters are off and the piece was a wrong
    // guess.
    for (int k = 1; k <= kPieceCount; ++k) {
        const piece_type& p = pieces[k];
        if (!p.img) continue;
        if (p.done == 1) {
            rt::draw_image(p.img, p.x, p.y);
            continue;
        }
        rt::set_blend(rt::Blend::Alpha);
        if (letters_on == 0 && wrong_letters.find(piece_letter(k)) != std::string::npos) {
            rt::set_color(255, 0, 0);
            rt::set_alpha(1.0);
        } else {
            rt::set_alpha(0.2);
        }
        rt::draw_image(p.img, p.x, p.y);
        rt::set_blend(noted);
        rt::set_alpha(1.0);
        rt::set_color(255, 255, 255);
    }

    // In the second pass, the letters of pieces not yet placed are coloured red for a wrong guess,
    // green when the mouse is on the tray letter, and pale yellow otherwise. The colour affects
    // the text only when letters_on is 1.
    for (int k = 1; k <= kPieceCount; ++k) {
        const piece_type& p = pieces[k];
        if (p.done == 1) continue;
        if (wrong_letters.find(piece_letter(k)) != std::string::npos) {
            rt::set_color(255, 0, 0);
        } else if (std::abs(rt::mouse_x() - p.lx) < hit_dx && std::abs(rt::mouse_y() - p.ly) < hit_dy) {
            rt::set_color(0, 255, 0);
        } else {
            rt::set_color(255, 255, 192);
        }
        if (letters_on == 1) {
            draw_shadow_text(piece_letter(k), p.lx, p.ly, 1, 1, 1);
            draw_shadow_text(piece_letter(k), p.x, p.y, 1, 1, 1);
        }
    }

    rt::set_color(255, 255, 255);
    // The template covers the board until the last piece is placed. After that the finished
    // picture shows uncovered.
    if (placed < kPieceCount && img_template) rt::draw_image(img_template, board_x, board_y);
    // The frame is built in layers: white, then black one pixel further in, then a one-pixel white
    // line at the board's edge.
    draw_outer_frame(board_x, board_y, kBoardW, kBoardH, 6);
    rt::set_color(0, 0, 0);
    draw_outer_frame(board_x, board_y, kBoardW, kBoardH, 5);
    rt::set_color(255, 255, 255);
    draw_frame(board_x, board_y, kBoardW, kBoardH, 1);

    if (target != 0) draw_piece_shadowed(target, target_x, target_y);
    draw_buttons();
    // An open message turns the key list off, so that the two are never drawn together.
    if (!message.empty()) {
        help_on = 0;
        show_message("", 0);
    }
    if (help_on == 1) show_lines(help_lines);
}

// A shadow at 40% alpha is drawn 10 pixels right and down, and then the piece is drawn over it at
// full colour.
void draw_piece_shadowed(int i, int x, int y) {
    const piece_type& p = pieces[i];
    if (!p.img) return;
    const rt::Blend noted = rt::get_blend();
    rt::set_blend(rt::Blend::Alpha);
    rt::set_color(8, 8, 8);
    rt::set_alpha(0.4);
    rt::draw_image(p.img, x + 10, y + 10);
    rt::set_color(255, 255, 255);
    rt::set_alpha(1.0);
    rt::draw_image(p.img, x, y);
    rt::set_blend(noted);
}

// ---------------------------------------------------------------------------------------------
// Clicks

int mouse_on_piece(int i) {
    const piece_type& p = pieces[i];
    // This is a pixel overlap between the piece at its home and the white image at the mouse, so
    // clicking a ghost counts as a hit. If either image is missing, the result is 0.
    if (!p.img || !img_white) return 0;
    return rt::images_collide(p.img, p.x, p.y, 0, img_white, rt::mouse_x(), rt::mouse_y(), 0) ? 1
                                                                                              : 0;
}

// Only the first piece not yet done that is hit by the mouse, either on its tray letter or on its
// ghost, is acted on. The early return means one click never judges two pieces.
void letters_click() {
    for (int k = 1; k <= kPieceCount; ++k) {
        piece_type& p = pieces[k];
        if (p.done == 1) continue;
        // For a tray letter at (771, 25), the box runs from 753 to 789 across and from 4 to 46
        // down.
        const bool hit = mouse_in(p.lx - hit_dx, p.ly - hit_dy, p.lx + hit_dx, p.ly + hit_dy) != 0 ||
                         mouse_on_piece(k) != 0;
        if (!hit) continue;
        if (k == target) {
            // The piece is marked done before its flight. That way draw_letters_jigsaw draws it
            // solid wherever fly_home has moved it.
            p.done = 1;
            ++placed;
            wrong_letters = "";
            // The target is cleared before the flight so the target spot stays empty while the
            // piece travels.
            target = 0;
            fly_home(k);
            next_target();
            // At the last piece next_target has already set target to 0. The finale then plays and
            // the "new" button is shown.
            if (placed == kPieceCount) {
                finale();
                set_buttons("new", 1);
            }
        } else {
            wrong_letters += piece_letter(k);
        }
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// The flight home

void fly_home(int i) {
    piece_type& p = pieces[i];
    const int home_x = p.x, home_y = p.y;
    // The flight runs from the target spot to the home. A piece whose home is the target spot does
    // not move.
    const double dx = home_x - target_x, dy = home_y - target_y;
    const double d = std::hypot(dx, dy);
    if (d < 1e-9) return;  // already home
    double r = std::hypot(double(pieces[1].x - target_x), double(pieces[1].y - target_y));
    // Every piece flies at piece 1's speed (about 150 frames for piece 1); with piece 1's home on
    // the target spot the flying piece takes 150 frames of its own.
    if (r < 1e-9) r = d;
    // For example, with r = 300 and a flat distance of d = 600, step_x = 600 * 300 / (150 * 600) =
    // 2. That gives 2 pixels per frame and about 300 frames.
    const double step_x = dx * r / (150.0 * d), step_y = dy * r / (150.0 * d);
    const double step = r / 150.0;
    double fx = target_x, fy = target_y;
    double travelled = 0;
    for (;;) {
        const int t0 = rt::millisecs();
        // Positions are truncated to whole pixels each frame, while fx and fy keep the fractional
        // part.
        p.x = int(fx);
        p.y = int(fy);
        draw_letters_jigsaw();
        draw_piece_shadowed(i, p.x, p.y);
        rt::flip();
        // Each frame lasts more than 10 ms, however fast drawing is.
        wait_past(t0, 10);
        fx += step_x;
        fy += step_y;
        travelled += step;
        // Either axis within 2 pixels ends the flight; a piece that has come the whole way ends
        // it too, where a long step carries it past its home on both axes.
        if (std::fabs(fx - home_x) < 2.0 || std::fabs(fy - home_y) < 2.0 || travelled >= d) {
            // The piece snaps to its exact home, whatever truncation or overshoot left behind.
            p.x = home_x;
            p.y = home_y;
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The finale

void finale() {
    // The board is drawn, shown, and drawn again, so both buffers hold it before praise grabs the
    // screen. The praise is centred at (400, 500) in size 48, and then the screen is held for five
    // seconds.
    draw_letters_jigsaw();
    rt::flip();
    draw_letters_jigsaw();
    praise(400, 500, 48);
    rt::delay(5000);
}
