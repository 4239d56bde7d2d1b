// The quiz engine and its bouncing-picture finale.
#include "quiz_engine.h"

#include <algorithm>
#include <cmath>
#include <utility>

// ---------------------------------------------------------------------------------------------
// Settings

const quiz_settings_type category_quiz_settings{
    "images/quiz/", {"landmarks", "movies", "cities", "famous couples"}, 1, 1};
// The set quiz has no small-font sets, keeps the set name as the title and has no "categories"
// button.
const quiz_settings_type set_quiz_settings{"images/duet/", {}, 0, 0};

namespace {
// The category quiz's settings until use_settings changes them; reset_quiz_state restores this.
const quiz_settings_type* settings = &category_quiz_settings;
}  // namespace

const quiz_settings_type& quiz_settings() { return *settings; }
void use_settings(const quiz_settings_type& s) { settings = &s; }

// ---------------------------------------------------------------------------------------------
// Round state

std::string category;
// load_set compares this with category to decide whether to resume or reload.
std::string loaded_category;
std::array<rt::ImageRef, 13> pics;
std::array<std::string, 13> answers;
// After shuffle_orders, no step shows its own picture number, and ans_order never matches
// pic_order in the same slot.
std::array<int, 13> pic_order;
std::array<int, 13> ans_order;
std::array<int, 13> pic_done;
int current;
int wrong_pick;
int answered;
int clicks;
int finale_shown;
rt::ImageRef img_bgd;
rt::ImageRef img_head;
rt::FontRef font18, font22, font44;

void reset_quiz_state() {
    settings = &category_quiz_settings;
    category = "";
    loaded_category = "";
    pics = {};
    answers = {};
    pic_order = {};
    ans_order = {};
    pic_done = {};
    current = 0;
    wrong_pick = 0;
    answered = 0;
    clicks = 0;
    finale_shown = 0;
    img_bgd = nullptr;
    img_head = nullptr;
    font18 = font22 = font44 = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Loading and fonts

rt::ImageRef load_needed_image(const std::string& path, int flags) {
    rt::ImageRef img = rt::load_image(path, flags);
    if (!img) fatal_message("Can't find " + path);
    return img;
}

namespace {
// The font file is opened again on each call, once per size.
rt::FontRef load_quiz_font(int size) {
    const std::string path = "fonts/Tahoma.ttf";
    rt::FontRef f = rt::load_font(path, size, true);
    if (!f) fatal_message("Can't find " + path);
    return f;
}
}  // namespace

void load_quiz_fonts(bool want18) {
    if (want18) font18 = load_quiz_font(18);
    font22 = load_quiz_font(22);
    font44 = load_quiz_font(44);
}

void load_backdrop() {
    // Both files come from settings->set_folder, so use_settings must run first.
    img_bgd = load_needed_image(settings->set_folder + "bgd.jpg", rt::kDefaultFlags);
    img_head = load_needed_image(settings->set_folder + "head.png", rt::kDefaultFlags);
    rt::mid_handle_image(img_head);
}

// ---------------------------------------------------------------------------------------------
// Loading a set

void load_set() {
    // The round in progress goes on when its own set is chosen again.
    if (category == loaded_category && answered < n_pics) return;

    // For example "images/quiz/" + "movies" + "/" gives the pictures "images/quiz/movies/1.jpg" to
    // "12.jpg" and "images/quiz/movies/ans.txt".
    const std::string folder = settings->set_folder + category + "/";
    for (int i = 1; i <= n_pics; ++i) {
        pics[i] = load_needed_image(folder + std::to_string(i) + ".jpg", 0);
        rt::mid_handle_image(pics[i]);
        // Both orders start from the identity before reshuffle, so shuffle_orders always begins
        // from the same state.
        pic_order[i] = i;
        ans_order[i] = i;
    }
    const std::string ans_path = folder + "ans.txt";
    auto file = rt::TextFile::open(ans_path);
    if (!file) fatal_message("Can't find " + ans_path);
    // A short list leaves the missing answers empty: read_line gives "" at the end.
    for (int i = 1; i <= n_pics; ++i) answers[i] = file->read_line();

    // loaded_category is set only after every picture and answer is read.
    reshuffle();
    loaded_category = category;
}

void reshuffle() {
    // Clears every slot, slot 0 included.
    std::fill(pic_done.begin(), pic_done.end(), 0);
    shuffle_orders();
    current = 1;
    wrong_pick = 0;
    answered = 0;
    clicks = 0;
    finale_shown = 0;
    // Hides the key list at the start of each round.
    help_on = 0;
    if (settings->categories_button) set_buttons("categories", 0);
}

void shuffle_orders() {
    // The two draws may be equal, leaving the order as it was; the do-while loops below simply try
    // again.
    auto swap_two = [](std::array<int, 13>& order) {
        int a = rt::rnd(1, n_pics);
        int b = rt::rnd(1, n_pics);
        std::swap(order[a], order[b]);
    };
    auto pic_fixed = [] {
        for (int i = 1; i <= n_pics; ++i)
            if (pic_order[i] == i) return true;
        return false;
    };
    auto ans_matches = [] {
        for (int i = 1; i <= n_pics; ++i)
            if (ans_order[i] == pic_order[i]) return true;
        return false;
    };
    // At least one swap is always made. Random swaps repeat until no step shows its own picture
    // number; then the answers are swapped until no list slot i holds the answer of step i's
    // picture.
    do swap_two(pic_order);
    while (pic_fixed());
    do swap_two(ans_order);
    while (ans_matches());
}

// ---------------------------------------------------------------------------------------------
// Clicks

slot_rect_type slot_rect(int i) {
    // For example slot 1 is (602, 2, 792, 47) and slot 12 is (602, 552, 792, 597).
    int top = list_y + list_step * (i - 1);
    return {list_x, top, list_x + box_w, top + box_h};
}

void quiz_click() {
    if (current == 0) return;
    const rt::ImageRef& p = pics[pic_order[current]];
    // A picture that was never loaded ignores the click.
    if (!p) return;
    int w = rt::image_width(p), h = rt::image_height(p);
    // The picture's handle is at its centre (pic_x, pic_y), so this is its full rectangle;
    // clicking it moves on to the next unanswered picture without counting a click.
    if (mouse_in(pic_x - w / 2, pic_y - h / 2, pic_x + w / 2, pic_y + h / 2)) {
        next_picture();
        return;
    }
    // Answered slots are skipped, and the first slot holding the pointer takes the press.
    for (int i = 1; i <= n_pics; ++i) {
        int k = ans_order[i];
        if (pic_done[k]) continue;
        slot_rect_type r = slot_rect(i);
        if (!mouse_in(r.x1, r.y1, r.x2, r.y2)) continue;
        // Each press on a live slot counts, except taking back the red frame, where the count is
        // undone below.
        ++clicks;
        if (i == wrong_pick) {
            // Taking the red frame back costs nothing.
            wrong_pick = 0;
            --clicks;
        } else if (k == pic_order[current]) {
            pic_done[k] = 1;
            ++answered;
            wrong_pick = 0;
            play_magic();
        } else {
            // A wrong answer moves the red frame here, away from any slot it framed before.
            wrong_pick = i;
        }
        return;
    }
}

void next_picture() {
    // current becomes 0 only here, once all 12 are answered; draw_quiz_screen reads that as the
    // end of the round.
    if (answered >= n_pics) {
        current = 0;
    } else {
        // Steps wrap around: from 12, 12 % 12 + 1 gives 1. The loop ends because answered < 12
        // leaves some picture undone. For example, from step 5 with the pictures of steps 6 and 7
        // done, it stops at 8.
        do current = current % n_pics + 1;
        while (pic_done[pic_order[current]]);
    }
    wrong_pick = 0;
}

// ---------------------------------------------------------------------------------------------
// The quiz screen

rt::FontRef answer_font() {
    const auto& small = settings->small_font_sets;
    // For the category quiz, "landmarks" and the other listed sets use font18; font18 is loaded
    // only when run_quiz_program's program asks for it.
    if (std::find(small.begin(), small.end(), category) != small.end()) return font18;
    return font22;
}

std::string quiz_title() {
    return settings->title_case_title ? title_case(category, 0) : category;
}

namespace {

// An answer in its box: dark red, the text centred in pale yellow, in alpha blend.
void draw_answer_text(const std::string& text, int left, int top, rt::Blend restore) {
    // The box is drawn in dark red, the text in pale yellow with alpha blend; then the caller's
    // blend and white are restored for the frames drawn next.
    rt::set_color(70, 0, 0);
    rt::draw_rect(left, top, box_w, box_h);
    rt::set_color(255, 255, 192);
    rt::set_blend(rt::Blend::Alpha);
    draw_centred_text(text, left + box_w / 2, top + 22, 1, 1);
    rt::set_blend(restore);
    rt::set_color(255, 255, 255);
}

void draw_round() {
    // Called only while current >= 1 and the picture is loaded, as draw_quiz_screen checks.
    const rt::ImageRef& p = pics[pic_order[current]];
    int w = rt::image_width(p), h = rt::image_height(p);
    rt::draw_image(p, pic_x, pic_y);
    rt::set_color(0, 0, 0);
    // A 1-px black frame lies on the picture's edge, and a 2-px white frame lies 2 px outside it.
    draw_frame(pic_x - w / 2, pic_y - h / 2, w, h, 1);
    rt::set_color(255, 255, 255);
    draw_frame(pic_x - w / 2 - 2, pic_y - h / 2 - 2, w + 4, h + 4, 2);

    rt::set_font(answer_font());
    // An answered picture shows its answer in a box 10 px below its bottom edge, centred on pic_x.
    if (pic_done[pic_order[current]]) {
        int left = pic_x - box_w / 2;
        int top = pic_y + h / 2 + 10;
        draw_answer_text(answers[pic_order[current]], left, top, rt::get_blend());
        draw_box(left, top, box_w, box_h);
    }

    // The blend is read once, since each draw_answer_text restores it.
    rt::Blend noted = rt::get_blend();
    for (int i = 1; i <= n_pics; ++i) {
        int k = ans_order[i];
        // Answered slots leave gaps, because positions come from the slot index i and not from a
        // running count.
        if (pic_done[k]) continue;
        slot_rect_type r = slot_rect(i);
        draw_answer_text(answers[k], r.x1, r.y1, noted);
        // The green hover frame is drawn first, so a red wrong-pick frame on the same slot lies on
        // top of it.
        if (mouse_in(r.x1, r.y1, r.x2, r.y2)) {
            rt::set_color(0, 255, 0);
            draw_frame(list_x - 6, r.y1 - 2, box_w + 12, box_h + 5, 12);
            rt::set_color(255, 255, 255);
        }
        if (i == wrong_pick) {
            rt::set_color(255, 0, 0);
            draw_frame(list_x - 4, r.y1, box_w + 8, box_h + 1, 8);
            rt::set_color(255, 255, 255);
        } else {
            draw_box(r.x1, r.y1, box_w, box_h);
        }
    }
}

}  // namespace

void draw_quiz_screen() {
    if (img_bgd) rt::draw_image(img_bgd, 0, 0);
    // The round is over only when all 12 are answered and next_picture has set current to 0.
    bool over = answered == n_pics && current == 0;
    if (over) {
        // Twelve clicks for twelve pictures means no wrong pick. The finale then runs once, from
        // inside the draw; finale_shown keeps later frames on the click count, and F replays the
        // finale.
        if (clicks == n_pics && finale_shown == 0) {
            finale_shown = 1;
            replay_finale();
        } else {
            rt::set_font(font44);
            draw_shadow_text("Number of clicks: " + std::to_string(clicks), 400, 300, 1, 1, 1);
            // The "categories" button is shown again here; reshuffle hides it.
            if (settings->categories_button) set_buttons("categories", 1);
        }
    } else if (current >= 1 && pics[pic_order[current]]) {
        draw_round();
    }
    rt::set_font(font44);
    // While in play the title is centred at x = 300, under the picture column; at the end it is
    // centred on the screen.
    draw_shadow_text(quiz_title(), over ? 400 : 300, 550, 1, 1, 1);
    draw_buttons();
    draw_boxes();
}

// ---------------------------------------------------------------------------------------------
// The menu

void run_menu(int head_y) {
    rt::Blend noted = rt::get_blend();
    // Emptying category keeps the loop running until a button press names a set.
    category = "";
    while (category.empty()) {
        rt::draw_image(img_bgd, 0, 0);
        rt::set_blend(rt::Blend::Alpha);
        rt::draw_image(img_head, 400, head_y);
        rt::set_blend(noted);
        draw_buttons();
        draw_pointer();
        rt::flip();
        menu_event(rt::wait_event());
    }
}

void menu_event(const rt::Event& ev) {
    if (ev.type == rt::EventType::AppTerminate) rt::end_program(0);
    if (ev.type == rt::EventType::KeyDown && ev.data == rt::kKeyEscape) rt::end_program(0);
    // Only left presses reach the buttons.
    if (ev.type != rt::EventType::MouseDown || ev.data != 1) return;
    std::string name = get_clicked_button();
    if (name == "exit") rt::end_program(0);
    // A press off every button gives an empty name and is ignored.
    if (!name.empty()) category = name;
}

// ---------------------------------------------------------------------------------------------
// The main and the quiz screen's loop

namespace {
// Set by run_quiz_program; quiz_event and choose_and_load dereference it, so they need that call
// first.
const quiz_program_type* program = nullptr;
}  // namespace

void run_quiz_program(const quiz_program_type& p) {
    // reset_quiz_state leaves program alone, so the order of these two lines does not matter.
    reset_quiz_state();
    program = &p;
    init_imports();
    set_title_and_version(p.title, p.version);
    use_settings(*p.settings);
    load_message_font();
    load_buttons(true);
    set_graphics_or_window(800, 600);
    load_pointer();
    seed_random();
    start_timer();
    load_quiz_fonts(p.font18);
    help_lines = {"Enter - next picture", "F - replay Finale", "N - New category",
                  "R - Reshuffle"};
    show_wait("please wait", 0, 127, 127);

    p.setup();
    choose_and_load();

    for (;;) {
        p.draw();
        draw_pointer();
        rt::flip();
        quiz_event(rt::wait_event());
    }
}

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
            program->left_press();
        } else if (ev.data == 2 && program->right_press) {
            program->right_press();
        }
        break;
    default:
        break;
    }
}

void quiz_key(int key) {
    if (shared_key(key, true)) return;
    switch (key) {
    case rt::kKeyEnter:
        if (current > 0) next_picture();
        break;
    case 'F':
        replay_finale();
        break;
    case 'N':
        // Picking the set whose round is unfinished resumes that round, because load_set returns
        // early.
        choose_and_load();
        break;
    case 'R':
        reshuffle();
        break;
    default:
        break;
    }
}

void choose_and_load() {
    program->choose();
    load_set();
}

// ---------------------------------------------------------------------------------------------
// The bouncing-picture finale

void replay_finale() { show_finale(settings->set_folder + category + "/small/", n_pics); }

void show_finale(const std::string& prefix, int n) {
    // A click made before the finale began does not end it.
    rt::flush_keys();
    rt::flush_mouse();
    // The screen is cleared, flipped and cleared again so both buffers start black; flight_step
    // draws into both, so trails build up on a clean screen.
    rt::set_cls_color(0, 0, 0);
    rt::cls();
    rt::flip();
    rt::cls();

    // Slot 0 is unused, so slots 1 to n match the file numbers.
    std::vector<rt::ImageRef> small(n + 1);
    for (int i = 1; i <= n; ++i)
        small[i] = load_needed_image(prefix + std::to_string(i) + ".jpg", 0);

    // No picture flies twice in a row (with a single picture it has to).
    int last = 0;
    for (;;) {
        int i;
        do i = rt::rnd(1, n);
        while (i == last && n > 1);
        last = i;
        // bounce_image gives 1 when a mouse press ends the finale.
        if (bounce_image(small[i])) break;
    }

    // Flushing also drops the queued presses: the press that ended the finale ends only the finale.
    rt::flush_keys();
    rt::flush_mouse();
}

// For example W = 800, H = 600 and a picture 100 x 80: it starts at x = -100 moving +5 or at x =
// 800 moving -5, with y from -80 to 520 and the floor at 530.
flight_type start_flight(int w, int h) {
    const int W = rt::graphics_width(), H = rt::graphics_height();
    flight_type f;
    f.x = -w;
    f.dx = 5;
    if (rt::rnd(1, 2) == 1) {
        f.x = W;
        f.dx = -5;
    }
    f.y = rt::rnd(-h, H - h);
    f.vy = -5.0f;
    f.floor = H - h + 10;
    return f;
}

int flight_step(flight_type& f, const rt::ImageRef& img) {
    const int W = rt::graphics_width();
    const int w = rt::image_width(img);
    // No drawing happens once the left edge reaches W or the picture sinks below the floor.
    if (f.x < W && f.y <= f.floor) {
        // Into both buffers, so that every position stays on the screen.
        rt::draw_image(img, f.x, f.y);
        rt::flip();
        rt::draw_image(img, f.x, f.y);
    }
    f.x += f.dx;
    // The cast truncates toward zero, so small upward speeds can lose a pixel.
    f.y = static_cast<int>(f.y + f.vy);
    // Gravity adds 0.6 to the speed per frame.
    f.vy += 0.6f;
    // A bounce reverses the speed, steps back up and damps it. For example, vy = 6.2 becomes -6.2,
    // y rises by 6, and vy becomes -4.96.
    if (f.y > f.floor) {
        f.vy = -f.vy;
        f.y = static_cast<int>(f.y + f.vy);
        f.vy *= 0.8f;
        play_bounce();
    }
    // A picture starting at x = W moving -5 is at W - 5 after the first step, so it is not counted
    // as gone at once.
    return f.x < -w || f.x > W;
}

int bounce_image(const rt::ImageRef& img) {
    flight_type f = start_flight(rt::image_width(img), rt::image_height(img));
    for (;;) {
        // A press of either mouse button ends the whole finale.
        if (rt::mouse_hit(1) || rt::mouse_hit(2)) return 1;
        int t0 = rt::millisecs();
        int gone = flight_step(f, img);
        // The frame lasts more than 30 ms; the wait sleeps a millisecond at a time.
        for (;;) {
            int t = rt::millisecs();
            // The t < t0 test stops the wait if millisecs wraps; the long long sum keeps t0 + 30
            // from overflowing.
            if (static_cast<long long>(t) > static_cast<long long>(t0) + 30 || t < t0) break;
            rt::delay(1);
        }
        // gone is checked after the wait, so the last frame also lasts its full time.
        if (gone) return 0;
    }
}
