// eng::ui::Button: a touchable widget with normal, pressed and disabled
// pictures and an optional title. While pressed it shows the pressed picture
// (the normal one when it has none) grown by a small zoom factor; a disabled
// button shows its disabled picture and takes no touch. Its content size is
// the normal picture's size unless a size is set (pictures then stretch).
#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Widget.h"

namespace eng {
class Sprite;
}

namespace eng::ui {

class Text;

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);

    // Each returns false (logged) when its picture cannot be loaded.
    bool loadTextureNormal(const std::string& path);
    bool loadTexturePressed(const std::string& path);
    bool loadTextureDisabled(const std::string& path);

    // Fraction by which the button grows while pressed (0.1 by default).
    void setPressZoom(float zoom) { m_pressZoom = zoom; updateLook(); }
    float getPressZoom() const { return m_pressZoom; }
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);
    Text* getTitleRenderer() const { return m_pTitle; }

    void setEnabled(bool enabled) override;
    void setContentSize(const Size& size) override;
    // The sprite that shows now (pressed, disabled or normal), or null.
    Sprite* getShownPicture() const;
    // The scale of the pictures' group: 1, or 1 + press zoom while pressed.
    float getRendererScale() const;
    const char* getTypeName() const override { return "Button"; }

protected:
    bool isControl() const override { return true; }
    Button() = default;
    void onHighlightChanged(bool highlighted) override { updateLook(); }
    void onSizeChanged() override;
    bool loadInto(Sprite*& slot, const std::string& path);
    void layoutPictures();
    void updateLook();
    Text* ensureTitle();

    Node* m_pRenderer = nullptr;  // groups pictures and title; scaled while pressed
    Sprite* m_pNormal = nullptr;
    Sprite* m_pPressed = nullptr;
    Sprite* m_pDisabled = nullptr;
    Text* m_pTitle = nullptr;
    float m_pressZoom = 0.1f;
    bool m_customSize = false;
};

}  // namespace eng::ui
