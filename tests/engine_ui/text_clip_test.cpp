// Text rendering with the default rounded font, and a clipping panel's
// scissor on screen.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using eng::Size;
using eng::Vec2;
using namespace eng::ui;

namespace {

// Checks text and clipping by what ends up measured or drawn. Label sizes are compared with each
// other, and colours are read back from the rendered screen. Nodes go on the fixture's stage when
// a test looks at pixels; the size checks work on labels that are never added to the scene. Bounds
// stay loose where the result depends on the shapes of the font's glyphs.
class TextClipTest : public uitest::UiFixture {};

TEST_F(TextClipTest, TextRendersWithTheDefaultFontAndWrapsInsideAWidth) {
    ASSERT_FALSE(Text::defaultFontPath().empty()) << "no default font installed";
    Text* one = Text::create("Hello salon", "", 28);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(one->getTextSprite(), nullptr);
    const Size line = one->getContentSize();
    EXPECT_GT(line.width, 100.f);
    EXPECT_GT(line.height, 20.f);

    Text* wrapped = Text::create("Are you sure you want to reset and start over?", "", 28);
    wrapped->setTextAreaSize(Size(200, 300));
    EXPECT_EQ(wrapped->getContentSize(), Size(200, 300));
    ASSERT_NE(wrapped->getTextSprite(), nullptr);
    EXPECT_LE(wrapped->getTextSprite()->getContentSize().width, 200.f);
    // The one-line label above serves as the unit: a picture taller than two lines while no wider
    // than 200 can only come from wrapping.
    EXPECT_GT(wrapped->getTextSprite()->getContentSize().height, line.height * 2);

    // Changing the string renders again; an empty string draws nothing.
    one->setString("Hi");
    EXPECT_LT(one->getContentSize().width, line.width);
    one->setString("");
    EXPECT_EQ(one->getTextSprite(), nullptr);
    EXPECT_EQ(one->getString(), "");
}

TEST_F(TextClipTest, AMissingFontIsLoggedAndTheTextKeepsItsString) {
    Text* t = Text::create("Hello", "fonts/not_there.ttf", 28);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getTextSprite(), nullptr);
    EXPECT_EQ(t->getString(), "Hello");
    EXPECT_TRUE(logContains("fonts/not_there.ttf"));
}

TEST_F(TextClipTest, TextIsDrawnInItsColour) {
    Text* t = Text::create("MMMM", "", 80);
    t->setTextColor(eng::Color3B(0, 0, 255));
    t->setPosition(Vec2(320, 480));
    stage()->addChild(t);
    eng::Image* shot = captureScreen();
    ASSERT_NE(shot, nullptr);
    int blue = 0;
    const Size s = t->getContentSize();
    for (int y = int(480 - s.height / 2); y < int(480 + s.height / 2); ++y) {
        for (int x = int(320 - s.width / 2); x < int(320 + s.width / 2); ++x) {
            // World y counts up while image rows count down, so on the 960-row screen y = 480 is
            // row 959 - 480 = 479. A row holds 640 pixels of four bytes each.
            const uint8_t* p = shot->getData() + (size_t(959 - y) * 640 + x) * 4;
            blue += p[2] > 200 && p[0] < 50 && p[1] < 50;
        }
    }
    shot->release();
    EXPECT_GT(blue, 200);
}

TEST_F(TextClipTest, AClippingPanelCutsItsChildrenAtItsEdges) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(100, 100));
    panel->setPosition(Vec2(200, 200));
    auto* fill = eng::LayerColor::create(eng::Color4B(0, 255, 0, 255), 300, 300);
    // The fill spans world 100..400 on both axes and overhangs the panel's 200..300 on every side,
    // so each probe outside the panel still falls on the fill and only clipping can hide it.
    fill->setPosition(Vec2(-100, -100));
    panel->addChild(fill);
    stage()->addChild(panel);
    const eng::Color4B green(0, 255, 0, 255);
    EXPECT_EQ(screenPixel(150, 150), green);  // unclipped: the fill shows outside
    panel->setClippingEnabled(true);
    EXPECT_NE(screenPixel(150, 150), green);
    EXPECT_EQ(screenPixel(250, 250), green);
    EXPECT_NE(screenPixel(305, 250), green);

    // The background colour fills the panel.
    panel->removeAllChildren();
    panel->setBackgroundColor(eng::Color4B(255, 0, 0, 255));
    EXPECT_EQ(screenPixel(210, 290), eng::Color4B(255, 0, 0, 255));
    EXPECT_NE(screenPixel(190, 290), eng::Color4B(255, 0, 0, 255));
}

}  // namespace
