// What a headless run throws where a test would never end or asks for what cannot be (a wait
// that no input will end, a scripted value out of range): the harness's error, raised inside the
// layer.
#pragma once

#include <stdexcept>

namespace rt::test {

struct HarnessError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace rt::test
