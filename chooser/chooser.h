// The picture chooser of the five picture programs (the picture jigsaw, the letters jigsaw, the
// tile-swap puzzle, the uncover puzzle and the kaleidoscope), and the routine that runs a chooser
// again and reloads only when the choice changed.
//
// A chooser lists a folder, keeps the entries its program can use (the last 36 of them), ends the
// program through the fatal notice when there are none, takes the only one without asking, and
// otherwise shows the thumbnails in a grid and waits for a click. Each program's row of settings
// below says how it differs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "rt.h"

// Which entries of the listed folder a chooser offers.
enum class entry_rule {
    folder_with_thumbnail,   // a folder whose "tn.png" can be opened; the thumbnail is that file
    png_file,                // a name ending in ".png"; the thumbnail is the picture itself
    png_not_mask_or_ring,    // as png_file, unless the name starts with "mask" or "ring"
};

struct chooser_settings {
    std::string folder;            // the folder listed, relative to the program's folder
    bool in_program_folder = false;  // lists it through the program's folder (rt::app_dir())
    entry_rule accept = entry_rule::folder_with_thumbnail;
    double scale_few = 1.0;        // thumbnail scale for 2 to 9 names
    double scale_many = 0.5;       // for 10 to 36 names
    bool background_picture = false;  // each pass starts with img_bgd, else with clearing
    rt::Color clear_colour{0, 0, 0};  // the clearing colour when there is no background picture
    int draw_x = 2, draw_y = 2;    // top-left of the first cell drawn
    int hit_x = 2, hit_y = 2;      // top-left of the first cell tested
    std::string fatal_text;        // the notice when nothing can be offered
    bool wait_first = false;       // shows "please wait" before listing the folder
    bool buttons = false;          // draws the buttons; a press on one ends the program
    // The message box for "please wait" at the end; nullptr: show_message(text, 0).
    void (*message_box)(const std::string& text) = nullptr;
};

// The five programs' rows. The picture jigsaw's grid is centred on its 1024 by 768 screen; it
// puts its own message box into its copy.
extern const chooser_settings jigsaw_chooser;
extern const chooser_settings letters_chooser;
extern const chooser_settings swap_chooser;
extern const chooser_settings uncover_chooser;
extern const chooser_settings kaleidoscope_chooser;

// The most thumbnails a grid holds.
inline constexpr int kChooserMaxEntries = 36;
// The picture jigsaw's background picture, loaded the first time a grid needs it, then kept.
inline constexpr const char* kChooserBackground = "images/bgd.jpg";
extern rt::ImageRef img_bgd;

// Whether the chooser offers entry name of the listed folder.
bool chooser_accepts(const chooser_settings& s, const std::string& folder, const std::string& name);
// The thumbnail file of an offered entry.
std::string chooser_thumbnail(const chooser_settings& s, const std::string& folder,
                              const std::string& name);
// The accepted entries in listing order, the last kChooserMaxEntries of them; nullopt when the
// folder cannot be listed.
std::optional<std::vector<std::string>> chooser_entries(const chooser_settings& s,
                                                        const std::string& folder);

// The grid for count names: full-size cells (266 by 200, three a row) up to 9, half-size cells
// (133 by 100, six a row) from 10.
struct chooser_grid {
    int cell_w = 266;
    int cell_h = 200;
    int per_row = 3;
    double scale = 1.0;
};
chooser_grid chooser_grid_for(const chooser_settings& s, int count);
struct cell_corner {
    int x = 0;
    int y = 0;
};
// The top-left corner of cell k (from 1) of a grid whose first cell lies at (x0, y0).
cell_corner chooser_cell_corner(const chooser_grid& g, int x0, int y0, int k);
// The first cell (from 1) whose rectangle, both corners included, holds (x, y); 0 when none.
int chooser_cell_at(const chooser_settings& s, int count, int x, int y);

// Runs the chooser: leaves the choice in name ("" while it runs) and returns how many entries were
// accepted. Escape with an earlier choice gives that choice back; Escape before any choice, a
// window-close request, or (with buttons) a press on a button ends the program.
int choose_picture(const chooser_settings& s, std::string& name);

// The reload routine: remembers name, runs prepare (may be empty), then choose, and runs reload
// only when name changed. Returns true when it reloaded.
bool reload_on_change(std::string& name, const std::function<void()>& prepare,
                      const std::function<void()>& choose, const std::function<void()>& reload);

// The uncover puzzle's and the kaleidoscope's reload routine (the N key): their chooser, and their
// loader when the choice changed.
void pick_new_picture(std::string& picture_name, const std::function<void()>& choose,
                      const std::function<void()>& load);
