/*
 * Runs the spelling keyboard. spell_main resets the globals of namespace spell, loads the font and
 * the rainbow, takes the starting text and builds the keys, then loops for ever: draw, flip, and
 * hand one event to spell_event. The handlers only change the shared globals (text, text_x,
 * colour_mode, the text colour), and draw_spell shows them on the next pass. A text_x of -1 is a
 * request that draw_spell turns into the centred x, since only there is the font set for
 * measuring.
 */
#include "spell.h"

#include "framework.h"

namespace spell {

rt::FontRef font72;
rt::PixmapRef rainbow_pixmap;
rt::ImageRef img_rainbow;
int colour_mode;
int keys_x;
int keys_y;
int key_step;
int row_step;
std::string text;
int text_x;
int text_r, text_g, text_b;

void reset_spell_state() {
    font72 = nullptr;
    rainbow_pixmap = nullptr;
    img_rainbow = nullptr;
    colour_mode = 0;
    keys_x = 60;
    keys_y = 13;
    key_step = 85;
    row_step = 85;
    text = "";
    text_x = keys_x;
    text_r = 0;
    text_g = 128;
    text_b = 0;
}

}  // namespace spell

using namespace spell;

// ---------------------------------------------------------------------------------------------
// Start-up

void spell_main() {
    // Must come first: take_starting_text and spell_setup read keys_x, keys_y and the steps set
    // here.
    reset_spell_state();
    init_imports();
    set_title_and_version("Spell", "1.11");
    load_message_font();
    set_graphics_or_window();
    load_pointer();
    load_buttons(false);
    start_timer();
    load_spell_font();
    load_rainbow();
    take_starting_text();
    spell_setup();
    for (;;) {
        draw_spell();
        draw_pointer();
        rt::flip();
        spell_event(rt::wait_event());
    }
}

namespace spell {

void load_spell_font() {
    font72 = rt::load_font("fonts/Tahoma.ttf", 72, true);
    if (!font72) fatal_message("Can't find fonts/Tahoma.ttf");
}

void load_rainbow() {
    const std::string path = "images/spell/rainbow.png";
    rainbow_pixmap = rt::load_pixmap(path);
    // The same file is loaded twice, as a pixmap whose pixels pick_colour reads and as an image
    // that draw_spell draws; the image is tried only when the pixmap loaded.
    if (rainbow_pixmap) img_rainbow = rt::load_image(path);
    if (!rainbow_pixmap || !img_rainbow) fatal_message("Can't find " + path);
}

void take_starting_text() {
    text_x = keys_x;
    if (!rt::args().empty()) {
        text = rt::args().front();
        // The argument's text is centred at the first draw instead of starting at keys_x.
        text_x = -1;
    }
}

// ---------------------------------------------------------------------------------------------
// Set-up

void spell_setup() {
    show_wait("Please Wait", 255, 255, 204);
    int x = keys_x;
    int y = keys_y;
    for (int k = 1; k <= 9; ++k) {
        const std::string digit = std::to_string(k);
        make_button(digit, digit, x, y, 1, 1);
        // Digit keys stand 75 apart: 1 at x 60, 9 at 660, and 0 after them at 735.
        x += key_step - 10;
    }
    make_button("0", "0", x, y, 1, 1);

    x = keys_x;
    y += row_step;
    for (int k = 1; k <= 26; ++k) {
        const std::string letter(1, char('A' + k - 1));
        make_button(letter, letter, x, y, 1, 1);
        x += key_step;
        if (k == 9 || k == 18) {
            x = keys_x;
            y += row_step;
        }
        if (k == 18) x += 42;
    }

    x = 40;
    y += row_step;
    for (const auto& [name, label] : {std::pair{"yes", "Yes"}, {"no", "No"}, {"clear", "Clear"},
                                      {"space", "Space"}, {"backspace", "Backspace"}}) {
        // x moves on by the value make_button returns plus 21, from x 40 on a row at y 353.
        x += make_button(name, label, x, y, 1, 0) + 21;
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing

void draw_spell() {
    rt::set_cls_color(255, 255, 204);
    rt::cls();
    draw_buttons();
    rt::set_font(font72);
    const rt::Blend blend = rt::get_blend();
    rt::set_blend(rt::Blend::Alpha);
    // Resolved once: a text 300 wide gives x 250, and letters typed afterwards extend it to the
    // right from there.
    if (text_x == -1) text_x = (800 - rt::text_width(text)) / 2;
    rt::set_color(text_r, text_g, text_b);
    rt::draw_text(text, text_x, 427);
    rt::set_color(255, 255, 255);
    rt::set_blend(blend);
    if (colour_mode != 0) rt::draw_image(img_rainbow, kRainbowX, kRainbowY);
    // Every key press and mouse press clears message, so this runs only until the next input.
    if (!message.empty()) show_message("", 0);
}

// ---------------------------------------------------------------------------------------------
// Colour pick

void pick_colour() {
    if (colour_mode == 0 || !mouse_in(kPickX1, kPickY1, kPickX2, kPickY2)) return;
    const int px = rt::mouse_x() - kPickX1;
    const int py = rt::mouse_y() - kPickY1;
    // A picture smaller than the pick area gives no colour where it has no pixel.
    if (px >= rt::pixmap_width(rainbow_pixmap) || py >= rt::pixmap_height(rainbow_pixmap)) return;
    // The colour bytes come from bits 16-23, 8-15 and 0-7, the top byte ignored: 0xFF3366CC gives
    // 51, 102 and 204.
    const uint32_t argb = rt::read_pixel(rainbow_pixmap, px, py);
    text_r = int(argb >> 16 & 0xFF);
    text_g = int(argb >> 8 & 0xFF);
    text_b = int(argb & 0xFF);
}

// ---------------------------------------------------------------------------------------------
// Event handlers

void spell_key(int key) {
    message = "";
    // A key that shared_key reports as handled goes no further.
    if (shared_key(key, false)) return;
    switch (key) {
        case 'C': colour_mode = colour_mode == 0 ? 1 : 0; break;
        case 'F': toggle_full_screen(); break;
        case 'M': text_x = -1; break;
        default: break;
    }
}

// A starting text may hold characters of several bytes: they go whole.
static void remove_last_character(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    // After the continuation bytes goes the lead byte: "Aé" (bytes 41 C3 A9) loses A9, then C3,
    // and becomes "A". An empty text stays empty.
    if (!s.empty()) s.pop_back();
}

void spell_button(const std::string& name) {
    // Only the one-character names of the digit and letter keys add to the text.
    const bool character = name.size() == 1 && ((name[0] >= '0' && name[0] <= '9') ||
                                                 (name[0] >= 'A' && name[0] <= 'Z'));
    if (character) {
        text += name;
    } else if (name == "space") {
        text += " ";
    } else if (name == "backspace") {
        remove_last_character(text);
    } else if (name == "clear") {
        text = "";
        // Clear also puts the text back at keys_x, ending any centring.
        text_x = keys_x;
    } else if (name == "yes") {
        text = "Yes";
    } else if (name == "no") {
        text = "No";
    } else if (name.empty()) {
        // A click that hits no key is a colour pick; pick_colour ignores it unless the rainbow is
        // shown and the pointer is over it.
        pick_colour();
    }
}

void spell_mouse_down(int button) {
    message = "";
    // Only button 1 is handled, but any press clears the message.
    if (button == 1) spell_button(get_clicked_button());
}

void spell_event(const rt::Event& event) {
    switch (event.type) {
        case rt::EventType::AppTerminate: rt::end_program(0);
        case rt::EventType::KeyDown: spell_key(event.data); break;
        case rt::EventType::MouseDown: spell_mouse_down(event.data); break;
        default: break;
    }
}

}  // namespace spell
