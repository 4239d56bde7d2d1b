// The headless test harness: dummy drivers, the virtual clock, scripted input, the fixture folder
// and the records of frames and sounds.
#include "rt_test.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "gfx.h"
#include "internal.h"

namespace rt::test {

namespace fs = std::filesystem;

namespace {

// Appends a '/' only when the text is empty or lacks one, so "/tmp/a" becomes "/tmp/a/", "/tmp/a/"
// stays as it is, and "" becomes "/".
std::string with_slash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// One process-wide record shared by every Harness and every free function below; dir keeps its
// trailing slash so file names can be joined straight onto it.
struct HarnessState {
    std::string dir;
    std::string old_cwd;
    // Kept in press order, with each name at most once, so push_window_keyboard_lost can release
    // exactly these.
    std::vector<std::string> window_keys_held;  // pressed through the window and not let go
};

// A function-local static, built on first use, so it exists before any Harness does.
HarnessState& state() {
    static HarnessState s;
    return s;
}

// init() runs first so that SDL's event queue exists before anything is pushed; a failed push
// throws with SDL's own message.
void push_sdl(SDL_Event& e) {
    init();
    if (SDL_PushEvent(&e) < 0) throw HarnessError(std::string("cannot queue input: ") + SDL_GetError());
}

}  // namespace

// Every harness starts from a clean layer: nothing that an earlier run loaded, queued, scripted
// or injected is left.
Harness::Harness() {
    // The shutdown comes before the resets, so the reset layer starts from stopped drivers rather
    // than from a running system.
    detail::shutdown_system();
    detail::set_headless(true);
    detail::reset_system();
    detail::reset_graphics();
    state().window_keys_held.clear();
    std::error_code ec;
    char cwd[4096];
    // If getcwd fails, the destructor goes back to "/" instead.
    state().old_cwd = getcwd(cwd, sizeof cwd) ? cwd : "/";
    std::string tmpl = (fs::temp_directory_path(ec) / "rt-test-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable, NUL-terminated copy rather
    // than the string's own storage.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw HarnessError("cannot make the fixture folder " + tmpl);
    state().dir = with_slash(buf.data());
    // From here on, relative paths in the test body resolve inside the fixture folder.
    if (chdir(state().dir.c_str()) != 0) throw HarnessError("cannot enter " + state().dir);
    // Runs on each frame shown; with frame_limit 100, the 101st frame throws, and the frames up to
    // then are passed to on_frame with their count.
    detail::set_frame_hook([this] {
        int n = detail::frame_count();
        if (n > frame_limit)
            throw HarnessError("more than " + std::to_string(frame_limit) + " frames shown");
        if (on_frame) on_frame(n);
    });
}

Harness::~Harness() {
    // Unhooked first, because the hook captures this and must not outlive the Harness.
    detail::set_frame_hook(nullptr);
    detail::shutdown_system();
    // What the test scripted or injected ends with it.
    detail::reset_system();
    detail::reset_graphics();
    // Tries the saved folder, then "/"; if both fail, the destructor goes on without throwing.
    if (chdir(state().old_cwd.c_str()) != 0 && chdir("/") != 0) {
    }
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!state().dir.empty()) fs::remove_all(state().dir, ec);
    state().dir.clear();
    state().window_keys_held.clear();
}

int Harness::run(const std::function<void()>& body, const std::vector<std::string>& args) {
    // Hands the arguments and body to the runtime's run_body and returns whatever it returns.
    return detail::run_body(args, body, false);
}

const std::string& Harness::dir() const { return state().dir; }

// Missing parent folders are made and an existing file is truncated; a failure to make folders
// shows up only as the write failure below.
void Harness::write_file(const std::string& rel_path, const std::string& bytes) {
    fs::path p = fs::path(state().dir) / rel_path;
    std::error_code ec;
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw HarnessError("cannot write " + p.string());
}

// Copies a single file or a whole folder tree from the suite data folder to the same relative path
// in the fixture folder, overwriting what is there.
void Harness::copy_data(const std::string& rel_path) {
    fs::path from = fs::path(data_dir()) / rel_path;
    fs::path to = fs::path(state().dir) / rel_path;
    std::error_code ec;
    if (!fs::exists(from, ec)) throw HarnessError("no such data file: " + from.string());
    if (to.has_parent_path()) fs::create_directories(to.parent_path(), ec);
    fs::copy(from, to,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) throw HarnessError("cannot copy " + from.string() + ": " + ec.message());
}

// Built from the SUITE_DATA_DIR macro and given a trailing slash.
std::string Harness::data_dir() { return with_slash(SUITE_DATA_DIR); }

void set_display_modes(const std::vector<GraphicsMode>& modes) { detail::inject_modes(modes); }
void set_desktop_hertz(int hertz) { detail::inject_desktop_hertz(hertz); }

// These go straight into the runtime's own event queue and bypass SDL.
void push_key(int key) { detail::inject_event(Event{EventType::KeyDown, key, 0, 0}); }
void push_mouse_down(int button) { detail::inject_event(Event{EventType::MouseDown, button, 0, 0}); }
// The mouse-down event's own coordinates are zero, so the click point is set as the mouse position
// first.
void push_click(int x, int y, int button) {
    detail::set_mouse_position(x, y);
    push_mouse_down(button);
}
void push_mouse_move(int x, int y) { detail::inject_event(Event{EventType::MouseMove, 0, x, y}); }
void push_close() { detail::inject_event(Event{EventType::AppTerminate, 0, 0, 0}); }
void set_mouse(int x, int y) { detail::set_mouse_position(x, y); }
void set_mouse_held(int button, bool held) { detail::set_mouse_button_held(button, held); }
void set_key_held(int key, bool held) { detail::set_key_held_state(key, held); }
// The runtime is pumped before the queued events are counted.
int pending_events() {
    detail::pump();
    return detail::queued_events();
}

// Unlike push_key, this sends a real SDL key event by its SDL name and throws for a name SDL does
// not know; a key-up removes the name from the held list.
void push_window_key(const std::string& sdl_name, bool down, bool repeat) {
    SDL_Keycode key = SDL_GetKeyFromName(sdl_name.c_str());
    if (key == SDLK_UNKNOWN) throw HarnessError("no key named " + sdl_name);
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    push_sdl(e);
    std::vector<std::string>& held = state().window_keys_held;
    // Erasing before the push keeps a repeated key-down from listing the same key twice.
    std::erase(held, sdl_name);
    if (down) held.push_back(sdl_name);
}

void push_window_button(int sdl_button, int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(sdl_button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Each button event reports a single click.
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    push_sdl(e);
}

void push_window_motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    push_sdl(e);
}

void push_window_close() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push_sdl(e);
}

namespace {
void push_window_event(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    // Without a window, windowID stays zero.
    if (SDL_Window* w = detail::window()) e.window.windowID = SDL_GetWindowID(w);
    push_sdl(e);
}
}  // namespace

void push_window_exposed() { push_window_event(SDL_WINDOWEVENT_EXPOSED); }

void push_window_keyboard_lost() {
    // SDL lets go of every key it holds, then tells of the lost focus.
    const std::vector<std::string> held = state().window_keys_held;
    for (const std::string& name : held) push_window_key(name, false);
    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
}

void set_keyboard_key(const std::string& sdl_name, bool down) {
    SDL_Keycode key = SDL_GetKeyFromName(sdl_name.c_str());
    if (key == SDLK_UNKNOWN) throw HarnessError("no key named " + sdl_name);
    // Sets the held state directly; no event is queued.
    detail::set_harness_key_down(key, down);
}

int now() { return detail::clock_now(); }
void advance(int ms) { detail::clock_advance(ms); }

void script_random(const std::vector<int>& values) { detail::set_random_script(values); }

void set_date_time(int year, int month, int day, int hour, int minute, int second) {
    detail::set_wall_clock(year, month, day, hour, minute, second);
}

const std::vector<std::string>& sounds_played() { return detail::sound_log(); }
int frames_shown() { return detail::frame_count(); }

std::string window_title() {
    if (SDL_Window* w = detail::window()) return SDL_GetWindowTitle(w);
    return app_title();
}

// Converts a copy of the back buffer to ARGB8888 and reads it row by row using pitch, since rows
// may be padded; a 320x200 buffer gives 64000 entries indexed y*320+x, each with alpha forced to
// opaque.
std::vector<uint32_t> back_buffer() {
    SDL_Surface* s = detail::back_buffer();
    std::vector<uint32_t> pixels;
    // With no back buffer, or if the conversion fails, the result is empty.
    if (!s) return pixels;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return pixels;
    pixels.resize(static_cast<size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(argb->pixels) +
                                                            static_cast<size_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            pixels[static_cast<size_t>(y) * argb->w + x] = row[x] | 0xFF000000u;
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return pixels;
}

bool save_back_buffer(const std::string& path) {
    SDL_Surface* s = detail::back_buffer();
    // False when there is no back buffer or the save fails; the surface is saved in its own
    // format.
    return s && IMG_SavePNG(s, path.c_str()) == 0;
}

SentToWindow sent_to_window() {
    const detail::SentFrames& s = detail::sent_frames();
    return SentToWindow{s.updates, s.rects, s.pixels};
}

void resize_window(int w, int h) {
    // Does nothing when no window exists.
    if (SDL_Window* win = detail::window()) SDL_SetWindowSize(win, w, h);
}

long long pixels_composed() { return gfx::composed_pixels(); }
size_t kept_sample_bytes() { return gfx::kept_sample_bytes(); }
DrawingList drawing_list() {
    const gfx::ListSizes sizes = gfx::list_sizes();
    return DrawingList{sizes.calls, sizes.room};
}

// Reads the window surface the same way back_buffer reads the back buffer, in row order with
// opaque alpha; the result is empty when there is no window, no surface, or the conversion fails.
std::vector<uint32_t> window_pixels() {
    SDL_Window* w = detail::window();
    SDL_Surface* ws = w ? SDL_GetWindowSurface(w) : nullptr;
    std::vector<uint32_t> pixels;
    SDL_Surface* argb = ws ? SDL_ConvertSurfaceFormat(ws, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (!argb) return pixels;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(argb->pixels) +
                                                            static_cast<size_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) pixels.push_back(row[x] | 0xFF000000u);
    }
    SDL_FreeSurface(argb);
    return pixels;
}

}  // namespace rt::test
