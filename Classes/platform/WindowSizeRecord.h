#pragma once
// The window size the game published to the Java side at launch. The Java side asks for it
// again from its own threads, so it is kept here rather than read from the director.
#include <atomic>

class WindowSizeRecord {
public:
    static void record(float width, float height);
    // 0 until the launch has published a size.
    static float width();
    static float height();

private:
    static std::atomic<float> width_;
    static std::atomic<float> height_;
};
