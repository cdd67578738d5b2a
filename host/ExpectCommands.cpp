// Script checks: each fails the script with what it expected and what it found.
#include <cstdio>

#include "FrameSearch.h"
#include "Harness.h"
#include "Quoted.h"
#include "RasterPainter.h"
#include "ScriptRunner.h"
#include "TraceLine.h"

namespace host {

namespace {

using Numbers = std::vector<float>;

// Shown labels' texts, in drawing order.
std::vector<std::string> shownTexts(const Harness& h) {
    std::vector<std::string> texts;
    h.visitAll([&](lumen::Node* node) {
        // The cast gives null for nodes that are not labels, which skips them.
        const auto* label = dynamic_cast<const lumen::Label*>(node);
        if (label && Harness::isShown(label)) texts.push_back(label->getString());
    });
    return texts;
}

std::string listed(const std::vector<std::string>& texts) {
    constexpr size_t kShown = 8;
    if (texts.empty()) return "no shown label";
    std::string out;
    // With ten texts the first eight are quoted and the rest become "and 2 more", which keeps a
    // failure message readable on a crowded screen.
    for (size_t i = 0; i < texts.size() && i < kShown; ++i)
        out += (i ? ", " : "") + quoted(texts[i]);
    if (texts.size() > kShown) out += " and " + std::to_string(texts.size() - kShown) + " more";
    return out;
}

std::string expectFrame(Harness& h, const ScriptArgs& args, const Numbers&) {
    // As in the other checks, an empty result means that the check passed.
    if (h.findShownByFrame(args[0])) return "";
    return "expected a shown node showing frame " + quoted(args[0]) + ": " +
           frameNotShown(h, args[0]);
}

std::string expectNoFrame(Harness& h, const ScriptArgs& args, const Numbers&) {
    lumen::Vec2 centre;
    if (!shownCentreOf(h, args[0], centre)) return "";
    char at[64];
    snprintf(at, sizeof at, "(%g, %g)", centre.x, centre.y);
    return "expected no shown node showing frame " + quoted(args[0]) + ", found one at " + at;
}

std::string expectScene(Harness& h, const ScriptArgs& args, const Numbers&) {
    // An empty name is reported as "none", without quotes, so it can not be mistaken for a scene
    // of that name.
    const std::string found = Harness::screenName(h.scene());
    if (found == args[0]) return "";
    return "expected the scene " + quoted(args[0]) + ", found " +
           (found.empty() ? std::string("none") : quoted(found));
}

std::string expectSetting(Harness& h, const ScriptArgs& args, const Numbers&) {
    const std::string& key = args[0];
    // Asked separately because getRaw gives "" both for an absent key and for a stored empty text;
    // expecting "" must fail for the absent one. The comparison is on raw text, so "1" does not
    // match "1.0". Values not yet flushed count as stored, since the key is looked up in memory.
    const bool stored = h.settings().hasKey(key);
    const std::string found = h.settings().getRaw(key);
    if (stored && found == args[1]) return "";
    return "expected the setting " + quoted(key) + " to be " + quoted(args[1]) + ", found " +
           (stored ? quoted(found) : std::string("it not stored"));
}

std::string expectText(Harness& h, const ScriptArgs& args, const Numbers&) {
    const std::vector<std::string> texts = shownTexts(h);
    // One label with exactly this text is enough; a label that merely contains it does not match.
    for (const std::string& text : texts)
        if (text == args[0]) return "";
    return "expected a shown label showing " + quoted(args[0]) + ", found " + listed(texts);
}

// The trace writes line breaks escaped; the text is compared as the trace writes it.
ScriptRunner::TypedHandler expectTrace(TraceRecord& trace) {
    // The record is held by reference, so it must outlive the handler.
    return [&trace](Harness&, const ScriptArgs& args, const Numbers&) {
        // Counted before the search, because taking a line may change how many remain unchecked,
        // and the message must give the number that was searched.
        const size_t unchecked = trace.uncheckedCount();
        // Both returns must have the same type for the lambda's result to be deduced, hence
        // std::string() rather than "".
        if (trace.takeLineContaining(traceText(args[0]))) return std::string();
        return "expected a trace line containing " + quoted(args[0]) + " since the last " +
               "expect-trace, found none in " + std::to_string(unchecked) + " lines";
    };
}

ScriptRunner::TypedHandler expectNoTrace(const TraceRecord& trace) {
    // Only looks at the record, which is const here, so this check takes no line and leaves a
    // later expect-trace the same lines to search.
    return [&trace](Harness&, const ScriptArgs& args, const Numbers&) {
        if (!trace.hasLineContaining(traceText(args[0]))) return std::string();
        return "expected no trace line containing " + quoted(args[0]) +
               " since the last expect-trace, found one";
    };
}

// "frame 'ob_door_1' at (160, 284) size 80x120" or "label '...' at ..."
std::string describeShown(const lumen::Node* node) {
    const lumen::Rect box = Harness::worldBox(node);
    char place[96];
    snprintf(place, sizeof place, " at (%g, %g) size %gx%g", box.getMidX(), box.getMidY(),
             box.size.width, box.size.height);
    if (const auto* label = dynamic_cast<const lumen::Label*>(node))
        return "label " + quoted(label->getString()) + place;
    // Unchecked cast: a node that is not a label must be a sprite, as those from
    // shownSpritesAndLabels are. Passing another kind of node would be undefined behaviour.
    const auto* sprite = static_cast<const lumen::Sprite*>(node);
    return "frame " + quoted(lumen::frameStem(sprite->getFrameName())) + place;
}

// A listing rather than a check: it writes one trace line per node and succeeds even when nothing
// is shown.
std::string listShown(Harness& h, const ScriptArgs&, const Numbers&) {
    for (const lumen::Node* node : h.shownSpritesAndLabels())
        lumen::Trace::emit("shown", describeShown(node));
    return "";
}

}  // namespace

// The argument kinds follow the words of the usage text in order, and the handlers index args by
// that order without testing its size. A command that gains an argument needs its kind added here
// before its handler reads it.
void registerExpectCommands(ScriptRunner& runner) {
    runner.registerCommand({"expect-frame NAME", {ArgKind::Word}}, expectFrame);
    runner.registerCommand({"expect-no-frame NAME", {ArgKind::Word}}, expectNoFrame);
    runner.registerCommand({"expect-scene NAME", {ArgKind::Word}}, expectScene);
    runner.registerCommand({"expect-setting KEY VALUE", {ArgKind::Word, ArgKind::Text}},
                           expectSetting);
    runner.registerCommand({"expect-text TEXT", {ArgKind::Text}}, expectText);
    // This command and expect-no-trace share the runner's one record, so a line taken by the first
    // moves the point from which the second searches.
    runner.registerCommand({"expect-trace TEXT", {ArgKind::Text}},
                           expectTrace(runner.traceRecord()));
    runner.registerCommand({"expect-no-trace TEXT", {ArgKind::Text}},
                           expectNoTrace(runner.traceRecord()));
    runner.registerCommand({"shown", {}}, listShown);
}

}  // namespace host
