// Small picture files for test fixtures, written byte by byte: 24-bit BMP and 32-bit PNG (stored,
// uncompressed deflate blocks), each pixel from a function of (x, y) giving 0xAARRGGBB.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

namespace fixture {

using pixel_fn = std::function<uint32_t(int x, int y)>;

// Writes the low byte first, as BMP headers store numbers; put32 builds on it.
inline void put16(std::string& s, uint32_t v) {
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
inline void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}
// Writes the high byte first, as PNG stores chunk lengths, sizes and checksums.
inline void put32be(std::string& s, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 0xFF);
}

inline std::string bmp(int w, int h, const pixel_fn& px) {
    // Each pixel row is padded to a multiple of 4 bytes, so a width of 5 takes 15 bytes and is
    // padded to 16.
    const int row = (w * 3 + 3) / 4 * 4;
    std::string s = "BM";
    // 54 is the 14-byte file header plus the 40-byte info header.
    put32(s, uint32_t(54 + row * h));
    put32(s, 0);
    put32(s, 54);
    put32(s, 40);
    put32(s, uint32_t(w));
    put32(s, uint32_t(h));
    put16(s, 1);
    put16(s, 24);
    put32(s, 0);
    put32(s, uint32_t(row * h));
    put32(s, 2835);
    put32(s, 2835);
    put32(s, 0);
    put32(s, 0);
    // Rows are written bottom row first, and each pixel as blue, green, red.
    for (int y = h - 1; y >= 0; --y) {
        int n = 0;
        for (int x = 0; x < w; ++x, n += 3) {
            const uint32_t c = px(x, y);
            s += char(c & 0xFF);
            s += char((c >> 8) & 0xFF);
            s += char((c >> 16) & 0xFF);
        }
        for (; n < row; ++n) s += '\0';
    }
    return s;
}

inline uint32_t crc32(const std::string& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : data) {
        crc ^= ch;
        // Bitwise CRC-32 with the reflected polynomial; 0u - (crc & 1) is all ones only when the
        // low bit is set.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::string png_chunk(const std::string& type, const std::string& data) {
    std::string s;
    put32be(s, uint32_t(data.size()));
    s += type + data;
    put32be(s, crc32(type + data));
    return s;
}

inline std::string png(int w, int h, const pixel_fn& px) {
    std::string raw;
    for (int y = 0; y < h; ++y) {
        // Filter byte 0 comes before each row, followed by red, green, blue and alpha.
        raw += '\0';
        for (int x = 0; x < w; ++x) {
            const uint32_t c = px(x, y);
            raw += char((c >> 16) & 0xFF);
            raw += char((c >> 8) & 0xFF);
            raw += char(c & 0xFF);
            raw += char((c >> 24) & 0xFF);
        }
    }
    std::string z = "\x78\x01";
    // Writes stored deflate blocks of at most 65535 bytes, flagging the last one as final, each
    // with its length and that length's one's complement; the at == 0 test gives an empty image
    // one empty block.
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t len = std::min<size_t>(65535, raw.size() - at);
        z += char(at + len >= raw.size() ? 1 : 0);
        put16(z, uint32_t(len));
        put16(z, uint32_t(~len & 0xFFFF));
        z += raw.substr(at, len);
        if (raw.empty()) break;
    }
    // Adler-32 of the raw bytes, appended big-endian after the blocks as zlib requires.
    uint32_t a = 1, b = 0;
    for (unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    put32be(z, (b << 16) | a);
    std::string ihdr;
    put32be(ihdr, uint32_t(w));
    put32be(ihdr, uint32_t(h));
    // Bit depth 8 and colour type 6 (RGBA), then compression, filter and interlace all 0.
    ihdr += "\x08\x06";
    ihdr += std::string(3, '\0');
    return std::string("\x89PNG\r\n\x1a\n", 8) + png_chunk("IHDR", ihdr) + png_chunk("IDAT", z) +
           png_chunk("IEND", "");
}

// A picture of one colour.
inline pixel_fn solid(uint32_t argb) {
    return [argb](int, int) { return argb; };
}

}  // namespace fixture
