/*
 * Reads and writes typed settings through the shared settings store. A named accessor first builds
 * its key with getKeyName, then hands it to the getValue or setValue overload chosen by the type
 * of the default or value. Reader and writer of a setting therefore have to agree on both the key
 * text and the type. Nothing is cached here, so a read goes to the store and a missing key gives
 * the caller's default.
 */
#include "core/PrivateUserDefault.h"

#include <cstdint>

#include "UserSettings.h"
#include "Utils/StringFormat.h"

namespace {

// Part of the saved key of every named setting: with another prefix, values already stored are no
// longer found and the defaults come back.
const char kPrefix[] = "Morrowvane";

lumen::UserSettings* store() { return lumen::UserSettings::getInstance(); }

}  // namespace

std::string PrivateUserDefault::getKeyName(const std::string& name) {
    // "Sound" becomes "Morrowvane_Sound".
    return std::string(kPrefix) + "_" + name;
}

std::string PrivateUserDefault::getKeyName(const std::string& pattern, int n) {
    // The number goes in before the prefix, so "Panel_Exists_%d" with 12 gives "Panel_Exists_12"
    // and then "Morrowvane_Panel_Exists_12".
    return getKeyName(StringFormat::withInt(pattern.c_str(), n));
}

std::string PrivateUserDefault::getValue(const std::string& key, const std::string& defaultValue) {
    return store()->getStringForKey(key, defaultValue);
}

// Needed for string literals: without this overload a const char* would convert to bool before it
// converts to std::string, and the bool version would be called. A null default reads as empty
// text.
std::string PrivateUserDefault::getValue(const std::string& key, const char* defaultValue) {
    return getValue(key, std::string(defaultValue ? defaultValue : ""));
}

bool PrivateUserDefault::getValue(const std::string& key, bool defaultValue) {
    return store()->getBoolForKey(key, defaultValue);
}

long long PrivateUserDefault::getValue(const std::string& key, long long defaultValue) {
    // The default is cut to 32 bits just as a stored value is, so a default of 4294967301 comes
    // back as 5 when the key is missing.
    const int low = static_cast<int>(static_cast<uint32_t>(defaultValue));
    return static_cast<long long>(store()->getIntegerForKey(key, low));
}

int PrivateUserDefault::getValue(const std::string& key, int defaultValue) {
    return store()->getIntegerForKey(key, defaultValue);
}

float PrivateUserDefault::getValue(const std::string& key, float defaultValue) {
    return store()->getFloatForKey(key, defaultValue);
}

void PrivateUserDefault::setValue(const std::string& key, const std::string& value) {
    // The text up to its first NUL, as a C string would carry it.
    store()->setStringForKey(key, std::string(value.c_str()));
    store()->flush();
}

// Keeps literals away from the bool overload, as in getValue. A null is stored as empty text; it
// does not remove the key.
void PrivateUserDefault::setValue(const std::string& key, const char* value) {
    setValue(key, std::string(value ? value : ""));
}

void PrivateUserDefault::setValue(const std::string& key, bool value) {
    store()->setBoolForKey(key, value);
    store()->flush();
}

void PrivateUserDefault::setValue(const std::string& key, long long value) {
    // Going through uint32_t keeps the low 32 bits. A value up to 2147483647 survives unchanged,
    // while 3000000000 is read back as -1294967296.
    store()->setIntegerForKey(key, static_cast<int>(static_cast<uint32_t>(value)));
    store()->flush();
}

void PrivateUserDefault::setValue(const std::string& key, int value) {
    store()->setIntegerForKey(key, value);
    store()->flush();
}

void PrivateUserDefault::setValue(const std::string& key, float value) {
    store()->setFloatForKey(key, value);
    store()->flush();
}

int PrivateUserDefault::getPlayCount() { return getValue(getKeyName("playCount"), 0); }
void PrivateUserDefault::setPlayCount(int count) { setValue(getKeyName("playCount"), count); }

int PrivateUserDefault::getLastViewDateMoreApps() {
    return getValue(getKeyName("LastViewDateMoreApps"), 0);
}
void PrivateUserDefault::setLastViewDateMoreApps(int date) {
    setValue(getKeyName("LastViewDateMoreApps"), date);
}

// On until the player has stored a choice. SoundManager does not read this key: it keeps its own
// "sound_state" flag, where true means off.
bool PrivateUserDefault::getSound() { return getValue(getKeyName("Sound"), true); }
void PrivateUserDefault::setSound(bool on) { setValue(getKeyName("Sound"), on); }

long long PrivateUserDefault::getCurrentScore() {
    // The LL suffix selects the long long overload, the counterpart of the one setCurrentScore
    // uses; a plain 0 would select the int one.
    return getValue(getKeyName("CurrentScore"), 0LL);
}
void PrivateUserDefault::setCurrentScore(long long score) {
    setValue(getKeyName("CurrentScore"), score);
}

long long PrivateUserDefault::getNormalBestScore(int stage) {
    // Scores are kept per stage: stage 3 uses "Morrowvane_BestScore_Point_3". The setter stores
    // whatever it is given, so comparing with the old best is up to the caller.
    return getValue(getKeyName("BestScore_Point_%d", stage), 0LL);
}
void PrivateUserDefault::setNormalBestScore(int stage, long long score) {
    setValue(getKeyName("BestScore_Point_%d", stage), score);
}

bool PrivateUserDefault::getIsExistsPanel(int panel) {
    return getValue(getKeyName("Panel_Exists_%d", panel), false);
}
void PrivateUserDefault::setIsExistsPanel(int panel, bool found) {
    setValue(getKeyName("Panel_Exists_%d", panel), found);
}

int PrivateUserDefault::getIsClearStage(int stage) {
    // A stage that was never written reads as Locked, which is 0. No range check is made on the
    // way in or out, so callers pass StageState values themselves.
    return getValue(getKeyName("Stage_IsClear_%d", stage), static_cast<int>(StageState::Locked));
}
void PrivateUserDefault::setIsClearStage(int stage, int state) {
    setValue(getKeyName("Stage_IsClear_%d", stage), state);
}

long long PrivateUserDefault::getPremiumBestScore(int stage) {
    // A key of its own beside the normal score, so the same stage number can hold both without one
    // overwriting the other.
    return getValue(getKeyName("BestScore_Premium_Point_%d", stage), 0LL);
}
void PrivateUserDefault::setPremiumBestScore(int stage, long long score) {
    setValue(getKeyName("BestScore_Premium_Point_%d", stage), score);
}

int PrivateUserDefault::getCurrentStage() { return getValue(getKeyName("CurrentStageNumber"), 0); }
void PrivateUserDefault::setCurrentStage(int stage) {
    setValue(getKeyName("CurrentStageNumber"), stage);
}

int PrivateUserDefault::getUnlockedStage() {
    // 0 means nothing has been saved yet.
    return getValue(getKeyName("UnlockedStageNumber"), 0);
}
void PrivateUserDefault::setUnlockedStage(int stage) {
    setValue(getKeyName("UnlockedStageNumber"), stage);
}

int PrivateUserDefault::getSelectionMode() { return getValue(getKeyName("SelectionSceneMode"), 0); }
void PrivateUserDefault::setSelectionMode(int mode) {
    setValue(getKeyName("SelectionSceneMode"), mode);
}

std::string PrivateUserDefault::getClearStage() {
    // The default has to be a std::string to reach the text overload.
    return getValue(getKeyName("ClearStageSTR"), std::string());
}
void PrivateUserDefault::setClearStage(const std::string& text) {
    setValue(getKeyName("ClearStageSTR"), text);
}

int PrivateUserDefault::getClearStageCount() { return getValue(getKeyName("ClearStageCount"), 0); }
void PrivateUserDefault::setClearStageCount(int count) {
    setValue(getKeyName("ClearStageCount"), count);
}

bool PrivateUserDefault::getIsBlowDetected() { return getValue(getKeyName("IsBlow"), false); }
void PrivateUserDefault::setIsBlowDetected(bool detected) {
    setValue(getKeyName("IsBlow"), detected);
}

int PrivateUserDefault::getNumberStageClear() {
    return getValue(getKeyName("NumberStageClear"), 0);
}
void PrivateUserDefault::setNumberStageClear(int count) {
    setValue(getKeyName("NumberStageClear"), count);
}
