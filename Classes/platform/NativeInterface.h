#pragma once
// Calls to the app's Java side: one free function per static Java method, looked up again on
// every call. Call them on the game thread.
//
// The names are unmangled (C linkage) so the Java side's tooling and the Android build see the
// same symbols. Only C++ code calls them, built by one compiler, so the std::string result of
// getIncentiveVideoAdType crosses unchanged.
#include <string>

#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif

extern "C" {

// Rewarded video (jp/brindlemoor/Incentive/IncentiveManager).
bool showVideoAdStir();
bool isEnableShowVideoAdStir();
std::string getIncentiveVideoAdType();

// Activity (jp/brindlemoor/Morrowvane/Morrowvane).
void setWindowSize(float width, float height);
void onSceneEnter(int sceneCode);
void rankingShowLeaderBoard(int board);
void rankingReportScore(long long score, int board);
void launchWebView(const char* pageKey);
void addWebViewJNI(const char* pageKey);
void closeWebViewJNI();
void launchTwitterWithMessage(const char* text);
void launchTwitterWithImage(const char* text, const char* imagePath);
void showReviewPopup();
void showReviewWithoutPopup();
void reportFlurryWithGameCount(int playCount);
void reportFlurryWithEvent(const char* eventName);
void showInterstitialAdWithCount(int count);
void showInterstitialAdEveryTime();
void showNativeRectWithCount(bool show, int count);
void updateNativeAds(float x, float y, float width, float height);
// Always true; asks nothing of Java.
bool getIsNeedToDisplay();
void showIndicator();
void hideIndicator();
void showHintAlert(const char* text, int value);
void showPopAdInterstitialWithTag(const char* tag);
bool showPopAdReviewRequestWithTag(const char* tag);
void oauthLaunchTwitterWithMessage(const char* text);
void oauthLaunchTwitterWithImage(const char* text, const char* imagePath);
bool getIsConnected();
void enableMicBlow(bool enable);
double getAmplitudeEMA();
double getMagneticHeading();
// Does nothing; the permission is asked through requestPermissionMic.
void requestMicPermission();
void vibrate();
bool permissionCheckExternalStorage();
bool requestPermissionExternalStorage();
bool permissionCheckMic();
bool requestPermissionMic();

// Posts "Video_Completed" with the value on the game thread 0.1 s later (the video export's
// answer).
void dispatchVideoCompleted(bool completed);

}  // extern "C"

#if defined(__clang__)
#pragma clang diagnostic pop
#endif

// Scene codes passed to onSceneEnter.
namespace SceneCode {
constexpr int Play = 0;
constexpr int Title = 1;
constexpr int ResultAtRest = 2;
constexpr int Help = 3;
constexpr int Loading = 4;
constexpr int StageSelect = 5;
constexpr int ResultEntered = 7;
}  // namespace SceneCode
