#pragma once

#include <rapidjson/fwd.h>

#include <string>
#include <string_view>

namespace engine {

// Parses JSON text from outside the program (data files, saved settings) into a document.
// The parser is RapidJSON's iterative one, so deeply nested input cannot exhaust the stack,
// and numbers with absurdly long exponents are refused up front (the library's exponent
// arithmetic is not safe for them). On failure the document is left empty and `error` (when
// given) says why and where.
class JsonReader {
public:
    enum class Text {
        AsGiven,   // strings are taken byte for byte
        ValidUtf8, // a string that is not UTF-8 is a parse error
    };
    static bool parse(std::string_view text, rapidjson::Document& document,
                      std::string* error = nullptr, Text strings = Text::AsGiven);
};

} // namespace engine
