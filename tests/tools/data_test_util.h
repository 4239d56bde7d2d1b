// Shared pieces of the data generator's tests: a scratch output folder and readers of what the
// generator wrote.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gen.h"

namespace datatest {

// A fresh folder for one test, removed afterwards. root() ends with '/'.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& tag) {
        dir_ = std::filesystem::temp_directory_path() /
               ("datagen_" + tag + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string root() const { return dir_.string() + "/"; }

private:
    std::filesystem::path dir_;
};

inline bool run_module(const std::string& name, const std::string& root) {
    auto it = gen::modules().find(name);
    return it != gen::modules().end() && it->second(root);
}

inline std::string read_bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The lines of a text file as the programs read them: LF ends a line, a CR before it is dropped.
inline std::vector<std::string> read_lines(const std::string& path) {
    std::vector<std::string> lines;
    std::string text = read_bytes(path), line;
    for (char c : text) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// An integer as the piece-list readers take it: blanks, an optional sign, digits; else 0.
inline int line_value(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    int sign = 1;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) sign = s[i++] == '-' ? -1 : 1;
    int v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') v = v * 10 + (s[i++] - '0');
    return sign * v;
}

inline bool pure_black(uint32_t v) { return (v & 0xFFFFFF) == 0; }

// Pure black pixels that the mask colour would make transparent but that no 4-connected path of
// pure black joins to the picture's border or to one of the seeds: holes inside the shape.
inline int enclosed_black(const gen::Picture& p, const std::vector<std::pair<int, int>>& seeds = {}) {
    std::vector<char> seen(p.px.size(), 0);
    std::vector<std::pair<int, int>> stack;
    auto push = [&](int x, int y) {
        if (!p.inside(x, y) || seen[size_t(y) * p.w + x] || !pure_black(p.at(x, y))) return;
        seen[size_t(y) * p.w + x] = 1;
        stack.push_back({x, y});
    };
    for (int x = 0; x < p.w; ++x) push(x, 0), push(x, p.h - 1);
    for (int y = 0; y < p.h; ++y) push(0, y), push(p.w - 1, y);
    for (auto [x, y] : seeds) push(x, y);
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        push(x + 1, y), push(x - 1, y), push(x, y + 1), push(x, y - 1);
    }
    int holes = 0;
    for (size_t i = 0; i < p.px.size(); ++i)
        if (pure_black(p.px[i]) && !seen[i]) ++holes;
    return holes;
}

}  // namespace datatest
