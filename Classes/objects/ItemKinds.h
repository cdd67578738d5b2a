#pragma once
#include "objects/ItemSprite.h"

// The frames of an item kind; a panel's names are formats filled with the stage number.
struct ItemKind {
    const char* roomFrame;
    const char* altFrame;  // "" when the kind has none
    const char* boxFrame;
};

// Null outside the known kinds.
const ItemKind* findItemKind(GItemType type);
