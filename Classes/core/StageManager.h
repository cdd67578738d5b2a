/*
 * Holds the current stage and a set of flags that screens use to pass facts to each other without
 * direct links. The accessors are plain reads and writes: no setter checks its value, notifies
 * anyone or changes another field.
 */
#pragma once

// Run state shared by the screens for the life of the process; never stored.
class StageManager final {
public:
    // destroyInstance leaves earlier pointers dangling, so fetch the instance at each use instead
    // of keeping it.
    static StageManager* getInstance();
    // Drops the instance so the next getInstance starts afresh (a new process on the host).
    static void destroyInstance();
    // The stage being played or last chosen.
    static int currentStage() { return getInstance()->getCurrStage(); }

    virtual int getCurrStage() const { return currStage; }
    virtual void setCurrStage(int stage) { currStage = stage; }
    virtual bool getisInGame() const { return inGame; }
    virtual void setisInGame(bool value) { inGame = value; }
    virtual bool getisUsedHint1() const { return isUsedHint1; }
    virtual void setisUsedHint1(bool value) { isUsedHint1 = value; }
    virtual bool getisUsedHint2() const { return isUsedHint2; }
    virtual void setisUsedHint2(bool value) { isUsedHint2 = value; }
    virtual bool getisUsedHint3() const { return isUsedHint3; }
    virtual void setisUsedHint3(bool value) { isUsedHint3 = value; }
    virtual bool getIsGetKey() const { return isGetKey; }
    virtual void setIsGetKey(bool value) { isGetKey = value; }
    virtual bool getisFromSelectLayer() const { return isFromSelectLayer; }
    virtual void setisFromSelectLayer(bool value) { isFromSelectLayer = value; }
    virtual bool getisMicPermissionOn() const { return isMicPermissionOn; }
    virtual void setisMicPermissionOn(bool value) { isMicPermissionOn = value; }
    virtual bool getisNativeAdDisplay() const { return isNativeAdDisplay; }
    virtual void setisNativeAdDisplay(bool value) { isNativeAdDisplay = value; }
    virtual bool getisHasMainPopUp() const { return isHasMainPopUp; }
    virtual void setisHasMainPopUp(bool value) { isHasMainPopUp = value; }

    // A copy would take changes that the other screens never see.
    StageManager(const StageManager&) = delete;
    StageManager& operator=(const StageManager&) = delete;

private:
    // With constructor and destructor private, only the class's own functions can create or delete
    // the instance.
    StageManager();
    ~StageManager() = default;

    // Starts at 1, while the stage stored by PrivateUserDefault defaults to 0; the two are not
    // linked here.
    int currStage = 1;
    bool inGame = false;
    // setCurrStage leaves these flags as they are, so hints used in one stage still count as used
    // in the next until someone clears them.
    bool isUsedHint1 = false;
    bool isUsedHint2 = false;
    bool isUsedHint3 = false;
    bool isGetKey = false;
    bool isFromSelectLayer = false;
    bool isMicPermissionOn = false;
    bool isNativeAdDisplay = false;
    bool isHasMainPopUp = false;
};
