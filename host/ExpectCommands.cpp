// Script checks: each fails the script with what it expected and what it found.
#include <cstdio>

#include "Harness.h"
#include "Quoted.h"
#include "ScriptRunner.h"

namespace host {

namespace {

using Numbers = std::vector<float>;

// Shown labels' texts, in drawing order.
std::vector<std::string> shownTexts(const Harness& h) {
    std::vector<std::string> texts;
    h.visitAll([&](lumen::Node* node) {
        const auto* label = dynamic_cast<const lumen::Label*>(node);
        if (label && Harness::isShown(label)) texts.push_back(label->getString());
    });
    return texts;
}

std::string listed(const std::vector<std::string>& texts) {
    constexpr size_t kShown = 8;
    if (texts.empty()) return "no visible label";
    std::string out;
    for (size_t i = 0; i < texts.size() && i < kShown; ++i)
        out += (i ? ", " : "") + quoted(texts[i]);
    if (texts.size() > kShown) out += " and " + std::to_string(texts.size() - kShown) + " more";
    return out;
}

std::string expectFrame(Harness& h, const ScriptArgs& args, const Numbers&) {
    if (h.findByFrame(args[0])) return "";
    const size_t hidden = h.findAllByFrame(args[0]).size();
    return "expected a visible node showing frame " + quoted(args[0]) + ", found " +
           (hidden ? std::to_string(hidden) + " hidden" : std::string("none"));
}

std::string expectNoFrame(Harness& h, const ScriptArgs& args, const Numbers&) {
    const lumen::Sprite* sprite = h.findByFrame(args[0]);
    if (!sprite) return "";
    const lumen::Vec2 centre = Harness::worldCentre(sprite);
    char at[64];
    snprintf(at, sizeof at, "(%g, %g)", centre.x, centre.y);
    return "expected no visible node showing frame " + quoted(args[0]) + ", found one at " + at;
}

std::string expectScene(Harness& h, const ScriptArgs& args, const Numbers&) {
    const std::string found = Harness::screenName(h.scene());
    if (found == args[0]) return "";
    return "expected the scene " + quoted(args[0]) + ", found " +
           (found.empty() ? std::string("none") : quoted(found));
}

std::string expectSetting(Harness& h, const ScriptArgs& args, const Numbers&) {
    const std::string& key = args[0];
    const bool stored = h.settings().hasKey(key);
    const std::string found = h.settings().getRaw(key);
    if (stored && found == args[1]) return "";
    return "expected the setting " + quoted(key) + " to be " + quoted(args[1]) + ", found " +
           (stored ? quoted(found) : std::string("it not stored"));
}

std::string expectText(Harness& h, const ScriptArgs& args, const Numbers&) {
    const std::vector<std::string> texts = shownTexts(h);
    for (const std::string& text : texts)
        if (text == args[0]) return "";
    return "expected a visible label showing " + quoted(args[0]) + ", found " + listed(texts);
}

}  // namespace

void registerExpectCommands(ScriptRunner& runner) {
    runner.registerCommand({"expect-frame NAME", {ArgKind::Word}}, expectFrame);
    runner.registerCommand({"expect-no-frame NAME", {ArgKind::Word}}, expectNoFrame);
    runner.registerCommand({"expect-scene NAME", {ArgKind::Word}}, expectScene);
    runner.registerCommand({"expect-setting KEY VALUE", {ArgKind::Word, ArgKind::Text}},
                           expectSetting);
    runner.registerCommand({"expect-text TEXT", {ArgKind::Text}}, expectText);
}

}  // namespace host
