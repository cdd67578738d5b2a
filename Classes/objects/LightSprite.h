#pragma once
#include <string>

#include "Label.h"
#include "Sprite.h"

// A numbered light: lit, with its number shown, when its number is the one that lights it.
class LightSprite : public lumen::Sprite {
public:
    // Null when the off frame is not loaded.
    static LightSprite* create(const std::string& offFrame, const std::string& onFrame, int number,
                               int litNumber);
    const char* getClassName() const override { return "LightSprite"; }

    void initOptions(const std::string& offFrame, const std::string& onFrame, int number,
                     int litNumber);
    // Shows the state the two numbers give.
    void lightSwitch();

    lumen::Label* numberLabel = nullptr;
    int lightNumber = 0;
    std::string offFrameName;
    std::string onFrameName;
    int litNumber = 0;
    bool isLit = false;

protected:
    LightSprite() = default;
    ~LightSprite() override;
};
