/*
 * Keeps the latest window width and height in two separate atomics, written by record and readable
 * from any thread.
 */
#include "platform/WindowSizeRecord.h"

std::atomic<float> WindowSizeRecord::width_{0.f};
std::atomic<float> WindowSizeRecord::height_{0.f};

void WindowSizeRecord::record(float width, float height) {
    width_.store(width);
    height_.store(height);
}

float WindowSizeRecord::width() { return width_.load(); }

float WindowSizeRecord::height() { return height_.load(); }
