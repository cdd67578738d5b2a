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
    // repeat: how many times it fires (kRepeatForever for endless). The callback gets the
    // seconds since it was scheduled or last fired. Scheduling a key again replaces it.
    void schedule(Node* target, const std::string& key, std::function<void(float)> callback,
                  float interval, unsigned repeat = kRepeatForever);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAllForTarget(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    // Per-frame updates then timers; targets that are not running or are paused are skipped.
    void update(float dt);
    void removeAll();
    // The director brackets each frame: what is scheduled inside one first runs in the next.
    void beginFrame();
    void endFrame() { inFrame_ = false; }

    static constexpr unsigned kRepeatForever = 0xffffffffu;

private:
    struct UpdateEntry {
        Node* target;
        unsigned frame;  // frame it was scheduled in (0: between frames)
        bool removed;
    };
    struct Timer {
        Node* target;
        std::string key;
        std::function<void(float)> callback;
        float interval;
        double elapsed;
        unsigned repeatsLeft;  // kRepeatForever for endless
        unsigned frame;
        bool removed;
    };
    unsigned stamp() const { return inFrame_ ? frame_ : 0; }
    bool isFresh(unsigned frame) const { return inFrame_ && frame == frame_; }
    void compact();
    // Entries are flagged while a pass runs and erased after it; additions then wait in the
    // pending lists so the lists being walked never move.
    std::vector<UpdateEntry> updates_;
    std::vector<UpdateEntry> pendingUpdates_;
    std::vector<Timer> timers_;
    std::vector<Timer> pendingTimers_;
    mutable std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> draining_;
    bool updating_ = false;
    bool inFrame_ = false;
    unsigned frame_ = 0;
};

}  // namespace lumen
