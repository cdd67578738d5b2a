#pragma once
// Stored progress only moves forward: a stage's state never falls, a found panel stays found,
// the play count never falls.
#include <string>
#include <vector>

namespace monkey {

class ProgressWatch {
public:
    ProgressWatch();
    // "" while nothing went back; otherwise what went back, from what to what.
    std::string check();

private:
    struct Reading {
        std::vector<int> stages;
        std::vector<bool> panels;
        int playCount = 0;
    };
    static Reading read();

    Reading last_;
};

}  // namespace monkey
