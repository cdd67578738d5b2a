#pragma once
#include <string>

// Stored state of a stage under "Stage_IsClear_%d". Unscoped values inside a struct so they
// compare and store as the plain ints the settings hold.
struct StageState {
    enum Value : int { Locked = 0, Unlocked = 1, Cleared = 2 };
};

// Typed accessors over the stored settings. Named settings live under "Morrowvane_" + name;
// the raw-key operations use the key unchanged. Every write is flushed before it returns, or,
// inside a lumen::SettingsBatch, together with the batch's other writes when the batch ends.
class PrivateUserDefault {
public:
    static std::string getKeyName(const std::string& name);
    // The pattern formatted with n, then prefixed.
    static std::string getKeyName(const std::string& pattern, int n);

    static std::string getValue(const std::string& key, const std::string& defaultValue);
    static std::string getValue(const std::string& key, const char* defaultValue);
    static bool getValue(const std::string& key, bool defaultValue);
    // Stored in 32 bits: the low half is kept, read back widened with its sign.
    static long long getValue(const std::string& key, long long defaultValue);
    static int getValue(const std::string& key, int defaultValue);
    static float getValue(const std::string& key, float defaultValue);

    static void setValue(const std::string& key, const std::string& value);
    static void setValue(const std::string& key, const char* value);
    static void setValue(const std::string& key, bool value);
    static void setValue(const std::string& key, long long value);
    static void setValue(const std::string& key, int value);
    static void setValue(const std::string& key, float value);

    static int getPlayCount();
    static void setPlayCount(int count);
    static int getLastViewDateMoreApps();
    static void setLastViewDateMoreApps(int date);
    static bool getSound();
    static void setSound(bool on);
    static long long getCurrentScore();
    static void setCurrentScore(long long score);
    static long long getNormalBestScore(int stage);
    static void setNormalBestScore(int stage, long long score);
    static bool getIsExistsPanel(int panel);
    static void setIsExistsPanel(int panel, bool found);
    // A StageState value.
    static int getIsClearStage(int stage);
    static void setIsClearStage(int stage, int state);
    static long long getPremiumBestScore(int stage);
    static void setPremiumBestScore(int stage, long long score);
    static int getCurrentStage();
    static void setCurrentStage(int stage);
    static int getUnlockedStage();
    static void setUnlockedStage(int stage);
    static int getSelectionMode();
    static void setSelectionMode(int mode);
    static std::string getClearStage();
    static void setClearStage(const std::string& text);
    static int getClearStageCount();
    static void setClearStageCount(int count);
    static bool getIsBlowDetected();
    static void setIsBlowDetected(bool detected);
    static int getNumberStageClear();
    static void setNumberStageClear(int count);
};
