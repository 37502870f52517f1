// PopUpLayer: the game's yes/no dialog, built from a layout file, hidden
// until needed, popped up with a short scale bounce and hidden again by
// either button before the chosen action runs.
#pragma once
#include <functional>
#include <string>

#include "ui/QZLayer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {
class Text;
}

class PopUpLayer : public QZLayer {
public:
    // Null (logged) when the layout cannot be loaded.
    static PopUpLayer* create(const std::string& layoutPath);

    using QZLayer::init;
    virtual bool init(const std::string& layoutPath);
    virtual void dialogYesClick(eng::Ref* sender, eng::ui::TouchEventType type);
    virtual void dialogNoClick(eng::Ref* sender, eng::ui::TouchEventType type);

    void setClickCall(const std::function<void()>& yes, const std::function<void()>& no);
    // Writes the text into both text widgets; does nothing unless both exist.
    void setText(const std::string& text);
    // Shows the dialog with its bounce (replayed when already visible).
    void pop();

protected:
    PopUpLayer() = default;

    std::function<void()> m_yesCallback;
    std::function<void()> m_noCallback;
    eng::ui::Text* m_pText1 = nullptr;
    eng::ui::Text* m_pText2 = nullptr;
};
