/*
 * XORs a C string with one byte: key 0x120 gives mask 0x20, turning "A" into "a".
 */
#include "core/Encryption.h"

std::string Encryption::xorCalc(int key, const char* text) {
    std::string result;
    if (!text) return result;
    const char mask = static_cast<char>(key & 0xff);
    for (const char* p = text; *p; ++p) result.push_back(static_cast<char>(*p ^ mask));
    return result;
}
