#pragma once
// Each frame, in this order: the game-thread queue (also while the director is paused), then
// actions, per-frame updates (in the order scheduled) and interval timers.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace lumen {

class Node;

class Scheduler {
public:
    // Thread-safe: any thread may post; the function runs on the game thread next frame.
    void runOnGameThread(std::function<void()> function);
    void drainGameThreadQueue();
    // Drops what is queued without running it (the director's teardown); whatever the dropped
    // functions hold is released now.
    void discardGameThreadQueue();

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    // repeat: how many times it fires (kRepeatForever for endless). The callback gets the
    // seconds since it was scheduled or last fired. Scheduling a key again replaces it.
    void schedule(Node* target, const std::string& key, std::function<void(float)> callback,
                  float interval, unsigned repeat = kRepeatForever);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAllForTarget(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    // Per-frame updates and timers that will still run.
    size_t getScheduledCount() const;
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
    // What one node has scheduled, so that unscheduling costs what the node owns.
    struct Owned {
        UpdateEntry* update = nullptr;
        std::vector<Timer*> timers;
    };
    unsigned stamp() const { return inFrame_ ? frame_ : 0; }
    bool isFresh(unsigned frame) const { return inFrame_ && frame == frame_; }
    Timer* findTimer(const Node* target, const std::string& key) const;
    void removeUpdate(UpdateEntry* update);
    void removeTimer(Timer* timer);
    void forgetIfEmpty(const Node* target);
    void compact();
    void compactIfMostlyGone();
    // Entries are flagged when removed and swept after a pass (or once most are gone);
    // additions during a pass wait in the pending lists so the lists being walked never move.
    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Timer>> pendingTimers_;
    std::unordered_map<const Node*, Owned> byTarget_;
    size_t removedCount_ = 0;
    mutable std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> draining_;
    bool updating_ = false;
    bool inFrame_ = false;
    unsigned frame_ = 0;
};

}  // namespace lumen
