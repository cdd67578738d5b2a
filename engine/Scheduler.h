#pragma once
// Each frame, in this order: the game-thread queue (also while the director is paused), then
// actions, per-frame updates (in the order scheduled) and interval timers.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace lumen {

class Node;

class Scheduler {
public:
    // Thread-safe: any thread may post; the function runs on the game thread next frame.
    void runOnGameThread(std::function<void()> function);
    void drainGameThreadQueue();

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    void schedule(Node* target, const std::string& key, std::function<void(float)> callback,
                  float interval, unsigned repeat = kRepeatForever);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAllForTarget(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    // Per-frame updates then timers; targets that are not running or are paused are skipped.
    void update(float dt);
    void removeAll();

    static constexpr unsigned kRepeatForever = 0xffffffffu;

private:
    struct Timer {
        Node* target;
        std::string key;
        std::function<void(float)> callback;
        float interval;
        double elapsed;
        unsigned repeatsLeft;  // kRepeatForever for endless
        bool removed;
    };
    std::vector<Node*> updates_;
    std::vector<Timer> timers_;
    mutable std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
    bool updating_ = false;
};

}  // namespace lumen
