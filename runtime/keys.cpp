// The key codes of SDL's keys (Windows virtual-key codes).
#include <SDL.h>

#include "internal.h"

namespace rt::detail {

// Ranges come first, relying on SDL numbering each run of keys contiguously; letters give
// uppercase ASCII, so SDLK_c gives 'A' + 2 = 67 ('C'), and digits give '0'..'9'.
int key_code(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return kKeyF1 + (k - SDLK_F1);
    // F13 continues straight after F12 (123), so F1 to F24 form one run 112..135; SDLK_F13 gives
    // 124.
    if (k >= SDLK_F13 && k <= SDLK_F24) return 124 + (k - SDLK_F13);
    // Keypad 1..9 follow keypad 0: SDLK_KP_5 gives 96 + 1 + 4 = 101; keypad 0 itself is mapped in
    // the switch.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return kKeyNum0 + 1 + (k - SDLK_KP_1);
    switch (k) {
        case SDLK_BACKSPACE: return kKeyBackspace;
        case SDLK_TAB: return kKeyTab;
        // The three enter keys share one code, so a program cannot tell them apart; left and right
        // shift, control and alt collapse the same way.
        case SDLK_RETURN: case SDLK_KP_ENTER: case SDLK_RETURN2: return kKeyEnter;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return kKeyShift;
        case SDLK_LCTRL: case SDLK_RCTRL: return kKeyControl;
        case SDLK_LALT: case SDLK_RALT: return 18;
        case SDLK_PAUSE: return 19;
        case SDLK_CAPSLOCK: return 20;
        case SDLK_ESCAPE: return kKeyEscape;
        case SDLK_SPACE: return kKeySpace;
        case SDLK_PAGEUP: return kKeyPageUp;
        case SDLK_PAGEDOWN: return kKeyPageDown;
        case SDLK_END: return kKeyEnd;
        case SDLK_HOME: return kKeyHome;
        case SDLK_LEFT: return kKeyLeft;
        case SDLK_UP: return kKeyUp;
        case SDLK_RIGHT: return kKeyRight;
        case SDLK_DOWN: return kKeyDown;
        case SDLK_PRINTSCREEN: return 44;
        case SDLK_INSERT: return 45;
        case SDLK_DELETE: return kKeyDelete;
        case SDLK_LGUI: return 91;
        case SDLK_RGUI: return 92;
        case SDLK_APPLICATION: return 93;
        case SDLK_KP_0: return kKeyNum0;
        case SDLK_KP_MULTIPLY: return 106;
        case SDLK_KP_PLUS: return 107;
        case SDLK_KP_MINUS: return 109;
        case SDLK_KP_PERIOD: case SDLK_KP_DECIMAL: return 110;
        case SDLK_KP_DIVIDE: return 111;
        case SDLK_NUMLOCKCLEAR: return 144;
        case SDLK_SCROLLLOCK: return 145;
        case SDLK_SEMICOLON: return 186;
        case SDLK_EQUALS: return 187;
        case SDLK_COMMA: return 188;
        case SDLK_MINUS: return 189;
        case SDLK_PERIOD: return 190;
        case SDLK_SLASH: return 191;
        case SDLK_BACKQUOTE: return 192;
        case SDLK_LEFTBRACKET: return 219;
        case SDLK_BACKSLASH: return 220;
        case SDLK_RIGHTBRACKET: return 221;
        case SDLK_QUOTE: return 222;
        // Keys with no code in the layer give 0.
        default: return 0;
    }
}

}  // namespace rt::detail
