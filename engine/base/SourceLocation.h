#pragma once

// Where in the source a call was written, for messages that name their caller. The standard
// library's std::source_location where it has one; older ones (the browser build's) get the
// same thing from the compiler's own builtins, which GCC and clang both have.

#if __has_include(<source_location>)
#include <source_location>
#endif

#include <cstdint>

namespace engine {

#if defined(__cpp_lib_source_location)

using SourceLocation = std::source_location;

#else

class SourceLocation {
public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            const char* function = __builtin_FUNCTION(),
                                            std::uint_least32_t line = __builtin_LINE()) noexcept {
        SourceLocation here;
        here.file = file;
        here.function = function;
        here.lineNumber = line;
        return here;
    }

    constexpr const char* file_name() const noexcept { return file; }
    constexpr const char* function_name() const noexcept { return function; }
    constexpr std::uint_least32_t line() const noexcept { return lineNumber; }
    // The builtins do not tell the column.
    constexpr std::uint_least32_t column() const noexcept { return 0; }

private:
    const char* file = "";
    const char* function = "";
    std::uint_least32_t lineNumber = 0;
};

#endif

} // namespace engine
