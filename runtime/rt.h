// The suite's run-time layer: window and graphics modes, a persistent back buffer with 2D drawing
// state, images, pixel maps, TrueType text, polled input and an event queue, timers, sound, files,
// time and random numbers. Only the files of runtime/ include SDL; everything above sees this header.
//
// Coordinates are integer pixels of the back buffer from its top-left corner. Colours are 0..255,
// alpha 0.0..1.0. Strings are std::string; text is drawn as UTF-8 (all suite data is ASCII).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// ---------------------------------------------------------------------------------------------
// Program life

// Thrown by end_program; run_program catches it and returns the code. Never catch it elsewhere.
struct ProgramEnd {
    int code;
};

// Ends the program at once with the given exit code (throws ProgramEnd).
[[noreturn]] void end_program(int code);

// Entry of every executable: makes the executable's folder the current directory, keeps the
// arguments, runs body and returns its exit code (0 when body returns, the code of end_program
// otherwise). Shuts the layer down on the way out.
int run_program(int argc, char** argv, const std::function<void()>& body);

// Starts the layer (video, events, timers, audio, image and font loaders). Safe to call again.
void init();

// How many times the layer has been started in this process: 1 in a program, which runs once;
// the test harness starts it afresh for every run. What must happen once a run compares it.
int init_count();

// The command-line arguments after the program name, UTF-8.
const std::vector<std::string>& args();

// The folder of the executable, with a trailing '/'.
std::string app_dir();

// The application (window) title.
void set_app_title(const std::string& title);
const std::string& app_title();

// ---------------------------------------------------------------------------------------------
// Graphics window

struct GraphicsMode {
    int width = 0;
    int height = 0;
    int depth = 0;   // bits per pixel: bytes per pixel x 8 (16 or 32)
    int hertz = 0;   // 0 when the display does not say
};

// The display's modes in the display's own order.
std::vector<GraphicsMode> graphics_modes();

// The desktop's refresh rate in Hz, 0 when unknown.
int desktop_hertz();

// Opens a full-screen mode (depth 16 or 32) or, with depth 0, a window of width x height.
// Drawing state starts afresh (see reset_draw_state). Images, fonts and sounds stay usable.
// Returns false when the mode cannot be opened.
bool open_graphics(int width, int height, int depth, int hertz);
void close_graphics();
bool graphics_open();
int graphics_width();
int graphics_height();
int graphics_depth();   // 0 in a window
int graphics_hertz();   // 60 in a window unless opened otherwise

// Shows the back buffer; the back buffer keeps its contents. Only what differs from the frame
// shown before reaches the window.
void flip();

void hide_mouse();
void show_mouse();
// Places the pointer (only while the window has the mouse focus).
void move_mouse(int x, int y);

// ---------------------------------------------------------------------------------------------
// Drawing state

enum class Blend { Masked, Solid, Alpha, Light };

struct Color {
    int r = 255, g = 255, b = 255;
    bool operator==(const Color&) const = default;
};

class Font;
using FontRef = std::shared_ptr<Font>;

// White, alpha 1, blend masked, clear colour black, scale 1, rotation 0, the built-in font.
void reset_draw_state();

void set_cls_color(int r, int g, int b);
void cls();
void set_color(int r, int g, int b);
Color get_color();
void set_blend(Blend b);
Blend get_blend();
void set_alpha(double a);
double get_alpha();
void set_scale(double sx, double sy);
void set_rotation(double degrees);  // positive turns clockwise
// Scale and rotation as one transform: scale first, then rotation.
void set_transform(double degrees, double sx, double sy);
double get_scale_x();
double get_scale_y();
double get_rotation();

// Filled rectangle in the current colour, alpha and blend (scaled by the current scale).
void draw_rect(int x, int y, int w, int h);
// Line with both end pixels drawn.
void draw_line(int x1, int y1, int x2, int y2);
// One pixel.
void plot(int x, int y);

// Reads a pixel of the back buffer as 0xAARRGGBB (alpha always 0xFF); 0 outside.
uint32_t back_pixel(int x, int y);

// ---------------------------------------------------------------------------------------------
// Images

enum ImageFlags : int {
    kMasked = 1,     // pixels of the mask colour are transparent; drawn with binary transparency
    kFiltered = 2,   // smooth when scaled or turned
    kMipmapped = 4,  // accepted and ignored
    kDynamic = 8,    // may be grabbed into
    kDefaultFlags = kMasked | kFiltered,
};

class Image;
using ImageRef = std::shared_ptr<Image>;

// The mask colour used by the loaders and by image_from_pixmap; pure black unless set.
void set_mask_color(int r, int g, int b);

// BMP, PNG or JPEG. nullptr when the file is missing or cannot be decoded.
ImageRef load_image(const std::string& path, int flags = kDefaultFlags);
// An empty (all transparent) image of w x h with frames frames.
ImageRef create_image(int w, int h, int frames = 1, int flags = kDefaultFlags);
// Copies the back buffer's rectangle (x, y, image width, image height) into frame frame. A masked
// image then has the pixels of the mask colour transparent.
void grab_image(const ImageRef& img, int x, int y, int frame = 0);
int image_width(const ImageRef& img);
int image_height(const ImageRef& img);
int image_frames(const ImageRef& img);
// The handle is the point of the image placed at the drawing position (default top-left).
void set_image_handle(const ImageRef& img, double hx, double hy);
void mid_handle_image(const ImageRef& img);
double image_handle_x(const ImageRef& img);
double image_handle_y(const ImageRef& img);
// Draws frame frame at (x, y) with the current colour (a tint), alpha, blend, scale and rotation.
void draw_image(const ImageRef& img, double x, double y, int frame = 0);
// Pixel-exact overlap of two images at two positions (handles honoured, no transform): true when
// some pixel is opaque in both.
bool images_collide(const ImageRef& a, int ax, int ay, int aframe, const ImageRef& b, int bx,
                    int by, int bframe);
// 0xAARRGGBB of a pixel of frame 0 (alpha 0 where transparent); 0 outside.
uint32_t image_pixel(const ImageRef& img, int x, int y, int frame = 0);

// ---------------------------------------------------------------------------------------------
// Pixel maps: plain 32-bit ARGB pixels in memory (alpha bits 24-31, red 16-23, green 8-15, blue 0-7)

class Pixmap;
using PixmapRef = std::shared_ptr<Pixmap>;

// nullptr when the file is missing or cannot be decoded.
PixmapRef load_pixmap(const std::string& path);
PixmapRef create_pixmap(int w, int h);  // every pixel 0
// The back buffer's rectangle (x, y, w, h); alpha 0xFF.
PixmapRef grab_pixmap(int x, int y, int w, int h);
int pixmap_width(const PixmapRef& pm);
int pixmap_height(const PixmapRef& pm);
uint32_t read_pixel(const PixmapRef& pm, int x, int y);          // 0 outside
void write_pixel(const PixmapRef& pm, int x, int y, uint32_t argb);  // ignored outside
void clear_pixels(const PixmapRef& pm, uint32_t argb);
// Row-major, width pixels a row, for writing: the pixel map counts as changed from this call on,
// so write through it before the pixel map is next drawn, and ask again for later changes.
uint32_t* pixmap_pixels(const PixmapRef& pm);
// A new pixel map scaled to w x h.
PixmapRef resize_pixmap(const PixmapRef& pm, int w, int h);
// Copies the pixel map to the back buffer at (x, y) as it is (no blending, no transform).
void draw_pixmap(const PixmapRef& pm, int x, int y);
// An image of the pixel map; with kMasked, pixels of the mask colour are transparent.
ImageRef image_from_pixmap(const PixmapRef& pm, int flags = kDefaultFlags);
// Writes a PNG compressed at zlib level 0 to 9; true on success. The file is written whole or not
// at all (a temporary file is renamed over the target).
bool save_pixmap_png(const PixmapRef& pm, const std::string& path, int level = 6);

// ---------------------------------------------------------------------------------------------
// Fonts and text

// A TrueType font at a pixel size; nullptr when the file is missing or unreadable.
FontRef load_font(const std::string& path, int size, bool smooth = true);
// Selects a font for draw_text; nullptr selects the built-in font.
void set_font(const FontRef& font);
FontRef get_font();
// Draws text with its top-left at (x, y) in the current colour, alpha, blend and scale.
void draw_text(const std::string& text, double x, double y);
// The sum of the advances of the characters (no kerning), in the selected font.
int text_width(const std::string& text);
// The selected font's height.
int text_height(const std::string& text = "");

// ---------------------------------------------------------------------------------------------
// Input and events

enum class EventType { None, AppTerminate, KeyDown, MouseDown, MouseMove, TimerTick };

struct Event {
    EventType type = EventType::None;
    int data = 0;  // KeyDown: key code; MouseDown: 1 left, 2 right, 3 middle
    int x = 0, y = 0;
};

// Key codes (Windows virtual-key codes).
enum Key : int {
    kKeyBackspace = 8, kKeyTab = 9, kKeyEnter = 13, kKeyShift = 16, kKeyControl = 17,
    kKeyEscape = 27, kKeySpace = 32, kKeyPageUp = 33, kKeyPageDown = 34, kKeyEnd = 35,
    kKeyHome = 36, kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40, kKeyDelete = 46,
    kKey0 = 48, kKeyA = 65, kKeyNum0 = 96, kKeyF1 = 112, kKeyF12 = 123,
};

// Takes in pending window input and returns the next event without waiting (type None when empty).
Event poll_event();
// Waits for the next event.
Event wait_event();

int mouse_x();
int mouse_y();
bool mouse_down(int button);
bool key_down(int key);
// Presses since last asked (asking takes in pending window input and resets the count).
int mouse_hit(int button);
int key_hit(int key);
// Forget the presses made so far: the hit counts and the KeyDown (MouseDown) events still
// queued. The held states stay as they are.
void flush_keys();
void flush_mouse();
// Waits for a key press and returns its code; mouse presses do not count. A window-close
// request also ends the wait: it returns 0 and the close flag stays set.
int wait_key();
// The window-close request: true once after the user asked to close; reading clears it.
// A request survives emptying the queue.
bool app_terminate();

// A periodic timer that posts TimerTick events; a tick is posted only when none is waiting.
// The timer stops when the last handle to it goes.
class Timer;
using TimerRef = std::shared_ptr<Timer>;
TimerRef create_timer(int hertz);
void stop_timer(const TimerRef& t);

// ---------------------------------------------------------------------------------------------
// Time

int millisecs();
void delay(int ms);
// "07 Jun 2024": two-digit day, English month abbreviation, four-digit year.
std::string current_date();
// "05:07:09"
std::string current_time();

// ---------------------------------------------------------------------------------------------
// Sound

class Sound;
using SoundRef = std::shared_ptr<Sound>;

// WAV or Ogg Vorbis; nullptr when the file is missing or unreadable. Works with no audio device.
SoundRef load_sound(const std::string& path, bool loop = false);

// A channel handle; stays valid (and answers "not playing") after the sound ends and the mixer
// reuses the channel number.
struct Channel {
    int index = -1;
    uint32_t generation = 0;
    bool valid() const { return index >= 0; }
};

Channel play_sound(const SoundRef& snd);
void stop_channel(const Channel& ch);
void pause_channel(const Channel& ch);
void resume_channel(const Channel& ch);
void set_channel_volume(const Channel& ch, double volume);  // 0..1
bool channel_playing(const Channel& ch);  // true while playing or paused

// ---------------------------------------------------------------------------------------------
// Files and folders

enum class FileType { None, File, Folder };
FileType file_type(const std::string& path);
// Every entry, "." and ".." included, sorted by name (byte order). Empty when not a folder.
std::vector<std::string> read_dir(const std::string& path);
// True when the file can be opened for reading.
bool can_open(const std::string& path);

// A text file read as 8-bit text: LF ends a line, CR is dropped.
class TextFile {
public:
    // nullopt when the file cannot be opened.
    static std::optional<TextFile> open(const std::string& path);
    // The next line without its ending; "" at the end.
    std::string read_line();
    // True when no bytes are left.
    bool eof() const;

private:
    std::string data_;
    size_t pos_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Random numbers: a 32-bit Mersenne Twister (std::mt19937); rnd(lo, hi) = lo + next % (hi - lo + 1).

void seed_rnd(uint32_t seed);
// An integer in the inclusive range [lo, hi] (the bounds may come in either order).
int rnd(int lo, int hi);

}  // namespace rt
