// PNG writing through libpng, which lets the caller choose the compression level.
#include "png_writer.h"

#include <png.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <new>
#include <vector>

namespace rt::detail {

namespace {

// The libpng write callback appends each chunk to the vector passed as the I/O pointer. A failed
// allocation is turned into png_error, so the failure takes the long-jump path in encode instead
// of letting an exception cross libpng's frames.
void collect_bytes(png_structp png, png_bytep data, size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    try {
        out->insert(out->end(), data, data + n);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");
    }
}

// Bytes go only to memory, so there is nothing to flush here; the file is flushed and synced in
// write_whole_file.
void flush_nothing(png_structp) {}

// libpng reports a failure by a long jump back into this function, so it holds no object that
// is made after the jump point.
bool encode(const uint32_t* argb, int w, int h, int level, std::vector<uint8_t>& out,
            std::vector<uint8_t>& row) {
    // With no error callbacks, libpng's default handling long-jumps to png_jmpbuf on error.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // A later libpng failure returns here with a nonzero value. out and row belong to the caller,
    // so the jump skips no destructor.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, collect_bytes, flush_nothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, level);
    png_write_info(png, info);
    // Each ARGB pixel is reordered to RGBA bytes: 0x80FF2010 becomes FF 20 10 80.
    for (int y = 0; y < h; ++y) {
        // The offset is computed in size_t so that y * w cannot overflow int on large images.
        const uint32_t* src = argb + static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = src[x];
            uint8_t* d = &row[static_cast<size_t>(x) * 4];
            d[0] = static_cast<uint8_t>(p >> 16);
            d[1] = static_cast<uint8_t>(p >> 8);
            d[2] = static_cast<uint8_t>(p);
            d[3] = static_cast<uint8_t>(p >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Next to the target, so that the rename stays on one file system.
    const std::string tmp = path + ".part-" + std::to_string(static_cast<long>(getpid()));
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Each call runs before `&& ok`, so fflush, fsync and fclose still run after an earlier
    // failure, and any failure leaves ok false.
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    // On any failure only the temporary file is removed; the target keeps its old contents.
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

}  // namespace

bool write_png_file(const std::string& path, const uint32_t* argb, int w, int h, int level) {
    if (!argb || w <= 0 || h <= 0 || level < 0 || level > 9 || path.empty()) return false;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> row;
    try {
        // The row buffer is allocated before encode, so no object needs building after encode's
        // jump point.
        row.resize(static_cast<size_t>(w) * 4);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Short-circuiting means no file is touched when encoding fails.
    return encode(argb, w, h, level, bytes, row) && write_whole_file(path, bytes);
}

}  // namespace rt::detail
