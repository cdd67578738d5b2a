#pragma once
#include <array>

#include "objects/ObjectSprite.h"

// How a kind takes the screen's scale factor.
enum class KindScale {
    Normal,   // the factor on both axes
    YOnly,    // the factor on Y, X stays 1
    Unit,     // always 1
    Reduced,  // the factor times 0.95
};

// What each kind of room object is made of; everything else about a kind lives in its rules.
struct ObjectKind {
    std::array<const char*, 5> frames;  // frames[0] is the first frame shown; unused slots ""
    const char* frameFormat;            // "%d" pattern of numbered frames, or ""
    KindScale scale;
    bool refusesKey;  // a key dropped on it in stage 4 meets no keyhole
};

// Null outside the known kinds.
const ObjectKind* findObjectKind(GObjectType type);
