// PopUpLayer: the yes/no dialog built from a layout file, with its pop-up bounce.
#include "PopUpLayer.h"

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

using namespace eng;
using eng::ui::TouchEventType;

namespace {
const int kBounceTag = 0x505550;
}

PopUpLayer* PopUpLayer::create(const std::string& layoutPath) {
    return createAutoreleased<PopUpLayer>(layoutPath);
}

bool PopUpLayer::init(const std::string& layoutPath) {
    if (!QZLayer::init()) return false;
    setName("PopUpLayer");
    m_yesCallback = nullptr;
    m_noCallback = nullptr;
    ui::Widget* root = ui::LayoutReader::getInstance()->createWidgetFromJsonFile(layoutPath);
    if (!root) {
        log("PopUpLayer: no dialog without its layout %s", layoutPath.c_str());
        return false;
    }
    addChild(root);
    if (auto* yes = dynamic_cast<ui::Button*>(ui::Helper::seekWidgetByName(root, "popup_btn_yes"))) {
        yes->addTouchEventListener([this](Ref* s, TouchEventType t) { dialogYesClick(s, t); });
    }
    if (auto* no = dynamic_cast<ui::Button*>(ui::Helper::seekWidgetByName(root, "popup_btn_no"))) {
        no->addTouchEventListener([this](Ref* s, TouchEventType t) { dialogNoClick(s, t); });
    }
    m_pText1 = dynamic_cast<ui::Text*>(ui::Helper::seekWidgetByName(root, "text1"));
    m_pText2 = dynamic_cast<ui::Text*>(ui::Helper::seekWidgetByName(root, "text2"));
    setVisible(false);
    return true;
}

void PopUpLayer::setClickCall(const std::function<void()>& yes, const std::function<void()>& no) {
    m_yesCallback = yes;
    m_noCallback = no;
}

void PopUpLayer::setText(const std::string& text) {
    if (!m_pText1 || !m_pText2) return;
    m_pText1->setString(text);
    m_pText2->setString(text);
}

void PopUpLayer::pop() {
    // A modal question: whatever a finger was doing underneath (a tool held
    // on the face, a swipe of the shelf) is cancelled, so nothing paints or
    // clicks behind the dialog and held tools go home.
    Director::getInstance()->getEventDispatcher()->cancelClaimedTouches();
    setVisible(true);
    stopActionByTag(kBounceTag);
    Action* bounce = Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f));
    bounce->setTag(kBounceTag);
    runAction(bounce);
}

void PopUpLayer::dialogYesClick(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    setVisible(false);
    // A copy: the callback may replace it or discard the dialog.
    std::function<void()> callback = m_yesCallback;
    if (callback) callback();
}

void PopUpLayer::dialogNoClick(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    setVisible(false);
    std::function<void()> callback = m_noCallback;
    if (callback) callback();
}
