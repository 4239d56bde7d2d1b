/*
 * Builds the chooser settings of the five picture programs and runs a chooser from them.
 * chooser_entries lists a folder and keeps what chooser_accepts allows. choose_picture then takes
 * the only entry without asking, or loads every thumbnail once and loops: draw_grid redraws,
 * grid_event waits for one event, and chooser_cell_at maps a click to a cell using the same
 * chooser_grid_for layout the drawing uses. reload_on_change wraps a chooser so the loader runs
 * only when the chosen name differs from the one held before.
 */
#include "chooser.h"

#include "framework.h"

// ---------------------------------------------------------------------------------------------
// The five programs' settings

namespace {

// Sets the fields every program's row fills in; every other field keeps its default from
// chooser_settings.
chooser_settings make_settings(std::string folder, entry_rule accept, double few, double many,
                               std::string fatal_text) {
    chooser_settings s;
    s.folder = std::move(folder);
    s.accept = accept;
    s.scale_few = few;
    s.scale_many = many;
    s.fatal_text = std::move(fatal_text);
    return s;
}

chooser_settings jigsaw_row() {
    chooser_settings s = make_settings("jigsaw", entry_rule::folder_with_thumbnail, 1.0, 0.5,
                                       "Unable to find a jigsaw");
    s.in_program_folder = true;
    s.background_picture = true;
    s.draw_x = s.hit_x = 114;  // the 800 by 600 grid centred on 1024 by 768
    s.draw_y = s.hit_y = 86;
    s.buttons = true;
    return s;
}

chooser_settings letters_row() {
    chooser_settings s = make_settings("images/tavi_AL", entry_rule::folder_with_thumbnail, 1.0,
                                       0.5, "Unable to find a jigsaw");
    s.clear_colour = {255, 255, 198};
    s.draw_x = 2;
    s.draw_y = 1;
    s.hit_x = 4;
    s.hit_y = 3;
    return s;
}

// The three rows built here differ only in folder, rule and scales; each shows "please wait"
// before listing, since loading the thumbnails can take a while.
chooser_settings picture_row(std::string folder, entry_rule accept, double few, double many) {
    chooser_settings s = make_settings(std::move(folder), accept, few, many,
                                       "Unable to find a picture");
    s.wait_first = true;
    return s;
}

bool ends_with(const std::string& text, const std::string& end) {
    // The size test comes first so compare never starts before the beginning of text; "a.png" ends
    // with ".png", but ".pn" does not.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

const chooser_settings jigsaw_chooser = jigsaw_row();
const chooser_settings letters_chooser = letters_row();
const chooser_settings swap_chooser =
    picture_row("images/swap/pictures", entry_rule::png_file, 0.33, 0.165);
const chooser_settings uncover_chooser =
    picture_row("images/uncover", entry_rule::folder_with_thumbnail, 1.0, 0.5);
const chooser_settings kaleidoscope_chooser =
    picture_row("images/kaleidoscope", entry_rule::png_not_mask_or_ring, 0.33, 0.165);

rt::ImageRef img_bgd;

// ---------------------------------------------------------------------------------------------
// Entries

bool chooser_accepts(const chooser_settings& s, const std::string& folder, const std::string& name) {
    switch (s.accept) {
        case entry_rule::folder_with_thumbnail:
            return rt::file_type(folder + "/" + name) == rt::FileType::Folder &&
                   rt::can_open(folder + "/" + name + "/tn.png");
        case entry_rule::png_file:
            return ends_with(name, ".png");
        case entry_rule::png_not_mask_or_ring: {
            // substr takes the whole name when it is shorter than four characters. The test is
            // case-sensitive: "mask1.png" is refused, but "Mask1.png" is offered.
            const std::string start = name.substr(0, 4);
            return ends_with(name, ".png") && start != "mask" && start != "ring";
        }
    }
    return false;
}

std::string chooser_thumbnail(const chooser_settings& s, const std::string& folder,
                              const std::string& name) {
    if (s.accept == entry_rule::folder_with_thumbnail) return folder + "/" + name + "/tn.png";
    return folder + "/" + name;
}

std::optional<std::vector<std::string>> chooser_entries(const chooser_settings& s,
                                                        const std::string& folder) {
    if (rt::file_type(folder) != rt::FileType::Folder) return std::nullopt;
    std::vector<std::string> names;
    for (const std::string& entry : rt::read_dir(folder)) {
        // An empty name ends the listing, and any entries after it are not looked at.
        if (entry.empty()) break;
        if (!chooser_accepts(s, folder, entry)) continue;
        // When the list is full, the oldest name is dropped, so 40 accepted entries leave entries
        // 5 to 40.
        if (int(names.size()) == kChooserMaxEntries) names.erase(names.begin());
        names.push_back(entry);
    }
    return names;
}

// ---------------------------------------------------------------------------------------------
// The grid

chooser_grid chooser_grid_for(const chooser_settings& s, int count) {
    // For example, 9 names give 266 by 200 cells, three a row, at scale_few. 10 names give 133 by
    // 100 cells, six a row, at scale_many.
    const int a = count <= 9 ? 1 : 2;
    chooser_grid g;
    g.cell_w = 266 / a;
    g.cell_h = 200 / a;
    g.per_row = 3 * a;
    g.scale = a == 1 ? s.scale_few : s.scale_many;
    return g;
}

cell_corner chooser_cell_corner(const chooser_grid& g, int x0, int y0, int k) {
    // With six a row, cell 8 gives r = 7 / 6 = 1 and c = 7 % 6 = 1, so it sits one cell right of
    // and one cell below the first.
    const int r = (k - 1) / g.per_row;
    const int c = (k - 1) % g.per_row;
    return {x0 + c * g.cell_w, y0 + r * g.cell_h};
}

int chooser_cell_at(const chooser_settings& s, int count, int x, int y) {
    const chooser_grid g = chooser_grid_for(s, count);
    // Cells are tested from hit_x and hit_y, which can differ from the drawing corner (the letters
    // row draws at (2, 1) but tests at (4, 3)). On a shared edge, the lower-numbered cell wins.
    for (int k = 1; k <= count; ++k) {
        const cell_corner at = chooser_cell_corner(g, s.hit_x, s.hit_y, k);
        if (point_in(x, y, at.x, at.y, at.x + g.cell_w, at.y + g.cell_h)) return k;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// The chooser

namespace {

void show_chooser_message(const chooser_settings& s, const std::string& text) {
    if (s.message_box != nullptr) {
        s.message_box(text);
    } else {
        show_message(text, 0);
    }
}

void start_pass(const chooser_settings& s) {
    if (s.background_picture) {
        // The background is loaded on first need and kept. After a failed load, each later pass
        // tries again.
        if (!img_bgd) img_bgd = rt::load_image(kChooserBackground, 0);
        if (img_bgd) {
            // Each pass ends with the scale back at 1, and this draw is set to 1 as well, so the
            // background is never shrunk by the grid's scale.
            rt::set_scale(1, 1);
            rt::draw_image(img_bgd, 0, 0);
            return;
        }
        rt::set_cls_color(0, 0, 0);  // without its background the grid stands on black
    } else {
        rt::set_cls_color(s.clear_colour.r, s.clear_colour.g, s.clear_colour.b);
    }
    rt::cls();
}

void draw_grid(const chooser_settings& s, const std::vector<rt::ImageRef>& thumbnails) {
    start_pass(s);
    const chooser_grid g = chooser_grid_for(s, int(thumbnails.size()));
    // Only the thumbnails are drawn at the grid's scale. The scale goes back to 1 before the
    // buttons and the pointer, so those are full size.
    rt::set_scale(g.scale, g.scale);
    for (int k = 1; k <= int(thumbnails.size()); ++k) {
        const rt::ImageRef& thumb = thumbnails[size_t(k - 1)];
        if (!thumb) continue;  // a thumbnail that would not load is drawn as nothing
        const cell_corner at = chooser_cell_corner(g, s.draw_x, s.draw_y, k);
        rt::draw_image(thumb, at.x, at.y);
    }
    rt::set_scale(1, 1);
    if (s.buttons) draw_buttons();
    draw_pointer();
    rt::flip();
}

// One event of the grid; the chosen cell, 0 when none.
int grid_event(const chooser_settings& s, int count, const std::string& previous, std::string& name,
               bool& escaped) {
    const rt::Event event = rt::wait_event();
    switch (event.type) {
        case rt::EventType::AppTerminate:
            rt::end_program(0);
        case rt::EventType::KeyDown:
            if (event.data != rt::kKeyEscape) return 0;
            // Escape with no earlier choice ends the program. Otherwise the earlier name is put
            // back and escaped tells choose_picture to return at once.
            if (previous.empty()) rt::end_program(0);
            name = previous;
            escaped = true;
            return 0;
        case rt::EventType::MouseDown:
            if (event.data != 1) return 0;
            // Only the left button counts. With buttons shown, a press on any button ends the
            // program before any cell is tested.
            if (s.buttons && !get_clicked_button().empty()) rt::end_program(0);
            return chooser_cell_at(s, count, rt::mouse_x(), rt::mouse_y());
        default:
            return 0;
    }
}

}  // namespace

int choose_picture(const chooser_settings& s, std::string& name) {
    if (s.wait_first) {
        rt::set_cls_color(255, 255, 192);
        rt::cls();
        show_message("please wait", 0);
        rt::flip();
    }
    const std::string previous = name;
    // name stays empty until a choice is made, so the earlier choice survives only in previous.
    name = "";
    const std::string folder = s.in_program_folder ? rt::app_dir() + s.folder : s.folder;
    const std::optional<std::vector<std::string>> names = chooser_entries(s, folder);
    // An unlistable folder and a folder with nothing accepted both lead to the row's fatal_text.
    if (!names || names->empty()) fatal_message(s.fatal_text);
    const int count = int(names->size());

    if (count == 1) {
        name = names->front();
    } else {
        std::vector<rt::ImageRef> thumbnails;
        for (const std::string& entry : *names)
            thumbnails.push_back(rt::load_image(chooser_thumbnail(s, folder, entry), 0));
        for (;;) {
            draw_grid(s, thumbnails);
            bool escaped = false;
            const int chosen = grid_event(s, count, previous, name, escaped);
            if (escaped) {
                rt::set_scale(1, 1);
                // Escape returns before the closing "please wait" is shown, with name already
                // holding the earlier choice.
                return count;
            }
            if (chosen > 0) {
                name = (*names)[size_t(chosen - 1)];
                break;
            }
            // Any event that chose nothing also checks for a window-close request before the grid
            // is drawn again.
            end_if_close_requested();
        }
        rt::set_scale(1, 1);
    }
    show_chooser_message(s, "please wait");
    rt::flip();
    return count;
}

// ---------------------------------------------------------------------------------------------
// Reload on change

bool reload_on_change(std::string& name, const std::function<void()>& prepare,
                      const std::function<void()>& choose, const std::function<void()>& reload) {
    const std::string before = name;
    if (prepare) prepare();
    choose();
    // Choosing the same name again skips reload, so re-picking the current picture keeps its
    // loaded state.
    if (name == before) return false;
    reload();
    return true;
}

void pick_new_picture(std::string& picture_name, const std::function<void()>& choose,
                      const std::function<void()>& load) {
    // No prepare step runs here; only choose and load.
    reload_on_change(picture_name, nullptr, choose, load);
}
