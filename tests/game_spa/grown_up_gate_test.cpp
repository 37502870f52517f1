// The grown-up gate before the more-games page: a child's random taps on the
// screen do not pass it (and one button tapped again and again never does),
// a grown-up's answer does, the page is asked for only after the answer, and
// the back key and the close button shut the gate without it.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "PopUpLayer.h"
#include "SpaFixture.h"
#include "engine/ui/Button.h"
#include "ui/KeypadDispatchCenter.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {

class GrownUpGateTest : public SpaFixture {
protected:
    void SetUp() override {
        SpaFixture::SetUp();
        startGameEngine(640, 960);  // with the host's event lines recorded
    }
    GrownUpGate* openOnSpa() {
        Spa* spa = startSpa(1);
        if (!spa) return nullptr;
        tapNode(widget(spa, "public_btn_more"));
        return testsupport::openGate();
    }
    static ui::Widget* gateWidget(GrownUpGate* gate, const std::string& name) {
        for (Node* child : gate->getChildren())
            if (auto* w = dynamic_cast<ui::Widget*>(child))
                if (ui::Widget* found = ui::Helper::seekWidgetByName(w, name)) return found;
        return nullptr;
    }
    // Taps the digits of a number on the gate's own buttons.
    void typeOnButtons(GrownUpGate* gate, int number) {
        for (char c : std::to_string(number)) tapNode(gateWidget(gate, std::string("gate_btn_") + c));
    }
};

TEST_F(GrownUpGateTest, TheStorePageOpensOnlyAfterAGrownUpTypesTheSum) {
    GrownUpGate* gate = openOnSpa();
    ASSERT_NE(gate, nullptr) << "the more button opens the gate";
    EXPECT_EQ(countEvents("moregames", ""), 0u);
    auto* question = dynamic_cast<ui::Text*>(gateWidget(gate, "gate_question"));
    ASSERT_NE(question, nullptr);
    // The sum shown is the one asked: "a + b = ?".
    int a = 0, b = 0;
    ASSERT_EQ(std::sscanf(question->getString().c_str(), "%d + %d = ?", &a, &b), 2) << question->getString();
    EXPECT_EQ(a + b, gate->getAnswer());
    EXPECT_GE(gate->getAnswer(), 10) << "two digits to type";
    EXPECT_LE(gate->getAnswer(), 99);

    // Typed on the buttons by touch, one digit at a time.
    const std::string answer = std::to_string(gate->getAnswer());
    tapNode(gateWidget(gate, std::string("gate_btn_") + answer[0]));
    EXPECT_TRUE(gate->isOpen());
    EXPECT_EQ(countEvents("moregames", ""), 0u) << "half an answer opens nothing";
    tapNode(gateWidget(gate, std::string("gate_btn_") + answer[1]));
    EXPECT_FALSE(gate->isOpen());
    EXPECT_EQ(countEvents("moregames", ""), 1u);
    EXPECT_EQ(runningName(), "Spa");
}

TEST_F(GrownUpGateTest, AWrongDigitClosesTheGateAndTheNextOpeningAsksAnew) {
    GrownUpGate* gate = openOnSpa();
    ASSERT_NE(gate, nullptr);
    gate->seed(7);
    gate->open(nullptr);
    const int first = gate->getAnswer();
    const int wrong = (first / 10 % 10 + 1) % 10;  // not its first digit
    tapNode(gateWidget(gate, "gate_btn_" + std::to_string(wrong)));
    EXPECT_FALSE(gate->isOpen());
    stepSeconds(0.2f);
    tapNode(widget(dynamic_cast<BaseGameLayer*>(runningLayer()), "public_btn_more"));
    ASSERT_TRUE(gate->isOpen());
    typeOnButtons(gate, gate->getAnswer());
    EXPECT_EQ(countEvents("moregames", ""), 1u);
}

// A child who taps at random: every opening gets taps anywhere on the
// screen until the gate shuts; over a thousand openings a few pass by luck
// (about 1 in 100: two right digits out of ten each), and never more. A
// gate that let a child try again after a wrong digit, or asked one digit,
// passes far more often.
TEST_F(GrownUpGateTest, AChildsRandomTapsDoNotPassIt) {
    GrownUpGate* gate = openOnSpa();
    ASSERT_NE(gate, nullptr);
    gate->close();
    std::mt19937 random(20261225);
    // Where the number buttons and the close button are, and the dimmed
    // screen around them.
    std::vector<int> targets;
    for (int d = 0; d <= 9; ++d) targets.push_back(d);
    targets.push_back(-1);  // the close button
    targets.push_back(-2);  // beside the buttons: the dimmed screen
    const int kOpenings = 1000;
    int passed = 0;
    for (int opening = 0; opening < kOpenings; ++opening) {
        bool passedNow = false;
        gate->open([&] { passedNow = true; });
        for (int tap = 0; tap < 12 && gate->isOpen(); ++tap) {
            const int t = targets[size_t(random() % targets.size())];
            if (t >= 0) gate->pressDigit(t);
            else if (t == -1) gate->close();
        }
        passed += passedNow;
        gate->close();
    }
    EXPECT_LT(passed, kOpenings * 3 / 100) << passed << " of " << kOpenings;

    // No sum has two equal digits (a 55 would let a child pressing the 5
    // again and again through).
    for (int opening = 0; opening < 500; ++opening) {
        gate->open([] {});
        const int answer = gate->getAnswer();
        ASSERT_NE(answer / 10, answer % 10) << answer;
        gate->close();
    }
    // One button again and again never passes.
    for (int d = 0; d <= 9; ++d) {
        bool passedNow = false;
        gate->open([&] { passedNow = true; });
        for (int tap = 0; tap < 20; ++tap) gate->pressDigit(d);
        EXPECT_FALSE(passedNow) << "button " << d;
    }
}

// Random touches on the real screen while the gate is open (down, a wobble,
// up, anywhere): they never reach the scene behind it.
TEST_F(GrownUpGateTest, TouchesAroundTheCardNeverReachTheSceneBehind) {
    GrownUpGate* gate = openOnSpa();
    ASSERT_NE(gate, nullptr);
    auto* card = gateWidget(gate, "gate_card");
    ASSERT_NE(card, nullptr);
    const Vec2 corner = card->convertToWorldSpace(Vec2(0, 0));
    const Rect box(corner.x, corner.y, card->getContentSize().width, card->getContentSize().height);
    std::mt19937 random(5);
    m_audio->clear();
    const Size visible = Director::getInstance()->getVisibleSize();
    int outside = 0;
    for (int i = 0; i < 60; ++i) {
        const float x = float(random() % int(visible.width)), y = float(random() % int(visible.height));
        if (box.containsPoint(Vec2(x, y))) continue;
        ++outside;
        tap(x, y);
    }
    EXPECT_GT(outside, 20);
    EXPECT_TRUE(gate->isOpen());
    EXPECT_EQ(runningName(), "Spa");
    EXPECT_TRUE(m_audio->effectsPlayed().empty()) << "no button of the scene answered";
}

TEST_F(GrownUpGateTest, BackKeyAndCloseShutTheGateWithoutTheStorePage) {
    GrownUpGate* gate = openOnSpa();
    ASSERT_NE(gate, nullptr);
    auto* spa = dynamic_cast<BaseGameLayer*>(runningLayer());
    // One back press as the device reports it (a single key event).
    KeypadDispatchCenter::getInstance()->keyBackClicked();
    EXPECT_FALSE(gate->isOpen());
    EXPECT_FALSE(spa->getBackDialog()->isVisible()) << "the back key shut the gate first";

    tapNode(widget(spa, "public_btn_more"));
    ASSERT_TRUE(gate->isOpen());
    tapNode(gateWidget(gate, "gate_btn_close"));
    EXPECT_FALSE(gate->isOpen());
    EXPECT_EQ(countEvents("moregames", ""), 0u);
    KeypadDispatchCenter::getInstance()->keyBackClicked();
    EXPECT_TRUE(spa->getBackDialog()->isVisible()) << "a shut gate leaves the back key to the scene";
}

}  // namespace
