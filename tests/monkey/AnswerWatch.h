#pragma once
// Tells a game that stopped answering: no new scene, no visible enabled button and no claimed
// touch for longer than its patience (game seconds).
#include <string>

#include "Lumen.h"

namespace host {
class Harness;
}

namespace monkey {

class AnswerWatch {
public:
    // Listens to every touch from now on (the director must be running).
    AnswerWatch(const host::Harness& harness, double patience);
    ~AnswerWatch();
    AnswerWatch(const AnswerWatch&) = delete;
    AnswerWatch& operator=(const AnswerWatch&) = delete;

    // "" while the game answers; otherwise for how long it has not.
    std::string check();

private:
    bool showsEnabledButton() const;

    const host::Harness& harness_;
    const double patience_;
    // The first listener sees every touch begin; the last one only those nobody swallowed.
    lumen::TouchOneByOneListener* first_ = nullptr;
    lumen::TouchOneByOneListener* last_ = nullptr;
    long began_ = 0;
    long unclaimed_ = 0;
    const lumen::Scene* scene_ = nullptr;
    double lastAnswer_ = 0.0;
};

}  // namespace monkey
