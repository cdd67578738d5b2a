#pragma once
// The current window size for the Java side, which asks for it from its own threads: the game
// thread publishes it at launch and on every change of the view, so no Java thread reads the
// director.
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
