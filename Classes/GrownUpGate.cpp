// The grown-up gate: a sum to answer on number buttons before the game
// hands over to anything outside it.
#include "GrownUpGate.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "shell/Game.h"
#include "shell/AudioUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

using namespace eng;
using eng::ui::TouchEventType;

namespace {
const char* const kOpenSound = "Sound/UI/button_setting_in.mp3";
const char* const kDigitSound = "Sound/UI/button_common1.mp3";
const char* const kCloseSound = "Sound/UI/button_close.mp3";
// Above the scene's dialogs (z 200).
const int kGateZ = 300;
const int kBounceTag = 0x47415445;
}  // namespace

GrownUpGate* GrownUpGate::create(Game& game) {
    // The Game is stored before init() runs, because init() already needs it to translate the
    // layout's texts.
    return createAutoreleasedWith<GrownUpGate>([&game](GrownUpGate& gate) {
        gate.m_pGame = &game;
        return gate.init();
    });
}

GrownUpGate* GrownUpGate::ask(Game& game, QZLayer* host, const std::function<void()>& onPassed) {
    if (!host) return nullptr;
    GrownUpGate* gate = nullptr;
    // The loop ends with gate either at the existing one or null, since each failed cast writes
    // null into it. A host therefore keeps a single gate, and asking again gives that gate a new
    // sum and a new callback.
    for (Node* child : host->getUILayer()->getChildren())
        if ((gate = dynamic_cast<GrownUpGate*>(child))) break;
    if (!gate) {
        gate = create(game);
        if (!gate) return nullptr;
        host->addToUILayer(gate, kGateZ, 0);
    }
    gate->open(onPassed);
    return gate;
}

bool GrownUpGate::init() {
    if (!QZLayer::init()) return false;
    setName(kName);
    ui::Widget* root = ui::LayoutReader::getInstance()->createWidgetFromJsonFile(kLayout);
    if (!root) {
        log("GrownUpGate: no gate without its layout %s", kLayout);
        return false;
    }
    m_pGame->texts().translate(root);
    addChild(root);
    for (int d = 0; d <= 9; ++d) {
        auto* button =
            dynamic_cast<ui::Button*>(ui::Helper::seekWidgetByName(root, "gate_btn_" + std::to_string(d)));
        if (!button) continue;
        // Each button captures its own d by value. Only ENDED counts, so one press types one digit
        // rather than one for each touch phase.
        button->addTouchEventListener([this, d](Ref*, TouchEventType t) {
            if (t == TouchEventType::ENDED) pressDigit(d);
        });
    }
    if (auto* close = dynamic_cast<ui::Button*>(ui::Helper::seekWidgetByName(root, "gate_btn_close"))) {
        close->addTouchEventListener([this](Ref*, TouchEventType t) {
            if (t != TouchEventType::ENDED) return;
            m_pGame->audio().playEffect(kCloseSound);
            this->close();
        });
    }
    m_pQuestion = dynamic_cast<ui::Text*>(ui::Helper::seekWidgetByName(root, "gate_question"));
    m_pTyped = dynamic_cast<ui::Text*>(ui::Helper::seekWidgetByName(root, "gate_answer"));
    // A fixed seed has to be set after init(), since this line would overwrite an earlier one.
    m_random.seed(std::random_device{}());
    // Visibility is the open state that isOpen() reads, so a new gate starts closed and ignores
    // digits until open().
    setVisible(false);
    return true;
}

void GrownUpGate::open(const std::function<void()>& onPassed) {
    m_onPassed = onPassed;
    // A two-digit number and a one-digit one: easy for a grown-up, and a
    // sum of 14 to 98, two digits to type. The two digits always differ, so
    // a child pressing one button again and again never types the answer.
    int a = 0, b = 0;
    // Draws again while tens and units match: 47 + 8 = 55 is refused, 47 + 6 = 53 is kept.
    do {
        a = std::uniform_int_distribution<int>(11, 89)(m_random);
        b = std::uniform_int_distribution<int>(3, 9)(m_random);
    } while ((a + b) / 10 == (a + b) % 10);
    m_answer = a + b;
    if (m_pQuestion) m_pQuestion->setString(std::to_string(a) + " + " + std::to_string(b) + " = ?");
    m_typed.clear();
    showTyped();
    setVisible(true);
    // A bounce left from an earlier opening would set the scale against the new one. Both legs are
    // absolute, so the gate ends at scale 1 wherever the old bounce stopped.
    stopActionByTag(kBounceTag);
    Action* bounce = Sequence::create(ScaleTo::create(0.15f, 1.05f), ScaleTo::create(0.15f, 1.f));
    bounce->setTag(kBounceTag);
    runAction(bounce);
    m_pGame->audio().playEffect(kOpenSound);
}

void GrownUpGate::close() {
    setVisible(false);
    m_typed.clear();
    m_onPassed = nullptr;
}

// Checks the answer digit by digit as a prefix. For 53, a 5 matches and waits for more, then a 3
// completes it; a 3 pressed first closes the gate at once. The typed text never outgrows the
// answer, because a full match closes the gate too.
void GrownUpGate::pressDigit(int digit) {
    if (!isOpen() || digit < 0 || digit > 9) return;
    m_typed += char('0' + digit);
    const std::string answer = std::to_string(m_answer);
    if (answer.compare(0, m_typed.size(), m_typed) != 0) {
        // Wrong: the gate closes; a grown-up opens it again.
        m_pGame->audio().playEffect(kCloseSound);
        close();
        return;
    }
    m_pGame->audio().playEffect(kDigitSound);
    showTyped();
    if (m_typed != answer) return;
    // A copy: the call may leave the scene.
    std::function<void()> passed = m_onPassed;
    // close() empties m_onPassed, so the copy must be taken before it. Closing before the call
    // also means a callback that opens the gate again finds it still open afterwards.
    close();
    if (passed) passed();
}

bool GrownUpGate::onBackKeyDown() {
    // False while hidden leaves the back key to others. Closing this way drops the callback
    // without running it.
    if (!isOpen()) return false;
    close();
    return true;
}

// Shows one place for each digit of the answer, with blanks for those still to come: "_ _" at
// first, "5 _" after a 5.
void GrownUpGate::showTyped() {
    if (!m_pTyped) return;
    std::string shown;
    const size_t digits = std::to_string(m_answer).size();
    for (size_t i = 0; i < digits; ++i) {
        if (i) shown += ' ';
        shown += i < m_typed.size() ? m_typed[i] : '_';
    }
    m_pTyped->setString(shown);
}
