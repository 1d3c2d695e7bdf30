#include "engine/storage/JsonReader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cstddef>

namespace engine {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// No legitimate file of ours writes an exponent with more than a few digits; beyond that the
// value is 0 or out of range anyway. Returns the offset of the first such exponent, or npos.
std::size_t findOverlongExponent(std::string_view text) {
    constexpr std::size_t maxExponentDigits = 6;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if ((c == 'e' || c == 'E') && i > 0 && (isDigit(text[i - 1]) || text[i - 1] == '.')) {
            std::size_t j = i + 1;
            if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
                ++j;
            }
            while (j < text.size() && text[j] == '0') {
                ++j;
            }
            std::size_t digitsStart = j;
            while (j < text.size() && isDigit(text[j])) {
                ++j;
            }
            if (j - digitsStart > maxExponentDigits) {
                return i;
            }
            i = j - 1;
        }
    }
    return std::string_view::npos;
}

} // namespace

bool JsonReader::parse(std::string_view text, rapidjson::Document& document, std::string* error,
                       Text strings) {
    document.SetNull();
    std::size_t exponentAt = findOverlongExponent(text);
    if (exponentAt != std::string_view::npos) {
        if (error) {
            *error = "number exponent too long at offset " + std::to_string(exponentAt);
        }
        return false;
    }
    // Normal precision on purpose: the library's full-precision path misbehaves on some inputs
    // (a zero significand with a large exponent), and every float the game stores still reads
    // back bit for bit, because a double within a few units of a float rounds back to it.
    if (strings == Text::ValidUtf8) {
        document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(
            text.data(), text.size());
    } else {
        document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    }
    if (document.HasParseError()) {
        if (error) {
            *error = std::string(rapidjson::GetParseError_En(document.GetParseError())) +
                     " at offset " + std::to_string(document.GetErrorOffset());
        }
        document.SetNull();
        return false;
    }
    return true;
}

} // namespace engine
