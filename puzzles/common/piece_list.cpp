/*
 * Reads piece lists one value a line, and finds and loads the pictures of a puzzle folder. A
 * piece_list comes only from open, which wraps the opened text file; next, skip and background
 * each consume lines in file order, so a reader takes the counts, skips the two unused lines and
 * reads the centres before asking for the background.
 */
#include "piece_list.h"

#include <climits>
#include <cstdint>

int piece_list_number(const std::string& line) {
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        value = value * 10 + (line[i] - '0');
        // Capping at INT_MAX + 1 lets "-2147483648" read exactly, while longer runs cannot
        // overflow int64_t.
        if (value > int64_t(INT_MAX) + 1) value = int64_t(INT_MAX) + 1;  // held, never overflows
    }
    if (negative) value = -value;
    // "99999999999" gives 2147483647, and "-99999999999" gives -2147483648.
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

std::optional<piece_list> piece_list::open(const std::string& path) {
    std::optional<rt::TextFile> file = rt::TextFile::open(path);
    if (!file) return std::nullopt;
    return piece_list(std::move(*file));
}

int piece_list::next() { return piece_list_number(file_.read_line()); }

void piece_list::skip(int lines) {
    for (int i = 0; i < lines; ++i) file_.read_line();
}

bool piece_list::ended() const { return file_.eof(); }

rt::Color piece_list::background() {
    if (ended()) return kDefaultBackground;
    rt::Color colour;
    colour.r = next();
    colour.g = next();
    colour.b = next();
    return colour;
}

std::string folder_file(const std::string& folder, const std::string& name) {
    return folder + "/" + name;
}

std::string piece_extension(const std::string& folder) {
    return rt::load_image(folder_file(folder, "1.bmp")) ? ".bmp" : ".png";
}

rt::ImageRef load_piece_picture(const std::string& folder, int k, const std::string& ext) {
    rt::ImageRef img = rt::load_image(folder_file(folder, std::to_string(k) + ext), rt::kMasked);
    if (img) rt::mid_handle_image(img);
    return img;
}
