#pragma once
// The native methods that the app's Java side calls. They may run on any Java thread: each only
// hands its answer to the game thread, which posts the custom event.
#include <jni.h>

extern "C" {

JNIEXPORT void JNICALL Java_jp_brindlemoor_Incentive_IncentiveManager_videoAdCompleted(
    JNIEnv* env, jclass clazz, jboolean completed);
JNIEXPORT jfloat JNICALL Java_jp_brindlemoor_Morrowvane_Morrowvane_windowSizeX(JNIEnv* env,
                                                                               jclass clazz);
JNIEXPORT jfloat JNICALL Java_jp_brindlemoor_Morrowvane_Morrowvane_windowSizeY(JNIEnv* env,
                                                                               jclass clazz);
JNIEXPORT void JNICALL Java_jp_brindlemoor_GameUtils_Rewards_HintHelper_hintNormCompleted(
    JNIEnv* env, jclass clazz, jboolean achieved);
JNIEXPORT void JNICALL Java_jp_brindlemoor_GameUtils_Rewards_TwitterRewardHelper_tweetCompleted(
    JNIEnv* env, jclass clazz, jboolean done);
JNIEXPORT void JNICALL
Java_jp_brindlemoor_Morrowvane_Morrowvane_requestPermissionsResultExternalStorage(JNIEnv* env,
                                                                                  jclass clazz,
                                                                                  jboolean granted);
JNIEXPORT void JNICALL Java_jp_brindlemoor_Morrowvane_Morrowvane_requestPermissionsResultMic(
    JNIEnv* env, jclass clazz, jboolean granted);
JNIEXPORT void JNICALL Java_jp_brindlemoor_Morrowvane_Morrowvane_pushCloseEvent(JNIEnv* env,
                                                                                jclass clazz);

}  // extern "C"
