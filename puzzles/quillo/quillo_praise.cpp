// The praise flash: the screen darkened to blue and a phrase of praise written over it one letter
// at a time, each letter announced by a seven-frame burst of light and fading in under its end.
// Every picture that must stay is drawn and shown twice, so that both display buffers hold it.
#include "framework.h"
#include "quillo.h"

namespace {

const char* const kPhrases[] = {"CONGRATULATIONS!", "WELL DONE!", "GREAT WORK!", "IMPRESSIVE!"};

// The pale yellow letter at alpha a with its top-left at (x - w/2, y - h/2).
void draw_praise_letter(const std::string& letter, int x, int y, int w, int h, double a) {
    rt::set_blend(rt::Blend::Alpha);
    rt::set_alpha(a);
    rt::set_color(255, 255, 128);
    rt::draw_text(letter, x - w / 2, y - h / 2);
    rt::set_color(255, 255, 255);
    rt::set_alpha(1.0);
}

void draw_flash(const rt::ImageRef& frame, int x, int y, rt::Blend noted) {
    rt::set_color(255, 255, 255);
    rt::set_alpha(1.0);
    rt::set_blend(rt::Blend::Light);
    rt::draw_image(frame, x, y);
    rt::set_blend(noted);
}

}  // namespace

std::string flash_frame_path(int k) { return "images/flash/1/" + std::to_string(k) + ".png"; }

std::string praise_phrase(int n) { return n >= 0 && n <= 3 ? kPhrases[n] : ""; }

void praise(int x, int y, int size) {
    flash_text(praise_phrase(rt::rnd(0, 3)), x, y, size, 0, 0, 150);
}

void flash_text(const std::string& text, int x, int y, int size, int r, int g, int b) {
    const rt::FontRef font = rt::load_font(kPraiseFont, size, true);
    if (!font) fatal_message(std::string("Can't find ") + kPraiseFont);
    const rt::ImageRef copy = rt::create_image(800, 600, 1, rt::kDefaultFlags);
    rt::grab_image(copy, 0, 0);
    for (int pass = 0; pass < 2; ++pass) {
        rt::set_color(r, g, b);
        rt::draw_image(copy, 0, 0);
        rt::set_color(255, 255, 255);
        rt::flip();
    }
    rt::set_font(font);
    const int half_w = rt::text_width(text) / 2;
    const int half_h = rt::text_height(text) / 2;
    int running_x = x;
    for (char c : text) running_x += flash_letter(std::string(1, c), running_x - half_w, y - half_h);
}

int flash_letter(const std::string& letter, int x, int y) {
    rt::ImageRef frames[kFlashFrames + 1];
    for (int k = 1; k <= kFlashFrames; ++k) {
        frames[k] = rt::load_image(flash_frame_path(k), rt::kDefaultFlags);
        if (!frames[k]) fatal_message("Can't find " + flash_frame_path(k));
        rt::mid_handle_image(frames[k]);
    }
    const rt::Blend noted = rt::get_blend();
    const rt::ImageRef background = rt::create_image(800, 600, 1, 0);
    rt::grab_image(background, 0, 0);
    const int w = rt::text_width(letter);
    const int h = rt::text_height(letter);
    if (letter == " ") return w;

    for (int k = 1; k <= kFlashFrames; ++k) {  // the burst
        const int t0 = rt::millisecs();
        rt::draw_image(background, 0, 0);
        draw_flash(frames[k], x, y, noted);
        rt::flip();
        wait_past(t0, 50);
    }
    double a = 0.25;
    for (int k = kFlashFrames; k >= kFlashFrames - 2; --k) {  // the letter fades in
        const int t0 = rt::millisecs();
        rt::draw_image(background, 0, 0);
        draw_praise_letter(letter, x, y, w, h, a);
        a += 0.25;
        draw_flash(frames[k], x, y, noted);
        rt::flip();
        if (k > kFlashFrames - 2) wait_past(t0, 50);
    }
    for (int pass = 0; pass < 2; ++pass) {  // it settles, in both buffers
        rt::draw_image(background, 0, 0);
        draw_praise_letter(letter, x, y, w, h, 1.0);
        rt::set_blend(noted);
        rt::flip();
    }
    return w;
}
