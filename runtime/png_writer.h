// The PNG writer of the run-time layer (libpng), for saving pixel maps.
#pragma once

#include <cstdint>
#include <string>

namespace rt::detail {

// Writes w x h ARGB pixels (row-major, w a row) as an 8-bit RGBA PNG compressed at zlib level
// 0 to 9. The file is written whole or not at all: the PNG goes to a temporary file beside the
// target, which is renamed over it only once every byte is on disk; on any failure the target is
// left as it was and false is returned.
bool write_png_file(const std::string& path, const uint32_t* argb, int w, int h, int level);

}  // namespace rt::detail
