// The picture jigsaw's puzzle: loading it from its folder, the draw order and the slots, the
// frame drawn around the board and the pieces, the sparkles of a join, and the program's own
// message box and fatal notice in its 18-pixel font.
#include <algorithm>
#include <iterator>
#include <utility>

#include "chooser.h"
#include "framework.h"
#include "pendra.h"
#include "piece_list.h"

piece_type pieces[max_pieces + 1];
int order[max_pieces + 1];
int n_pieces, rows, cols;
int join_tolerance;
int drag_piece, grab_dx, grab_dy;
int group_count;
int won;
int exit_asked;
int sevens;
int big_screen;
rt::Color bg_colour;
std::string jigsaw_name;
std::string jigsaw_path;
int several_jigsaws;
img_type picture;
img_type btn_gold, btn_green, btn_blue;
rt::ImageRef img_white, img_exit, img_frame, img_sparkle;
std::list<sparkle_type> sparkles;
rt::FontRef font18;

void reset_jigsaw_state() {
    std::fill(std::begin(pieces), std::end(pieces), piece_type{});
    std::fill(std::begin(order), std::end(order), 0);
    n_pieces = rows = cols = 0;
    join_tolerance = 0;
    drag_piece = grab_dx = grab_dy = 0;
    group_count = 0;
    won = 0;
    exit_asked = 0;
    sevens = 0;
    big_screen = 1;
    bg_colour = {0, 0, 0};
    jigsaw_name = "";
    jigsaw_path = "";
    several_jigsaws = 0;
    picture = img_type{};
    btn_gold = btn_green = btn_blue = img_type{};
    img_white = img_exit = img_frame = img_sparkle = nullptr;
    sparkles.clear();
    font18 = nullptr;
    img_bgd = nullptr;  // the chooser loads its background at its first grid
    reset_celebration_state();
}

namespace {
constexpr const char* kNoJigsaw = "Unable to find a jigsaw";
// Offsets beyond this lie far off the screen either way; holding them here keeps every sum of
// positions well inside the range of int.
constexpr int kFarOff = 1 << 20;
}

// ---------------------------------------------------------------------------------------------
// Loading

int tolerance_for(int pieces_in_puzzle) { return (370 - pieces_in_puzzle) / 7; }

void load_jigsaw() {
    picture.img = rt::load_image(folder_file(jigsaw_path, "tn.png"), 0);
    if (!picture.img) jigsaw_fatal_message(kNoJigsaw);
    rt::mid_handle_image(picture.img);
    picture.x = rt::image_width(picture.img) / 2;
    picture.y = rt::image_height(picture.img) / 2;
    picture.visible = 0;
    picture.carrying = 0;

    std::optional<piece_list> list = piece_list::open(folder_file(jigsaw_path, "pieces.txt"));
    if (!list) jigsaw_fatal_message(kNoJigsaw);
    const int r = list->next();
    const int c = list->next();
    // A grid of no pieces, or of more than the twelve slots, is no jigsaw of this program.
    if (r < 1 || c < 1 || r > max_pieces || c > max_pieces || r * c > max_pieces)
        jigsaw_fatal_message(kNoJigsaw);
    rows = r;
    cols = c;
    n_pieces = rows * cols;
    join_tolerance = tolerance_for(n_pieces);

    shuffle_order();
    list->skip(2);
    jigsaw_load_piece_images();
    for (int k = 1; k <= n_pieces; ++k) {
        const int x = std::clamp(list->next(), -kFarOff, kFarOff);
        const int y = std::clamp(list->next(), -kFarOff, kFarOff);
        pieces[k].x0 = x + kBoardLeft;
        pieces[k].y0 = y + kBoardTop;
        pieces[k].gp = 0;
    }
    place_on_slots();
    bg_colour = list->background();

    group_count = 0;
    won = 0;
    message = "";
    drag_piece = 0;
    btn_gold.visible = 0;
    btn_green.visible = 0;
    btn_blue.visible = 0;
}

void jigsaw_load_piece_images() {
    const std::string ext = piece_extension(jigsaw_path);
    int k = 1;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c, ++k) {
            piece_type& p = pieces[k];
            p.img = load_piece_picture(jigsaw_path, k, ext);
            if (!p.img) jigsaw_fatal_message(kNoJigsaw);  // a piece that cannot be drawn
            p.n = piece_index(r - 1, c);
            p.e = piece_index(r, c + 1);
            p.w = piece_index(r, c - 1);
            p.s = piece_index(r + 1, c);
        }
    }
}

void shuffle_order() {
    for (int k = 1; k <= n_pieces; ++k) order[k] = k;
    for (int i = 0; i < 1000; ++i) {
        const int a = rt::rnd(1, n_pieces);
        const int b = rt::rnd(1, n_pieces);
        std::swap(order[a], order[b]);
    }
}

void place_on_slots() {
    for (int i = 1; i <= n_pieces; ++i) {
        pieces[order[i]].x = slot_table[i].x;
        pieces[order[i]].y = slot_table[i].y;
    }
}

int piece_index(int r, int c) {
    if (r < 1 || r > rows || c < 1 || c > cols) return 0;
    return (r - 1) * cols + c;
}

// ---------------------------------------------------------------------------------------------
// Drawing

namespace {

// The carried piece, or its whole group in piece-number order, drawn again with a shadow.
void draw_carried() {
    const int g = pieces[drag_piece].gp;
    auto each_member = [&](auto&& draw) {
        if (g == 0) {
            draw(pieces[drag_piece]);
            return;
        }
        for (int i = 1; i <= n_pieces; ++i)
            if (pieces[i].gp == g) draw(pieces[i]);
    };
    const rt::Blend blend = rt::get_blend();
    rt::set_color(8, 8, 8);
    rt::set_blend(rt::Blend::Alpha);
    rt::set_alpha(0.4);
    each_member([](const piece_type& p) { rt::draw_image(p.img, p.x + 10, p.y + 10); });
    rt::set_alpha(1.0);
    rt::set_blend(blend);
    rt::set_color(255, 255, 255);
    each_member([](const piece_type& p) { rt::draw_image(p.img, p.x, p.y); });
}

void draw_end_button(const img_type& button) {
    if (button.visible != 0 && button.img) rt::draw_image(button.img, button.x, button.y);
}

}  // namespace

void draw_jigsaw() {
    rt::set_cls_color(bg_colour.r, bg_colour.g, bg_colour.b);
    rt::cls();
    draw_board();
    rt::set_color(255, 255, 255);
    for (int k = 1; k <= n_pieces; ++k) {
        const piece_type& p = pieces[order[k]];
        rt::draw_image(p.img, p.x, p.y);
    }
    if (picture.visible != 0) rt::draw_image(picture.img, picture.x, picture.y);
    if (drag_piece != 0) draw_carried();
    draw_sparkles();
    if (puzzle_solved() != 0 && pieces[1].x == pieces[1].x0 && pieces[1].y == pieces[1].y0)
        rt::draw_image(img_frame, 512, 384);
    draw_end_button(btn_green);
    draw_end_button(btn_gold);
    draw_end_button(btn_blue);
    if (!message.empty()) {
        help_on = 0;
        jigsaw_show_message("");
    }
    if (help_on == 1) show_lines(help_lines);
    if (exit_asked == 1) rt::draw_image(img_exit, 512, 359);
}

void draw_board() {
    const rt::Blend blend = rt::get_blend();
    rt::set_blend(rt::Blend::Alpha);
    rt::set_alpha(0.5);
    rt::set_color(100, 100, 100);
    rt::draw_rect(kBoardLeft, kBoardTop, kBoardWidth, kBoardHeight);
    rt::set_color(255, 255, 255);
    rt::set_alpha(1.0);
    rt::set_blend(blend);
}

// ---------------------------------------------------------------------------------------------
// Message box and fatal notice

void jigsaw_show_message(const std::string& text) {
    const std::string& shown = text.empty() ? message : text;
    const rt::Blend blend = rt::get_blend();
    rt::set_font(font18);
    const int tw = rt::text_width(shown);
    const int th = rt::text_height(shown);
    const int w = rt::graphics_width();
    const int h = rt::graphics_height();
    rt::set_blend(rt::Blend::Alpha);
    rt::set_alpha(0.5);
    rt::set_color(64, 64, 255);
    rt::draw_rect(w / 2 - tw / 2 - 12, h / 2 - th / 2 - 12, tw + 24, th + 24);
    rt::set_color(0, 255, 255);
    rt::draw_rect(w / 2 - tw / 2 - 10, h / 2 - th / 2 - 10, tw + 20, th + 20);
    rt::set_alpha(1.0);
    rt::set_color(0, 0, 0);
    draw_centred_text(shown, w / 2 + 1, h / 2 + 1, 1, 1);
    rt::set_color(255, 255, 192);
    draw_centred_text(shown, w / 2, h / 2, 1, 1);
    rt::set_color(255, 255, 255);
    rt::set_blend(blend);
}

namespace {

// The notice itself; the framework's fatal_message hands every text here once it is installed,
// the sound players' missing-file texts included. Ends with exit code 1: the program gave up.
void jigsaw_notice(const std::string& text) {
    if (!rt::graphics_open()) rt::end_program(1);
    rt::set_transform(0, 1, 1);
    rt::set_cls_color(0, 0, 0);
    rt::cls();
    jigsaw_show_message(text + " - press any key");
    // Only a key pressed once the notice is up answers it: one typed before would take it away
    // before it could be read.
    rt::flush_keys();
    rt::flip();
    while (!rt::app_terminate()) {
        const rt::Event event = rt::wait_event();
        if (event.type == rt::EventType::KeyDown || event.type == rt::EventType::AppTerminate)
            break;
    }
    rt::end_program(1);
}

}  // namespace

void install_jigsaw_notice() { set_fatal_handler(jigsaw_notice); }

void jigsaw_fatal_message(const std::string& text) {
    install_jigsaw_notice();
    fatal_message(text);
}

// ---------------------------------------------------------------------------------------------
// Solved state and sparkles

int puzzle_solved() {
    if (n_pieces < 1 || pieces[1].gp == 0) return 0;
    for (int i = 1; i <= n_pieces; ++i)
        if (pieces[i].gp != pieces[1].gp) return 0;
    return 1;
}

void add_sparkle(piece_type& p1, piece_type& p2) { sparkles.push_back({&p1, &p2, 0}); }

double sparkle_scale(int i) { return (i <= 20 ? i : 41 - i) / 40.0; }

void draw_sparkles() {
    for (auto it = sparkles.begin(); it != sparkles.end();) {
        sparkle_type& sp = *it;
        ++sp.i;
        if (sp.i >= 41) {
            it = sparkles.erase(it);
            continue;
        }
        const double k = sparkle_scale(sp.i);
        rt::set_scale(k, k);
        rt::set_color(255, 255, 255);
        rt::draw_image(img_sparkle, (sp.p1->x + sp.p2->x) / 2, (sp.p1->y + sp.p2->y) / 2);
        rt::set_scale(1, 1);
        ++it;
    }
}
