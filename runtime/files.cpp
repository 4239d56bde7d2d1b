// Files and folders: type of a path, folder listings, text files read as 8-bit text.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "rt.h"

namespace rt {

namespace fs = std::filesystem;

// The path is followed through links; any error or missing path gives None, and anything that
// exists but is not a folder, such as a pipe or a device, counts as File.
FileType file_type(const std::string& path) {
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (ec) return FileType::None;
    if (fs::is_directory(st)) return FileType::Folder;
    if (fs::exists(st)) return FileType::File;
    return FileType::None;
}

std::vector<std::string> read_dir(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    // An empty path lists the current folder.
    fs::directory_iterator it(path.empty() ? "." : path, ec);
    if (ec) return names;
    // The iterator never yields "." and "..", so they are added here; a folder that cannot be
    // opened returns an empty list without them.
    names = {".", ".."};
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        // An error partway through keeps the names read so far.
        if (ec) break;
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

// The whole file, or nullopt when it cannot be opened or read (a folder cannot).
std::optional<std::string> read_all(const std::string& path) {
    if (file_type(path) != FileType::File) return std::nullopt;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string data;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return data;
}

}  // namespace

bool can_open(const std::string& path) {
    if (file_type(path) != FileType::File) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

std::optional<TextFile> TextFile::open(const std::string& path) {
    std::optional<std::string> data = read_all(path);
    if (!data) return std::nullopt;
    TextFile file;
    file.data_ = std::move(*data);
    return file;
}

// Every '\r' is dropped, wherever it lies: "a\r\nb" gives "a", then "b". Past the end it returns
// an empty string, so only eof() marks the end.
std::string TextFile::read_line() {
    std::string line;
    while (pos_ < data_.size()) {
        char c = data_[pos_++];
        if (c == '\n') break;
        if (c != '\r') line += c;
    }
    return line;
}

// A file ending in '\n' reports eof right after its last line, with no extra empty line.
bool TextFile::eof() const { return pos_ >= data_.size(); }

}  // namespace rt
