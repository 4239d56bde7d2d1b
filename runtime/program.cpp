// Program life: starting and shutting down the layer, running a program's body, its arguments and
// folder, and the records the harness reads (frames shown, sounds played).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "internal.h"
#include "system_state.h"

namespace rt {

namespace detail {
void open_audio();   // sound.cpp
void close_audio();  // sound.cpp
}  // namespace detail

// Kept for the whole process: handles in program globals may ask after it at exit.
System& sys() {
    static System* s = new System;
    return *s;
}

namespace {

bool valid_utf8(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t extra = 9;  // bytes that follow a lead byte; 9: not a lead byte
        if (c < 0x80)
            extra = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            extra = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            extra = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            extra = 3;
        if (extra == 9 || (extra > 0 && i + extra >= s.size())) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra;
    }
    return true;
}

// Arguments come as the terminal typed them: UTF-8 as a rule; anything else is taken as Latin-1
// so that it still draws as text.
std::string as_utf8(const std::string& s) {
    if (valid_utf8(s)) return s;
    std::string out;
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// No event queued, no close request, nothing held or hit.
void forget_input(System& s) {
    s.queue.clear();
    s.close_requested = false;
    s.key_held.fill(false);
    s.key_hits.fill(0);
    s.key_carried.fill(false);
    s.carrying = false;
    s.just_released.clear();
    s.button_held.fill(false);
    s.button_hits.fill(0);
}

}  // namespace

namespace detail {

bool headless() { return sys().headless; }
void set_headless(bool on) { sys().headless = on; }

void reset_system() {
    System& s = sys();
    bool headless = s.headless;
    forget_input(s);
    s.mouse_x = s.mouse_y = 0;
    s.clock = 0;
    s.clock_reads = 0;
    s.waited = 0;
    s.input_looks = 0;
    s.frames = 0;
    s.sounds.clear();
    s.generator.seed(std::mt19937::default_seed);
    s.random_script.clear();
    s.wall_clock_set = false;
    s.args.clear();
    reset_harness_keys();
    s.headless = headless;
}

int run_body(const std::vector<std::string>& args, const std::function<void()>& body,
             bool enter_app_dir) {
    sys().args.clear();
    for (const std::string& a : args) sys().args.push_back(as_utf8(a));
    struct Shutdown {
        ~Shutdown() { shutdown_system(); }
    } shutdown;
    try {
        init();
        if (enter_app_dir) {
            std::string dir = app_dir();
            if (!dir.empty() && chdir(dir.c_str()) != 0)
                std::fprintf(stderr, "cannot enter the program's folder %s\n", dir.c_str());
        }
        body();
    } catch (const ProgramEnd& end) {
        return end.code;
    }
    return 0;
}

void shutdown_system() {
    System& s = sys();
    // The screen and the drawing state go also when the layer never started, so that the next
    // start finds nothing of this one.
    shutdown_graphics();
    if (!s.initialised) return;
    close_audio();
    // Fonts may outlive the layer in program globals, so the font engine stays loaded.
    IMG_Quit();
    x11_stopping();
    SDL_Quit();
    s.timers.clear();
    forget_input(s);
    s.initialised = false;
}

void frame_shown() {
    System& s = sys();
    ++s.frames;
    s.clock_reads = 0;
    s.waited = 0;
    s.input_looks = 0;
    if (s.frame_hook) s.frame_hook();
}

void sound_played(const std::string& path) { sys().sounds.push_back(path); }

void set_frame_hook(std::function<void()> hook) { sys().frame_hook = std::move(hook); }
int frame_count() { return sys().frames; }
const std::vector<std::string>& sound_log() { return sys().sounds; }

}  // namespace detail

void init() {
    System& s = sys();
    if (s.initialised) return;
    if (s.headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    detail::x11_starting();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
        throw ProgramEnd{1};
    }
    detail::x11_started();
    s.initialised = true;
    ++s.init_count;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
        std::fprintf(stderr, "cannot start the font engine: %s\n", TTF_GetError());
    detail::open_audio();
}

int init_count() { return sys().init_count; }

[[noreturn]] void end_program(int code) { throw ProgramEnd{code}; }

int run_program(int argc, char** argv, const std::function<void()>& body) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return detail::run_body(args, body, !detail::headless());
}

const std::vector<std::string>& args() { return sys().args; }

std::string app_dir() {
    if (!sys().headless) {
        if (char* base = SDL_GetBasePath()) {
            std::string dir = base;
            SDL_free(base);
            if (!dir.empty() && dir.back() != '/') dir += '/';
            return dir;
        }
    }
    char buf[4096];
    if (!getcwd(buf, sizeof buf)) return "./";
    std::string dir = buf;
    if (dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace rt
