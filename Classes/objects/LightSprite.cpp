/*
 * Builds a light from two frame names and two numbers, and chooses its frame by comparing the
 * numbers. After the off frame has loaded, create hands over to initOptions, which ends with
 * lightSwitch. A later change to lightNumber or litNumber shows only after another call to
 * lightSwitch.
 */
#include "objects/LightSprite.h"

#include "core/GameConstants.h"

LightSprite::~LightSprite() = default;

LightSprite* LightSprite::create(const std::string& offFrame, const std::string& onFrame,
                                 int number, int litNumber) {
    auto* light = new LightSprite();
    LightSprite* created = lumen::finishCreate(light, light->initWithSpriteFrameName(offFrame));
    if (created) created->initOptions(offFrame, onFrame, number, litNumber);
    return created;
}

void LightSprite::initOptions(const std::string& offFrame, const std::string& onFrame, int number,
                              int litNumber) {
    lightNumber = number;
    this->litNumber = litNumber;
    numberLabel = lumen::Label::createWithTTF(std::to_string(number), FONT_FILES[3], 17);
    // A label that could not be made is tolerated: the light then works without its number, and
    // lightSwitch tests the pointer again.
    if (numberLabel) {
        numberLabel->setTextColor(lumen::Color4B(41, 41, 41, 255));
        const lumen::Size content = getContentSize();
        numberLabel->setPosition(lumen::Vec2(0.5f * content.width, 0.2f * content.height));
        addChild(numberLabel);
    }
    offFrameName = offFrame;
    onFrameName = onFrame;
    isLit = false;
    lightSwitch();
}

void LightSprite::lightSwitch() {
    const bool lit = lightNumber == litNumber;
    if (numberLabel) numberLabel->setVisible(lit);
    setSpriteFrame(lit ? onFrameName : offFrameName);
    // Switching off leaves the flag as it was.
    if (lit) isLit = true;
}
