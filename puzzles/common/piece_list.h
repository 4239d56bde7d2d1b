// Puzzle folders and their piece lists ("pieces.txt"), read by the picture jigsaw, the letters
// jigsaw and the uncover puzzle.
//
// A piece list holds one value a line: the two counts (rows and columns), two lines that no reader
// uses, then x and y of every piece's centre, then optionally the background's red, green and blue.
#pragma once

#include <optional>
#include <string>

#include "rt.h"

// The value of one line: blanks at its start skipped, an optional "+" or "-", then decimal digits up
// to the first other character; the rest of the line is ignored. A line without digits gives 0.
// Values beyond the range of int are held at its ends.
int piece_list_number(const std::string& line);

// The background when a piece list gives none: a dark blue.
inline constexpr rt::Color kDefaultBackground{0, 0, 77};

// A piece list being read, line by line.
class piece_list {
public:
    // nullopt when the file cannot be opened.
    static std::optional<piece_list> open(const std::string& path);

    // The value of the next line; every line asked for after the end reads as 0.
    int next();
    // Reads lines and drops them.
    void skip(int lines);
    // True when no bytes are left.
    bool ended() const;
    // The background that follows the last pair: kDefaultBackground when the file has ended,
    // otherwise the next three lines as red, green and blue (a missing one reads as 0).
    rt::Color background();

private:
    explicit piece_list(rt::TextFile file) : file_(std::move(file)) {}
    rt::TextFile file_;
};

// A file of a puzzle folder: the folder, a separator and the name.
std::string folder_file(const std::string& folder, const std::string& name);

// The extension of a jigsaw's piece pictures: ".bmp" when piece 1's picture loads as a ".bmp",
// otherwise ".png" for every piece.
std::string piece_extension(const std::string& folder);

// Piece k's picture ("<k><ext>" in the folder), masked and not filtered, with its handle at its
// centre; nullptr when it cannot be loaded.
rt::ImageRef load_piece_picture(const std::string& folder, int k, const std::string& ext);
