/*
 * Reads a float from the start of a text in one of two ways, picked at compile time by
 * __cpp_lib_to_chars. One hands the text to std::from_chars; the other first measures the number
 * by hand, then lets strtof convert a copy of just those characters. Both return the count of
 * characters taken and set the output only on success.
 */
#include "engine/base/NumberText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

namespace {

// The standard library's reader, where it reads floating-point numbers.
std::size_t readWithCharconv(std::string_view text, float& value) {
#if defined(__cpp_lib_to_chars)
    float read = 0.0f;
    const auto [next, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    if (error != std::errc()) {
        return 0;
    }
    value = read;
    return static_cast<std::size_t>(next - text.data());
#else
    return readFloatWithoutCharconv(text, value);
#endif
}

bool startsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        // `word` must be in lower case, as only the text is folded; tolower is undefined for
        // negative char values, hence the cast.
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) {
            return false;
        }
    }
    return true;
}

std::size_t digitsAt(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
        ++end;
    }
    return end - at;
}

// The length of the number from_chars would take: [-]digits[.digits][e[+-]digits], or
// inf, infinity, nan. 0 when there is none.
std::size_t numberLength(std::string_view text) {
    std::size_t at = text.empty() || text.front() != '-' ? 0 : 1;
    const std::string_view rest = text.substr(at);
    // "infinity" is tried before "inf", which would otherwise match first and take 3 of its 8
    // characters.
    for (std::string_view word : {"infinity", "inf", "nan"}) {
        if (startsWithWord(rest, word)) {
            return at + word.size();
        }
    }
    const std::size_t whole = digitsAt(text, at);
    at += whole;
    std::size_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        fraction = digitsAt(text, at + 1);
        // A point needs a digit on at least one side: "5." and ".5" both take 2 characters, "."
        // alone gives 0.
        if (whole + fraction > 0) {
            at += 1 + fraction;
        }
    }
    if (whole + fraction == 0) {
        return 0;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        const std::size_t exponentDigits = digitsAt(text, exponent);
        // An 'e' with no digits after it stays outside the number: "2e+" gives 1, "2e+5" gives 4.
        if (exponentDigits > 0) {
            at = exponent + exponentDigits;
        }
    }
    return at;
}

} // namespace

// The number's extent is found as from_chars finds it, and strtof reads just that (the program
// never leaves the "C" locale, so its decimal point is '.').
std::size_t readFloatWithoutCharconv(std::string_view text, float& value) {
    const std::size_t length = numberLength(text);
    if (length == 0) {
        return 0;
    }
    // strtof needs a terminated string, and the copy keeps it from reading past the measured
    // length: of "0x1F" it sees only "0", not a hexadecimal number.
    const std::string number(text.substr(0, length));
    errno = 0;
    char* end = nullptr;
    const float read = std::strtof(number.c_str(), &end);
    if (errno == ERANGE || end != number.c_str() + number.size()) {
        return 0;
    }
    value = read;
    return length;
}

std::size_t readFloat(std::string_view text, float& value) {
    return readWithCharconv(text, value);
}

} // namespace engine
