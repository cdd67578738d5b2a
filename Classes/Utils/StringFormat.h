#pragma once
#include <cstdio>
#include <string>

// printf-style formatting of a pattern that takes one int (stored keys, numbered frame names).
class StringFormat {
public:
    // Measured first, so no length of pattern or number can overrun or cut the text. A pattern
    // that cannot be formatted is kept as it is.
    static std::string withInt(const char* pattern, int n) {
        if (!pattern) return std::string();
        const int length = std::snprintf(nullptr, 0, pattern, n);
        if (length < 0) return pattern;
        std::string text(static_cast<size_t>(length) + 1, '\0');
        std::snprintf(&text[0], text.size(), pattern, n);
        text.resize(static_cast<size_t>(length));
        return text;
    }
};
