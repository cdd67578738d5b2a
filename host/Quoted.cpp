/*
 * Turns input text into a quoted form for messages, walking it from front to back. At each
 * position it either copies one whole printable UTF-8 sequence or passes a single byte to the
 * escaping, so ASCII and broken sequences share one path.
 */
#include "Quoted.h"

#include <cstdio>
#include <string>

namespace host {

namespace {

// Length of the valid UTF-8 sequence of a printable character at i beyond ASCII; 0 when none.
size_t printableSequence(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned long point = 0;
    // C0 and C1 are left out because they could only start overlong forms; continuation bytes and
    // F5 upward start nothing either.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        point = (point << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by sequence length: a smaller value is an overlong form. E0 80 80 decodes to 0,
    // below 0x800, so its three bytes end up escaped one by one. Surrogates are refused too.
    const unsigned long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool valid =
        point >= smallest[length] && point <= 0x10FFFF && !(point >= 0xD800 && point <= 0xDFFF);
    // C1 controls are no more printable than ASCII ones.
    return valid && point >= 0xA0 ? length : 0;
}

std::string escapedByte(unsigned char c) {
    switch (c) {
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        case '\'':
            return "\\'";
        case '\\':
            return "\\\\";
        default:
            break;
    }
    if (c >= 0x20 && c < 0x7F) return std::string(1, static_cast<char>(c));
    char hex[8];
    snprintf(hex, sizeof hex, "\\x%02X", c);
    return hex;
}

}  // namespace

std::string quoted(const std::string& text) {
    std::string out = "'";
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++characters) {
        // Tested only while input is left, so a text of exactly 200 characters is quoted whole. An
        // escaped byte counts as one character, though it may print as four.
        if (characters == kMaxQuotedCharacters)
            return out + "'... (" + std::to_string(text.size()) + " bytes in all)";
        const size_t length = printableSequence(text, i);
        if (length > 0) {
            out.append(text, i, length);
            i += length;
        } else {
            out += escapedByte(static_cast<unsigned char>(text[i]));
            ++i;
        }
    }
    return out + "'";
}

}  // namespace host
