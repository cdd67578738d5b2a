# Native build of the game for the Android app (needs the NDK and the device engine module).
LOCAL_PATH := $(call my-dir)

include $(CLEAR_VARS)

LOCAL_MODULE := morrowvane_shared
LOCAL_MODULE_FILENAME := libmorrowvane

GAME_DIRS := Utils core platform play objects stages screens
LOCAL_SRC_FILES := $(wildcard $(LOCAL_PATH)/*.cpp) \
                   $(foreach dir,$(GAME_DIRS),$(wildcard $(LOCAL_PATH)/../Classes/$(dir)/*.cpp))
LOCAL_SRC_FILES := $(LOCAL_SRC_FILES:$(LOCAL_PATH)/%=%)

LOCAL_C_INCLUDES := $(LOCAL_PATH)/../Classes

LOCAL_CPPFLAGS := -std=c++17 -fno-exceptions -Wall -Wextra
LOCAL_LDLIBS := -llog

# The device engine module provides the engine layer's interface on Android.
LOCAL_STATIC_LIBRARIES := device_engine_static

include $(BUILD_SHARED_LIBRARY)

$(call import-module, device_engine)
