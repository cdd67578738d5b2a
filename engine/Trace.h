#pragma once
// A sink for one-line events ("effect SE_btn.mp3", "scene TitleLayer"); the host prints them
// with the game time. Nothing is recorded while no sink is set.
#include <functional>
#include <string>

namespace lumen {

class Trace {
public:
    using Sink = std::function<void(const std::string& kind, const std::string& detail)>;
    static void setSink(Sink sink);
    static bool isOn();
    static void emit(const std::string& kind, const std::string& detail);
};

}  // namespace lumen
