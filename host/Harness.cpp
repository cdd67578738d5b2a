/*
 * Drives the engine from one thread of calls: prepare puts its shared state in order, launchWith
 * starts an application, and step draws frames of fixed length. Game time moves only through those
 * frames, so the touch gestures are built from dispatched events with steps between them. The
 * searches walk the running scene in drawing order and filter it by visibility, opacity and
 * overlap with the view. Director, settings, audio and caches are process-wide, so harnesses must
 * follow one another and not overlap.
 */
#include "Harness.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "GameReset.h"
#include "JavaVmHost.h"
#include "JniSupport.h"
#include "RasterPainter.h"

namespace host {

namespace {
lumen::EventHub* hub() { return lumen::Director::getInstance()->getEventHub(); }

// Saturates: a time past the int range of frames would otherwise wrap to none at all.
int framesFor(float seconds) {
    // Written as a negation so that NaN gives 0 frames too.
    if (!(seconds > 0.f)) return 0;
    // Rounds to the nearest frame: 0.02 s is 1.2 frames and gives 1, while anything under half a
    // frame gives 0.
    const float frames = std::round(seconds * 60.f);
    return frames >= 2147483648.f ? INT_MAX : static_cast<int>(frames);
}

// Children below 0 are drawn before their parent, the rest after it.
void visitInDrawingOrder(lumen::Node* node, const std::function<void(lumen::Node*)>& visitor) {
    // A copy, so a visitor that adds or removes children does not upset the loops. Splitting at
    // the first child not below 0 relies on the list being in local z order.
    const std::vector<lumen::Node*> children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        visitInDrawingOrder(children[i], visitor);
    visitor(node);
    for (; i < children.size(); ++i) visitInDrawingOrder(children[i], visitor);
}

std::string makeTempDataDir() {
    // mkdtemp writes the chosen name into this array, so it can not be a pointer to a literal.
    char pattern[] = "/tmp/morrowvane-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? std::string(made) : std::string();
}
}  // namespace

std::string defaultAssetRoot() { return MORROWVANE_ASSET_DIR; }

Harness::Harness(const HarnessOptions& options) : options_(options) { prepare(); }

// The engine and the application go before the game's singletons, and the folder last, once they
// are gone. Only a folder made by prepare is removed; one named in the options stays for a later
// run.
Harness::~Harness() {
    lumen::Director::reset();
    delete lumen::Application::getInstance();
    resetGameSingletons();
    if (ownsDataDir_ && !dataDir_.empty()) {
        std::error_code ignored;
        // The error_code form reports failure without throwing, which matters in a destructor.
        std::filesystem::remove_all(dataDir_, ignored);
    }
}

// Clears what an earlier harness may have left in the process-wide engine objects. It runs from
// the constructor, so tests can adjust settings or files before the launch.
void Harness::prepare() {
    const char* logSwitch = getenv("MORROWVANE_LOG");
    lumen::setLogEnabled(options_.logs || (logSwitch && std::string(logSwitch) == "1"));

    lumen::Director::reset();
    lumen::AudioEngine::getInstance()->reset();
    lumen::SpriteFrameCache::getInstance()->removeAll();
    lumen::ShaderCache::getInstance()->removeAll();
    lumen::clearMessageBoxes();
    lumen::Device::setAccelerometerEnabled(false);
    // The VM outlives a harness; without the option this one must still see no Java side.
    if (!options_.startJvm) lumen::JniSupport::setJavaVM(nullptr);

    if (options_.dataDir.empty()) {
        dataDir_ = makeTempDataDir();
        // Ownership is taken only of a folder really made here, since the destructor deletes what
        // is owned.
        ownsDataDir_ = !dataDir_.empty();
    } else {
        dataDir_ = options_.dataDir;
        std::error_code ignored;
        std::filesystem::create_directories(dataDir_, ignored);
    }
    // The data folder must be settled by now, because the stored settings are opened inside it.
    lumen::UserSettings::getInstance()->open(dataDir_ + "/settings.txt");

    lumen::FileUtils* files = lumen::FileUtils::getInstance();
    files->setResourceRoot(options_.assetRoot.empty() ? defaultAssetRoot() : options_.assetRoot);
    files->setSearchPaths({});
    files->setWritablePath(dataDir_);

    lumen::SystemSeam::setFixedTime(0);
    lumen::SystemSeam::setLocalHour(-1);
    if (options_.randomSeed != 0)
        lumen::SystemSeam::seedRandom(options_.randomSeed);
    else
        lumen::SystemSeam::setRandomSource(nullptr);
}

void Harness::createView() {
    lumen::View* view = lumen::View::createWithFrameSize(
        "Game", lumen::Size(options_.frameWidth, options_.frameHeight));
    lumen::Director::getInstance()->setView(view);
}

// The order matters: the VM and the view must be there before the application is created and
// launched, as its launch may use both. A factory that leaves no application object is allowed;
// the frame is then still drawn.
void Harness::launchWith(const std::function<void()>& createApplication, bool withView) {
    if (options_.startJvm) startJavaVm(options_.jvmOptions);
    if (withView) createView();
    createApplication();
    if (lumen::Application* application = lumen::Application::getInstance())
        application->onLaunched();
    launched_ = true;
    step(1);
}

// Each frame is told that exactly 1/60 s has passed, however long it really took, so runs do not
// depend on the machine's speed. A count of 0 or less does nothing.
void Harness::step(int frames) {
    lumen::Director* director = lumen::Director::getInstance();
    for (int i = 0; i < frames; ++i) director->drawFrame(kFrame);
}

void Harness::advance(float seconds) { step(framesFor(seconds)); }

bool Harness::runUntil(const std::function<bool()>& predicate, float maxSeconds) {
    // Tested before any frame, so a condition that already holds costs no game time. A limit of
    // 0.5 s allows up to 30 frames and 31 tests.
    if (predicate()) return true;
    const int frames = framesFor(maxSeconds);
    for (int i = 0; i < frames; ++i) {
        step(1);
        if (predicate()) return true;
    }
    return false;
}

double Harness::now() const { return lumen::Director::getInstance()->getTotalTime(); }

// The finger is recorded before the event goes out, so a handler that asks sees the new state.
// Other ids are dispatched as well but not recorded.
void Harness::press(const lumen::Vec2& point, int id) {
    if (id >= 0 && id < kFingers) fingers_[id] = Finger{true, point};
    hub()->dispatchTouchBegan(id, point);
}

// Changes only the location: moving a finger that is up does not put it down.
void Harness::move(const lumen::Vec2& point, int id) {
    if (id >= 0 && id < kFingers) fingers_[id].location = point;
    hub()->dispatchTouchMoved(id, point);
}

// The recorded location stays at the last press or move, even when the release point differs.
void Harness::release(const lumen::Vec2& point, int id) {
    if (id >= 0 && id < kFingers) fingers_[id].down = false;
    hub()->dispatchTouchEnded(id, point);
}

void Harness::cancel(const lumen::Vec2& point, int id) {
    if (id >= 0 && id < kFingers) fingers_[id].down = false;
    hub()->dispatchTouchCancelled(id, point);
}

bool Harness::isFingerDown(int id) const { return id >= 0 && id < kFingers && fingers_[id].down; }

// Still answers after the finger is lifted, so check isFingerDown where that matters. An id that
// is not tracked gives a default point.
lumen::Vec2 Harness::fingerLocation(int id) const {
    return id >= 0 && id < kFingers ? fingers_[id].location : lumen::Vec2();
}

void Harness::tap(const lumen::Vec2& point, int id) {
    press(point, id);
    // Lets the game run one frame with the finger down; the step after the release lets it act on
    // the result.
    step(1);
    release(point, id);
    step(1);
}

void Harness::drag(const lumen::Vec2& from, const lumen::Vec2& to, float seconds, int id) {
    const int frames = framesFor(seconds);
    press(from, id);
    for (int i = 1; i <= frames; ++i) {
        step(1);
        // Over 0.05 s there are 3 frames, with moves to 1/3, 2/3 and the whole of the way. The
        // casts avoid integer division, which would give 0 until the last frame. With 0 frames the
        // loop is skipped, so nothing is divided by 0 and the release at the end point follows the
        // press directly.
        move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)), id);
    }
    release(to, id);
    step(1);
}

// A time that rounds to 0 frames sends press and release with no frame between them, unlike tap.
void Harness::hold(const lumen::Vec2& point, float seconds, int id) {
    press(point, id);
    advance(seconds);
    release(point, id);
    step(1);
}

// Does not ask whether the node is shown: a hidden or off-view one is tapped at its centre all the
// same, and true is returned.
bool Harness::tapNode(const lumen::Node* node) {
    if (!node) return false;
    tap(worldCentre(node));
    return true;
}

lumen::Rect Harness::worldBox(const lumen::Node* node) {
    if (!node) return lumen::Rect::ZERO;
    const lumen::Size size = node->getContentSize();
    return node->getNodeToWorldTransform().applyToRect(
        lumen::Rect(0.f, 0.f, size.width, size.height));
}

lumen::Vec2 Harness::worldCentre(const lumen::Node* node) {
    const lumen::Rect box = worldBox(node);
    return lumen::Vec2(box.getMidX(), box.getMidY());
}

lumen::Scene* Harness::scene() const { return lumen::Director::getInstance()->getRunningScene(); }

std::string Harness::screenName(const lumen::Scene* scene) {
    if (!scene) return "";
    const std::string name = scene->getClassName();
    // A class of its own names the screen directly. A plain scene without children keeps the name
    // "Scene".
    if (name != "Scene" || scene->getChildren().empty()) return name;
    return scene->getChildren().front()->getClassName();
}

// An empty list gives the running scene itself. A tag that matches nothing gives null, whether it
// is in the middle or at the end.
lumen::Node* Harness::findByTagPath(const std::vector<int>& tags) const {
    lumen::Node* node = scene();
    for (int tag : tags) {
        if (!node) return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

void Harness::visitAll(const std::function<void(lumen::Node*)>& visitor) const {
    if (lumen::Scene* running = scene()) visitInDrawingOrder(running, visitor);
}

std::vector<lumen::Sprite*> Harness::findAllByFrame(const std::string& frameName) const {
    const std::string stem = lumen::frameStem(frameName);
    std::vector<lumen::Sprite*> found;
    visitAll([&](lumen::Node* node) {
        auto* sprite = dynamic_cast<lumen::Sprite*>(node);
        if (sprite && lumen::frameStem(sprite->getFrameName()) == stem) found.push_back(sprite);
    });
    return found;
}

// Front-most as touches see it: highest global order, then latest in drawing order.
lumen::Sprite* Harness::frontMost(const std::string& frameName,
                                  bool (*counts)(const lumen::Node*)) const {
    lumen::Sprite* front = nullptr;
    for (lumen::Sprite* sprite : findAllByFrame(frameName)) {
        if (!counts(sprite)) continue;
        // The sprites come in drawing order, so >= lets the later one win a tie: with global
        // orders 0, 5 and 5 the third is taken.
        if (!front || sprite->getGlobalZOrder() >= front->getGlobalZOrder()) front = sprite;
    }
    return front;
}

lumen::Sprite* Harness::findByFrame(const std::string& frameName) const {
    return frontMost(frameName, isVisibleUpTheTree);
}

lumen::Sprite* Harness::findShownByFrame(const std::string& frameName) const {
    return frontMost(frameName, isShown);
}

std::vector<lumen::Node*> Harness::shownSpritesAndLabels() const {
    std::vector<lumen::Node*> seen;
    visitAll([&](lumen::Node* node) {
        const bool named = dynamic_cast<lumen::Sprite*>(node) || dynamic_cast<lumen::Label*>(node);
        if (named && isShown(node)) seen.push_back(node);
    });
    // Reversing first and then sorting stably gives the same order as frontMost. Sprites drawn as
    // A, B, C with global orders 0, 0 and -1 become C, B, A and then B, A, C.
    std::reverse(seen.begin(), seen.end());
    std::stable_sort(seen.begin(), seen.end(), [](const lumen::Node* a, const lumen::Node* b) {
        return a->getGlobalZOrder() > b->getGlobalZOrder();
    });
    return seen;
}

std::vector<lumen::Node*> Harness::findByClassName(const std::string& className) const {
    std::vector<lumen::Node*> found;
    visitAll([&](lumen::Node* node) {
        if (className == node->getClassName()) found.push_back(node);
    });
    return found;
}

bool Harness::isVisibleUpTheTree(const lumen::Node* node) {
    if (!node) return false;
    // Climbs to the topmost parent without checking that it is the running scene, so a detached
    // node can pass.
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

lumen::Rect Harness::viewBox() {
    const lumen::View* view = lumen::Director::getInstance()->getView();
    if (!view) return lumen::Rect::ZERO;
    const lumen::Size frame = view->getFrameSize();
    // Pixels count from the top-left corner, points from the bottom-left one.
    const lumen::Vec2 low = view->convertPixelsToPoints(lumen::Vec2(0.f, frame.height));
    const lumen::Vec2 high = view->convertPixelsToPoints(lumen::Vec2(frame.width, 0.f));
    return lumen::Rect(low, lumen::Size(high.x - low.x, high.y - low.y));
}

bool Harness::isInView(const lumen::Vec2& point) {
    const lumen::Rect view = viewBox();
    // Without a view the box has zero size; the width test then rejects every point, even one on
    // its corner.
    return view.size.width > 0.f && view.containsPoint(point);
}

lumen::Rect Harness::shownBox(const lumen::Node* node) {
    const lumen::Rect box = worldBox(node);
    const lumen::Rect view = viewBox();
    const float left = std::max(box.getMinX(), view.getMinX());
    const float right = std::min(box.getMaxX(), view.getMaxX());
    const float bottom = std::max(box.getMinY(), view.getMinY());
    const float top = std::min(box.getMaxY(), view.getMaxY());
    // Strict comparisons, so a box that only touches the edge of the view has no shown part. A box
    // from x -40 to 60 in a view from 0 to 640 keeps 0 to 60.
    if (!(left < right && bottom < top)) return lumen::Rect::ZERO;
    return lumen::Rect(left, bottom, right - left, top - bottom);
}

// Drawing multiplies opacities down the tree only where a parent cascades, as the displayed
// opacity does.
bool Harness::isShown(const lumen::Node* node) {
    // The visibility test comes first because it also rejects null, which the opacity call could
    // not take.
    if (!isVisibleUpTheTree(node) || node->getDisplayedOpacity() == 0) return false;
    const lumen::Rect part = shownBox(node);
    return part.size.width > 0.f && part.size.height > 0.f;
}

void Harness::accelerometer(float x, float y, float z) {
    // Readings are dropped while the accelerometer is off, and prepare turns it off, so the game
    // has to enable it before a reading can arrive.
    if (!lumen::Device::isAccelerometerEnabled()) return;
    lumen::Acceleration reading;
    reading.x = x;
    reading.y = y;
    reading.z = z;
    reading.timestamp = now();
    hub()->dispatchAcceleration(reading);
}

// Has no effect when no application object exists, and neither does foreground.
void Harness::background() {
    if (lumen::Application* application = lumen::Application::getInstance())
        application->onEnteredBackground();
}

void Harness::foreground() {
    if (lumen::Application* application = lumen::Application::getInstance())
        application->onEnteringForeground();
}

// These refer to the engine's shared objects, not to copies held here, so a reference kept past
// this harness sees whatever the next one resets or opens.
lumen::AudioEngine& Harness::audio() const { return *lumen::AudioEngine::getInstance(); }
lumen::UserSettings& Harness::settings() const { return *lumen::UserSettings::getInstance(); }
const std::vector<lumen::MessageBoxRecord>& Harness::messages() const {
    return lumen::shownMessageBoxes();
}

}  // namespace host
