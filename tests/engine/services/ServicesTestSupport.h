#pragma once

#include "engine/render/PixelBuffer.h"
#include "engine/tasks/MainThread.h"
#include "engine/tasks/Task.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

namespace engine::test {

constexpr std::chrono::seconds ServicesDeadline{10};

// Drains the main-thread queue until the task completes or the deadline passes.
template <class T>
bool DrainUntilDone(const Task<T>& task) {
    auto until = std::chrono::steady_clock::now() + ServicesDeadline;
    while (true) {
        MainThread::Drain();
        if (task.IsCompleted()) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::yield();
    }
}

inline bool WaitUntil(const std::function<bool()>& condition) {
    auto until = std::chrono::steady_clock::now() + ServicesDeadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::yield();
    }
    return true;
}

// A picture where every pixel differs from its neighbours in each channel,
// alpha included, so a swapped channel, a lost row or a flipped image shows.
inline PixelBuffer PatternImage(int width, int height) {
    PixelBuffer image;
    image.Width = width;
    image.Height = height;
    image.Rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &image.Rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(x * 37 + y * 3);
            p[1] = static_cast<uint8_t>(y * 53 + x);
            p[2] = static_cast<uint8_t>((x ^ y) * 29);
            p[3] = static_cast<uint8_t>(255 - (x + y) * 11);
        }
    }
    return image;
}

} // namespace engine::test
