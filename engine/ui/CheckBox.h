// eng::ui::CheckBox: a touchable widget with a background picture (and an
// optional one for the selected state) and a cross picture drawn over it
// while selected. A tap (touch released over the box) toggles the state and
// reports SELECTED or UNSELECTED to the selection callback; setSelected from
// code changes the state silently.
#pragma once
#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class Sprite;
}

namespace eng::ui {

enum class CheckBoxEventType { SELECTED = 0, UNSELECTED = 1 };

class CheckBox : public Widget {
public:
    using EventType = CheckBoxEventType;
    using SelectCallback = std::function<void(Ref* sender, CheckBoxEventType type)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& background, const std::string& cross,
                            const std::string& backgroundSelected = "");
    bool init() override;
    bool init(const std::string& background, const std::string& cross, const std::string& backgroundSelected);

    bool loadTextureBackground(const std::string& path);
    bool loadTextureBackgroundSelected(const std::string& path);
    bool loadTextureCross(const std::string& path);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void addEventListener(const SelectCallback& callback) { m_selectCallback = callback; }

    void setContentSize(const Size& size) override;
    Sprite* getBackgroundPicture() const { return m_pBackground; }
    Sprite* getCrossPicture() const { return m_pCross; }
    const char* getTypeName() const override { return "CheckBox"; }

protected:
    bool isControl() const override { return true; }
    CheckBox() = default;
    void onReleasedInside() override;
    void onSizeChanged() override;
    bool loadInto(Sprite*& slot, const std::string& path, int z);
    void layoutPictures();
    void updateLook();

    Sprite* m_pBackground = nullptr;
    Sprite* m_pBackgroundSelected = nullptr;
    Sprite* m_pCross = nullptr;
    bool m_selected = false;
    bool m_customSize = false;
    SelectCallback m_selectCallback;
};

}  // namespace eng::ui
