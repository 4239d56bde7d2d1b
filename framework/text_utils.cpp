// String and number utilities: the value of the digits in a text, capitalising a word and every
// word of a title.
#include <cctype>
#include <cstdint>
#include <string>

#include "framework.h"

// The digits in order, everything else skipped; a long run wraps around as a 32-bit integer does.
int parse_number(const std::string& text) {
    uint32_t value = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') value = value * 10u + static_cast<uint32_t>(c - '0');
    }
    return static_cast<int>(value);
}

std::string capitalise(const std::string& text, int keep) {
    std::string result = text;
    if (!result.empty()) {
        result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
        if (keep == 0) {
            for (size_t i = 1; i < result.size(); ++i) {
                result[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(result[i])));
            }
        }
    }
    const size_t space = result.find(' ');
    return space == std::string::npos ? result : result.substr(0, space);
}

// Every word capitalised; each space stays where it was, doubled, leading and trailing ones too.
std::string title_case(const std::string& text, int keep) {
    std::string result;
    std::string rest = text;
    for (size_t space = rest.find(' '); space != std::string::npos; space = rest.find(' ')) {
        const std::string word = rest.substr(0, space);
        rest = rest.substr(space + 1);
        if (result.empty()) result = capitalise(word, keep);
        result += ' ';
        result += capitalise(rest, keep);
    }
    if (result.empty()) result = capitalise(text, keep);
    return result;
}
