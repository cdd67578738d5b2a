#pragma once
#include <string>

class Encryption {
public:
    // Each byte XOR the lowest byte of key; null or empty text gives "".
    static std::string xorCalc(int key, const char* text);
};
