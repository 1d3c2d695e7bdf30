#pragma once

#include <string_view>

namespace engine {

// Reads a decimal number at the start of `text` as std::from_chars does: no leading spaces,
// no '+', no hexadecimal, and independent of the C locale. Returns how many characters it
// took; 0 when `text` does not start with a number (`value` is then untouched). A number too
// large for a float is taken whole and reads as infinity, one too small as zero: callers that
// want finite numbers check for themselves.
std::size_t readFloat(std::string_view text, float& value);

// The same for a standard library without a floating-point from_chars (the browser build's),
// where readFloat is this; everywhere else it is here to be tested against from_chars.
std::size_t readFloatWithoutCharconv(std::string_view text, float& value);

} // namespace engine
