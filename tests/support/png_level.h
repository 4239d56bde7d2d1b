// What a PNG file's bytes tell of how it was compressed.
#pragma once

#include <cstdint>
#include <string>

namespace suite_test {

// The compression level class in the zlib header of a PNG's image data (its FLEVEL bits): 0 for
// zlib levels 0 and 1, 1 for 2 to 5, 2 for the default 6, 3 for 7 to 9. -1 when the bytes are no
// PNG or hold no image data.
inline int png_level_class(const std::string& png) {
    static const std::string signature = "\x89PNG\r\n\x1a\n";
    if (png.compare(0, signature.size(), signature) != 0) return -1;
    size_t at = signature.size();
    while (at + 8 <= png.size()) {
        const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(png[i])); };
        const uint32_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        const std::string type = png.substr(at + 4, 4);
        const size_t data = at + 8;
        if (type == "IDAT") {
            if (length < 2 || data + 2 > png.size()) return -1;
            const uint32_t cmf = byte(data), flg = byte(data + 1);
            if ((cmf & 0x0F) != 8 || (cmf << 8 | flg) % 31 != 0) return -1;  // not a zlib stream
            return static_cast<int>(flg >> 6);
        }
        at = data + length + 4;  // past the data and the CRC
    }
    return -1;
}

}  // namespace suite_test
