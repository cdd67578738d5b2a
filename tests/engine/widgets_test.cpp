// Sprites, sprite sheets, labels, menus and the progress bar on a real director.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Lumen.h"

using namespace lumen;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Records pictures and texts in drawing order, so a test can check names, opacity and geometry
// without a screen. Filled and stroked quads are dropped, so they can't be checked through it.
struct RecordingPainter : Painter {
    struct Picture {
        std::vector<Vec2> corners;
        std::string frame;
        uint8_t opacity;
    };
    std::vector<Picture> pictures;
    struct Text {
        std::string text;
        Vec2 from, to;  // bottom-left and top-right corners
    };
    std::vector<Text> texts;
    void fillQuad(const Vec2[4], const Color4B&) override {}
    void strokeQuad(const Vec2[4], const Color4B&) override {}
    void picture(const Vec2 c[4], const std::string& frameName, uint8_t opacity) override {
        pictures.push_back({{c[0], c[1], c[2], c[3]}, frameName, opacity});
    }
    void text(const Vec2 c[4], const std::string& t, float, const Color4B&) override {
        texts.push_back({t, c[0], c[2]});
    }
};

class WidgetsTest : public ::testing::Test {
protected:
    // The director and the frame cache are shared by the tests of one process, so both are cleared
    // before anything is built on them. The view's 640 x 1136 pixels over a 320 x 568 design are 2
    // to 1 on both axes, so the fixed-width policy leaves the height at 568.
    void SetUp() override {
        Director::reset();
        SpriteFrameCache::getInstance()->removeAll();
        View* view = View::createWithFrameSize("test", Size(640.f, 1136.f));
        view->setDesignResolutionSize(320.f, 568.f, ResolutionPolicy::FIXED_WIDTH);
        Director::getInstance()->setView(view);
        // From here a size in points is half the size in pixels: a 40 x 20 frame gives a 20 x 10
        // sprite.
        Director::getInstance()->setContentScaleFactor(2.f);
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
        frames(1);
        char pattern[] = "/tmp/widgets_test_XXXXXX";
        dir_ = mkdtemp(pattern);
        FileUtils::getInstance()->setResourceRoot(dir_);
        // Tests write sheets/pic.png but ask for plain pic.png, so loading by name goes through
        // the search path.
        FileUtils::getInstance()->setSearchPaths({"sheets"});
        std::filesystem::create_directories(dir_ + "/sheets");
    }
    void TearDown() override {
        Director::reset();
        SpriteFrameCache::getInstance()->removeAll();
        Director::getInstance()->setContentScaleFactor(1.f);
        FileUtils::getInstance()->setSearchPaths({});
        std::filesystem::remove_all(dir_);
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->drawFrame(kFrame);
    }
    // The subfolder must already exist, since an ofstream doesn't create one. Binary mode keeps
    // the bytes as given, and the temporary stream closes at the end of the statement, so the file
    // is complete when a loader opens it.
    void write(const std::string& relative, const std::string& content) const {
        std::ofstream(dir_ + "/" + relative, std::ios::binary) << content;
    }
    static void addFrame(const std::string& name, float wPx, float hPx) {
        SpriteFrameCache::getInstance()->addSpriteFrame(
            SpriteFrame::create(name, "t.png", Size(wPx, hPx)), name);
    }

    Scene* scene_ = nullptr;
    std::string dir_;
};

// --- sprites and sheets -----------------------------------------------------------------------

TEST_F(WidgetsTest, SpriteTakesTheFrameSizeAndKeepsItsFrameOnAnUnknownName) {
    addFrame("a.png", 40, 20);
    addFrame("b.png", 100, 60);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing.png"), nullptr);

    Sprite* sprite = Sprite::createWithSpriteFrameName("a.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(20.f, 10.f));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    sprite->setSpriteFrame("b.png");
    EXPECT_EQ(sprite->getFrameName(), "b.png");
    EXPECT_EQ(sprite->getContentSize(), Size(50.f, 30.f));
    // One log line for a missing name, however often it is asked for.
    setLogEnabled(true);
    ::testing::internal::CaptureStderr();
    // Two changes and one creation ask for this name and must log once between them. missing.png
    // was asked for before the capture started, so it can't add to the count.
    sprite->setSpriteFrame("nowhere.png");
    sprite->setSpriteFrame("nowhere.png");
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nowhere.png"), nullptr);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    setLogEnabled(false);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    EXPECT_NE(logged.find("nowhere.png"), std::string::npos);
    EXPECT_EQ(sprite->getFrameName(), "b.png");
    EXPECT_EQ(sprite->getContentSize(), Size(50.f, 30.f));

    sprite->setPosition(100.f, 100.f);
    sprite->setOpacity(128);
    scene_->addChild(sprite);
    RecordingPainter painter;
    scene_->visit(painter);
    ASSERT_EQ(painter.pictures.size(), 1u);
    EXPECT_EQ(painter.pictures[0].frame, "b.png");
    EXPECT_EQ(painter.pictures[0].opacity, 128);
    // The anchor is the centre, so 50 x 30 points around (100, 100) span 75 to 125 across and 85
    // to 115 up.
    EXPECT_EQ(painter.pictures[0].corners[0], Vec2(75.f, 85.f));
    EXPECT_EQ(painter.pictures[0].corners[2], Vec2(125.f, 115.f));
}

TEST_F(WidgetsTest, SpriteFromImageReadsThePngHeaderThroughTheSearchPaths) {
    // Signature, IHDR length and type, width 64, height 30: enough for the size.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x1e\x08\x06\0\0\0", 29);
    // The literal is given its length, 29, because its zero bytes would otherwise end it early.
    // The file stops before the chunk's checksum and has no pixel data, so the sprite's size must
    // come from the header alone.
    write("sheets/pic.png", png);
    // These 32 bytes are more than the 29 of the good file, so a check of the length alone would
    // not refuse them.
    write("sheets/bad.png", "not a picture at all, not at all");
    Sprite* sprite = Sprite::create("pic.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(32.f, 15.f));
    EXPECT_EQ(sprite->getFrameName(), "pic.png");
    EXPECT_EQ(Sprite::create("bad.png"), nullptr);
    EXPECT_EQ(Sprite::create("absent.png"), nullptr);
}

TEST_F(WidgetsTest, SheetLoadingReadsBothFrameFormsAndRejectsBadFiles) {
    // The three entries give their size in different ways: a frame string, a frame string marked
    // as rotated, and separate width and height keys, one an integer and one a real. The escaped
    // ampersand in the first name and the comment between entries must also get through the
    // parser.
    write("sheets/good.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>door_&amp;_key.png</key><dict>
      <key>frame</key><string>{{2,4},{120,60}}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{120,60}</string>
    </dict>
    <!-- a rotated entry stores its size turned -->
    <key>turned.png</key><dict>
      <key>frame</key><string>{{0,0},{10,30}}</string><key>rotated</key><true/>
    </dict>
    <key>keys.png</key><dict><key>width</key><integer>8</integer><key>height</key><real>6</real></dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>good_sheet.png</string>
  </dict>
</dict></plist>
)");
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("good.plist"));
    ASSERT_TRUE(cache->hasSpriteFrame("door_&_key.png"));
    EXPECT_EQ(cache->getSpriteFrameByName("door_&_key.png")->getOriginalSize(), Size(60.f, 30.f));
    EXPECT_EQ(cache->getSpriteFrameByName("door_&_key.png")->getSizeInPixels(), Size(120.f, 60.f));
    EXPECT_EQ(cache->getSpriteFrameByName("door_&_key.png")->getTextureFile(), "good_sheet.png");
    // The stored {10,30} is turned back to 30 x 10 pixels before it is halved, giving 15 x 5.
    EXPECT_EQ(cache->getSpriteFrameByName("turned.png")->getOriginalSize(), Size(15.f, 5.f));
    EXPECT_EQ(cache->getSpriteFrameByName("keys.png")->getOriginalSize(), Size(4.f, 3.f));
    EXPECT_EQ(cache->getLoadedSheets(), std::vector<std::string>{"good.plist"});

    write("sheets/cut.plist", "<plist><dict><key>frames</key><dict><key>x.png</key><dict>");
    // ok.png is complete and comes before y.png, which has no size. Loading must be all or
    // nothing: if frames were added while the file is being read, ok.png would be left in the
    // cache.
    write("sheets/nosize.plist",
          "<plist><dict><key>frames</key><dict><key>ok.png</key><dict><key>width</key>"
          "<integer>2</integer><key>height</key><integer>2</integer></dict><key>y.png</key>"
          "<dict><key>rotated</key><true/></dict></dict></dict></plist>");
    for (const char* bad : {"cut.plist", "nosize.plist", "absent.plist"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(cache->addSpriteFramesWithFile(bad));
    }
    EXPECT_FALSE(cache->hasSpriteFrame("x.png"));
    EXPECT_FALSE(cache->hasSpriteFrame("ok.png"));
    EXPECT_EQ(cache->getLoadedSheets().size(), 1u);
}

// --- labels -----------------------------------------------------------------------------------

TEST_F(WidgetsTest, LabelMetricsAndWrapping) {
    struct Case {
        std::string text;
        float fontSize;
        Size dimensions;
        int lines;
        Size size;
    };
    // The sizes follow from the font size: a narrow character is half of it wide, a wide one the
    // full size, and a line is 1.2 times as high. So "abcd" at 20 is 4 x 10 = 40 by 24, and two
    // wide characters with an "a" are 20 + 20 + 10 = 50. A word longer than the line is split:
    // "abcdefgh" at 10 fits three characters of 5 into 15 and needs three lines, 36 high.
    const std::vector<Case> cases = {
        {"abcd", 20.f, Size::ZERO, 1, Size(40.f, 24.f)},
        {"\xe6\x97\xa5\xe6\x9c\xac"
         "a",
         20.f, Size::ZERO, 1, Size(50.f, 24.f)},
        {"ab\nabcd", 10.f, Size::ZERO, 2, Size(20.f, 24.f)},
        // Four wide characters of 20 at a width of 45: two per line; height from the lines.
        {"\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86\xe3\x81\x88", 20.f, Size(45.f, 0.f), 2,
         Size(45.f, 48.f)},
        // A Latin word moves whole to the next line.
        {"hello world", 10.f, Size(30.f, 0.f), 2, Size(30.f, 24.f)},
        // An exact fit does not wrap; fixed dimensions are the content size.
        {"abc", 10.f, Size(15.f, 50.f), 1, Size(15.f, 50.f)},
        {"abcdefgh", 10.f, Size(15.f, 0.f), 3, Size(15.f, 36.f)},
        {"", 10.f, Size::ZERO, 0, Size(0.f, 0.f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Label* label = Label::createWithTTF(c.text, "font.ttf", c.fontSize, c.dimensions);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getLineCount(), c.lines);
        EXPECT_EQ(label->getContentSize(), c.size);
    }

    // Here 40 is a limit, not a fixed width. Digits are 10 wide, so "1234" fills one line and "5"
    // goes to a second; the single "1" set later shrinks the label to 10.
    Label* bitmap = Label::createWithBMFont("digits.fnt", "12345", TextHAlignment::CENTER, 40.f);
    EXPECT_TRUE(bitmap->isBitmapFont());
    EXPECT_EQ(bitmap->getLineCount(), 2);
    EXPECT_EQ(bitmap->getContentSize(), Size(40.f, 48.f));
    bitmap->setString("1");
    EXPECT_EQ(bitmap->getContentSize(), Size(10.f, 24.f));
    EXPECT_EQ(bitmap->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(WidgetsTest, LabelDrawsEachLineWhereItsAlignmentsPutIt) {
    // A 100 x 60 box at the origin; lines "ab" (10 wide) and "abcd" (20 wide), 12 high.
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        Vec2 firstFrom, secondFrom;
    };
    // The two lines form a block 24 high. At the top of the box their bottoms are at 48 and 36.
    // Centred, 36 is left over, 18 of it below, which gives 30 and 18. Across, each line is
    // centred by its own width: (100 - 10) / 2 = 45 and (100 - 20) / 2 = 40.
    const std::vector<Case> cases = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, {0, 48}, {0, 36}},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, {45, 30}, {40, 18}},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, {90, 12}, {80, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        Label* label =
            Label::createWithTTF("ab\nabcd", "font.ttf", 10.f, Size(100.f, 60.f), c.h, c.v);
        // With the anchor at the corner and the label in no scene, drawn points equal points in
        // the box.
        label->setAnchorPoint(Vec2(0.f, 0.f));
        RecordingPainter painter;
        label->visit(painter);
        ASSERT_EQ(painter.texts.size(), 2u);
        EXPECT_EQ(painter.texts[0].text, "ab");
        EXPECT_EQ(painter.texts[0].from, c.firstFrom);
        EXPECT_EQ(painter.texts[0].to, c.firstFrom + Vec2(10, 12));
        EXPECT_EQ(painter.texts[1].text, "abcd");
        EXPECT_EQ(painter.texts[1].from, c.secondFrom);
        EXPECT_EQ(painter.texts[1].to, c.secondFrom + Vec2(20, 12));
    }
}

// --- menus ------------------------------------------------------------------------------------

class MenuTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // Whatever the menu lets through lands here.
        behind_ = TouchOneByOneListener::create();
        behind_->onTouchBegan = [this](Touch*, Event*) {
            ++behindBegan_;
            return true;
        };
        // Priority 1 comes after the menu, so a touch the menu claims doesn't reach this listener.
        Director::getInstance()->getEventHub()->addListenerWithFixedPriority(behind_, 1);
        holder_ = Node::create();
        scene_->addChild(holder_);
        // The text depends on the item's state inside the callback, so a plain "activate" also
        // shows that the selection was cleared before the callback ran.
        item_ = MenuItem::create([this](RefCounted*) {
            log_.push_back(item_->isSelected() ? "activate while selected" : "activate");
        });
        // Centred at (100, 100), the item covers 80 to 120 on both axes, and the second one 180 to
        // 220 across. Touches between them miss both.
        item_->setContentSize(Size(40.f, 40.f));
        item_->setPosition(100.f, 100.f);
        other_ = MenuItem::create([this](RefCounted*) { log_.push_back("other"); });
        other_->setContentSize(Size(40.f, 40.f));
        other_->setPosition(200.f, 100.f);
        menu_ = Menu::create(item_, other_);
        // At the origin, item positions equal the touch points the tests send; left where create
        // puts the menu, the items would be shifted by (160, 284).
        menu_->setPosition(Vec2::ZERO);
        holder_->addChild(menu_);
    }
    static EventHub* hub() { return Director::getInstance()->getEventHub(); }

public:  // the case tables change these through a fixture reference
    TouchOneByOneListener* behind_ = nullptr;
    int behindBegan_ = 0;
    Node* holder_ = nullptr;
    MenuItem* item_ = nullptr;
    MenuItem* other_ = nullptr;
    Menu* menu_ = nullptr;
    std::vector<std::string> log_;
};

TEST_F(MenuTest, PressLeaveReturnAndRelease) {
    hub()->dispatchTouchBegan(0, Vec2(119.f, 81.f));
    EXPECT_TRUE(item_->isSelected());
    hub()->dispatchTouchMoved(0, Vec2(150.f, 100.f));
    EXPECT_FALSE(item_->isSelected());
    hub()->dispatchTouchMoved(0, Vec2(190.f, 100.f));
    EXPECT_TRUE(other_->isSelected());
    hub()->dispatchTouchMoved(0, Vec2(100.f, 100.f));
    EXPECT_FALSE(other_->isSelected());
    EXPECT_TRUE(item_->isSelected());
    hub()->dispatchTouchEnded(0, Vec2(100.f, 100.f));
    EXPECT_EQ(log_, std::vector<std::string>{"activate"});
    EXPECT_EQ(behindBegan_, 0);

    // Released away from every item: nothing runs.
    hub()->dispatchTouchBegan(1, Vec2(100.f, 100.f));
    hub()->dispatchTouchMoved(1, Vec2(300.f, 300.f));
    hub()->dispatchTouchEnded(1, Vec2(300.f, 300.f));
    hub()->dispatchTouchBegan(2, Vec2(100.f, 100.f));
    // A cancel over the pressed item clears the selection but doesn't activate it, so the log
    // keeps its single entry.
    hub()->dispatchTouchCancelled(2, Vec2(100.f, 100.f));
    EXPECT_FALSE(item_->isSelected());
    EXPECT_EQ(log_.size(), 1u);
}

// The item activates only when the finger comes up over it, whatever moves came in between.
TEST_F(MenuTest, OnlyAReleaseOverThePressedItemActivatesIt) {
    struct Case {
        const char* what;
        std::vector<Vec2> moves;
        Vec2 release;
        std::vector<std::string> log;
    };
    const Vec2 onItem(100.f, 100.f), onOther(200.f, 100.f), away(150.f, 300.f);
    // In the cases without a move the item is still selected from the press, so the menu must look
    // at the release point itself. Releasing on the other item then activates neither, while
    // moving onto it first makes it the one that activates.
    const std::vector<Case> cases = {
        {"released where pressed", {}, onItem, {"activate"}},
        {"released away without a move", {}, away, {}},
        {"released on another item without a move", {}, onOther, {}},
        {"moved away and released there", {away}, away, {}},
        {"moved away and back", {away, onItem}, onItem, {"activate"}},
        {"moved onto the other item", {onOther}, onOther, {"other"}},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log_.clear();
        hub()->dispatchTouchBegan(id, onItem);
        for (const Vec2& at : c.moves) hub()->dispatchTouchMoved(id, at);
        hub()->dispatchTouchEnded(id, c.release);
        ++id;
        EXPECT_EQ(log_, c.log);
        EXPECT_FALSE(item_->isSelected());
        EXPECT_FALSE(other_->isSelected());
    }
}

// Pop-ups pause the director and are closed through their menus.
TEST_F(MenuTest, MenusAnswerWhileTheDirectorIsPaused) {
    Director::getInstance()->pause();
    frames(2);
    hub()->dispatchTouchBegan(0, Vec2(100.f, 100.f));
    hub()->dispatchTouchEnded(0, Vec2(100.f, 100.f));
    EXPECT_EQ(log_, std::vector<std::string>{"activate"});
    Director::getInstance()->resume();
}

TEST_F(MenuTest, ClaimsOnlyWhenEnabledVisibleAndAnItemIsHit) {
    struct Case {
        const char* name;
        std::function<void(MenuTest&)> change;
        Vec2 at;
    };
    // The first case misses both items. The others touch the item's centre, so the one switch they
    // flip is what makes the menu pass the touch on.
    const std::vector<Case> cases = {
        {"miss", [](MenuTest&) {}, Vec2(150.f, 100.f)},
        {"item disabled", [](MenuTest& t) { t.item_->setEnabled(false); }, Vec2(100.f, 100.f)},
        {"item hidden", [](MenuTest& t) { t.item_->setVisible(false); }, Vec2(100.f, 100.f)},
        {"menu disabled", [](MenuTest& t) { t.menu_->setEnabled(false); }, Vec2(100.f, 100.f)},
        {"ancestor hidden", [](MenuTest& t) { t.holder_->setVisible(false); }, Vec2(100.f, 100.f)},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(*this);
        const int before = behindBegan_;
        hub()->dispatchTouchBegan(id, c.at);
        hub()->dispatchTouchEnded(id, c.at);
        ++id;
        EXPECT_EQ(behindBegan_, before + 1);
        EXPECT_TRUE(log_.empty());
        // All four switches are put back whichever case ran; otherwise a later case could pass
        // because of an earlier change.
        item_->setEnabled(true);
        item_->setVisible(true);
        menu_->setEnabled(true);
        holder_->setVisible(true);
    }
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    // The callback takes the menu's parent out of the scene while the menu is still handling the
    // release. The menu must therefore not count on being in the tree once the call returns.
    item_->setCallback([this](RefCounted*) { holder_->removeFromParent(); });
    hub()->dispatchTouchBegan(0, Vec2(100.f, 100.f));
    hub()->dispatchTouchEnded(0, Vec2(100.f, 100.f));
    frames(2);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(MenuTest, ToggleMovesItsIndexBeforeTheCallback) {
    std::vector<unsigned> seen;
    // The callback captures this variable by reference and reads it when called, so it is declared
    // before create and holds the toggle by the first touch.
    ToggleMenuItem* toggle = nullptr;
    toggle =
        ToggleMenuItem::create([&](RefCounted*) { seen.push_back(toggle->getSelectedIndex()); },
                               {MenuItem::create(), MenuItem::create(), MenuItem::create()});
    for (MenuItem* sub : toggle->getSubItems()) sub->setContentSize(Size(30.f, 30.f));
    toggle->setSelectedIndex(0);
    toggle->setPosition(100.f, 300.f);
    menu_->addChild(toggle);
    EXPECT_EQ(toggle->getChildrenCount(), 1u);
    // The index goes from 0 to 1, 2 and back to 0, and the callback sees the new index each time.
    for (int i = 0; i < 3; ++i) {
        hub()->dispatchTouchBegan(i, Vec2(100.f, 300.f));
        EXPECT_TRUE(toggle->getSelectedItem()->isSelected());
        hub()->dispatchTouchEnded(i, Vec2(100.f, 300.f));
    }
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 2, 0}));
    EXPECT_EQ(toggle->getChildren().front(), toggle->getSelectedItem());
    EXPECT_EQ(toggle->getChildrenCount(), 1u);

    // Disabled, it neither flips nor calls back, pressed or activated directly.
    toggle->setEnabled(false);
    hub()->dispatchTouchBegan(5, Vec2(100.f, 300.f));
    hub()->dispatchTouchEnded(5, Vec2(100.f, 300.f));
    // Calling activate directly goes around the menu, so the toggle must check its enabled flag
    // itself.
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(MenuTest, SpriteItemShowsTheImageOfItsState) {
    addFrame("n.png", 80, 40);
    addFrame("s.png", 80, 40);
    addFrame("d.png", 80, 40);
    Sprite* normal = Sprite::createWithSpriteFrameName("n.png");
    Sprite* selected = Sprite::createWithSpriteFrameName("s.png");
    Sprite* disabled = Sprite::createWithSpriteFrameName("d.png");
    auto* item = SpriteMenuItem::create(normal, selected, disabled);
    EXPECT_EQ(item->getContentSize(), Size(40.f, 20.f));
    EXPECT_EQ(normal->getPosition(), Vec2::ZERO);
    EXPECT_EQ(normal->getAnchorPoint(), Vec2::ZERO);
    // Joins the names of the visible images, so a result of one name also proves that the other
    // two are hidden.
    auto shown = [&] {
        std::string names;
        for (Sprite* s : {normal, selected, disabled})
            if (s->isVisible()) names += s->getFrameName();
        return names;
    };
    EXPECT_EQ(shown(), "n.png");
    item->selected();
    EXPECT_EQ(shown(), "s.png");
    item->unselected();
    item->setEnabled(false);
    EXPECT_EQ(shown(), "d.png");

    Sprite* lone = Sprite::createWithSpriteFrameName("n.png");
    auto* plain = SpriteMenuItem::create(lone, nullptr);
    // Without a selected image the normal one must stay, or the item would vanish while pressed.
    plain->selected();
    EXPECT_TRUE(lone->isVisible());
}

TEST_F(MenuTest, AlignmentCentresItemsOnTheMenu) {
    other_->setContentSize(Size(60.f, 20.f));
    // Widths 40 and 60 with a gap of 5 make 105, so the row starts at -52.5. The centres are -52.5
    // + 20 = -32.5 and -52.5 + 45 + 30 = 22.5.
    menu_->alignItemsHorizontally();
    EXPECT_EQ(item_->getPosition(), Vec2(-32.5f, 0.f));
    EXPECT_EQ(other_->getPosition(), Vec2(22.5f, 0.f));
    // Heights 40 and 20 with a gap of 10 make 70, from 35 down: the centres are 35 - 20 = 15 and
    // 35 - 50 - 10 = -25.
    menu_->alignItemsVerticallyWithPadding(10.f);
    EXPECT_EQ(item_->getPosition(), Vec2(0.f, 15.f));
    EXPECT_EQ(other_->getPosition(), Vec2(0.f, -25.f));

    // Two rows, 40 high each and 5 apart; a row's items share the window width.
    MenuItem* third = MenuItem::create();
    third->setContentSize(Size(40.f, 40.f));
    menu_->addChild(third);
    // Two items sit 320 / 6 either side of the middle, and a single one in the middle. The rows
    // take 85 in all, so the first is centred at 42.5 - 20 = 22.5. A row is as high as its highest
    // item, so the 20 high item shares the centre of the 40 high one.
    menu_->alignItemsInColumns({2, 1});
    EXPECT_NEAR(item_->getPositionX(), -320.f / 6.f, 1e-3f);
    EXPECT_NEAR(other_->getPositionX(), 320.f / 6.f, 1e-3f);
    EXPECT_EQ(item_->getPositionY(), 22.5f);
    EXPECT_EQ(other_->getPositionY(), 22.5f);
    EXPECT_EQ(third->getPosition(), Vec2(0.f, -22.5f));

    // A new menu sits at the window's centre.
    EXPECT_EQ(Menu::create()->getPosition(), Vec2(160.f, 284.f));
}

// --- progress bar -----------------------------------------------------------------------------

TEST_F(WidgetsTest, ProgressBarClampsAndDrawsTheVisiblePart) {
    addFrame("bar.png", 200, 20);
    auto* bar = ProgressBar::create(Sprite::createWithSpriteFrameName("bar.png"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(ProgressBar::create(nullptr), nullptr);
    EXPECT_EQ(bar->getContentSize(), Size(100.f, 10.f));
    // Values outside 0 to 100 are pulled to the nearer end, not refused.
    bar->setPercentage(140.f);
    EXPECT_EQ(bar->getPercentage(), 100.f);
    bar->setPercentage(-3.f);
    EXPECT_EQ(bar->getPercentage(), 0.f);

    bar->setType(ProgressBar::Type::BAR);
    // A midpoint at x 0 keeps the left edge fixed, and a change rate of 1 across and 0 up shrinks
    // the bar in width only. At 25 percent, 25 of the 100 points are drawn at the full height of
    // 10.
    bar->setMidpoint(Vec2(0.f, 0.5f));
    bar->setBarChangeRate(Vec2(1.f, 0.f));
    bar->setPercentage(25.f);
    bar->setPosition(50.f, 5.f);
    scene_->addChild(bar);
    RecordingPainter painter;
    scene_->visit(painter);
    ASSERT_EQ(painter.pictures.size(), 1u);
    EXPECT_EQ(painter.pictures[0].frame, "bar.png");
    EXPECT_EQ(painter.pictures[0].corners[0], Vec2(0.f, 0.f));
    EXPECT_EQ(painter.pictures[0].corners[2], Vec2(25.f, 10.f));
}

}  // namespace
