// MakeUp: the makeup scene. The chosen model's face as an armature, a paged
// shelf of eight check boxes (five painted categories, eye colour, earrings,
// necklace), a side box with a vertical grid of colour or item icons, and
// the painting tool of the selected category, whose tip reveals the chosen
// colour on that category's canvas. The categories' colours, sounds and
// pictures are the makeup palette (MakeUpPalette.h).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "BaseGameLayer.h"
#include "engine/core/RefMap.h"
#include "engine/math/Vec2.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/PageView.h"

namespace eng {
class MenuItem;
class Renderer;
class Scene;
class Sprite;
}  // namespace eng
class ChoiceAdapter;
class MakeUpTool;
class ScribbleArmatureNode;
class ZKGridView;

class MakeUp : public BaseGameLayer {
public:
    static MakeUp* create(Game& game);
    // The scene holding a new makeup layer, or null.
    static eng::Scene* createScene(Game& game);
    ~MakeUp() override;

    bool init() override;
    void onEnter() override;

    // --- building ---
    SceneId sceneId() const override { return SceneId::kMakeUp; }
    void initWidget() override;
    void initScribbles();
    void initModel(int modelId);
    void initMakeUpBox();
    void initToolPage();
    void initDots(int pageCount);
    // Where the row of page dots is centred, in this layer's coordinates.
    eng::Vec2 dotsAnchor() const;
    void onScreenChanged() override;
    void showSelectDot(int index);
    void pageViewScroll(eng::Ref* sender, eng::ui::TouchEventType type);
    void pageViewTurn(eng::Ref* sender, eng::ui::PageViewEventType type);
    void initSounds();

    // --- selection and painting ---
    void toolClick(eng::Ref* sender, eng::ui::CheckBoxEventType type);
    void itemClick(int tag, eng::MenuItem* item, int index);
    void makeUpToolDown(MakeUpTool* tool, const eng::Vec2& point);
    void makeUpToolMove(MakeUpTool* tool, const eng::Vec2& from, const eng::Vec2& to);
    void makeUpToolUp(MakeUpTool* tool, const eng::Vec2& point);
    // The idle hint points at the next category not chosen yet.
    eng::Node* hintTarget() override;
    // The next shelf page; after the last one, on to dress-up.
    bool nextStep() override;
    void reset() override;

    // Every shelf check box but box is unselected (none: all of them).
    void changeCheckBox(eng::ui::CheckBox* box);
    // Shows the tool named name and hides the others ("" hides all).
    void changeMakeUptool(const std::string& name);
    void showMakeupBox(const std::string& category);
    // Freshly made icons of the category's box, the refresh icon first
    // except for the eye colours.
    std::vector<eng::Sprite*> getIconData(const std::string& category);
    std::vector<eng::Sprite*> loadIconData(const std::string& category);
    // The category's canvas, made on first use; null for a category that is
    // not painted.
    ScribbleArmatureNode* findScribbleObj(const std::string& category);
    void clear();
    void clear(ScribbleArmatureNode* canvas);
    // Composes the chosen eyes and the painted canvases into the game
    // state's makeup canvas, and the earrings and necklace worn into its
    // jewellery canvas.
    void saveScribble();
    // The picture of the earring or necklace category worn now (0: none).
    int wornItem(const std::string& category) const;
    // Earrings and necklace off, back to picture 0.
    void takeJewelleryOff();
    // The model's own eye colour in the game state and on the "eye" bone.
    void showOwnEyes();
    void playPickSound(const std::string& category);
    unsigned playUseSound(const std::string& category);

    // --- read by tests ---
    const std::string& getCategory() const { return m_category; }
    ScribbleArmatureNode* getCurScribble() const { return m_pCurScribble; }
    ScribbleArmatureNode* getScribble(const std::string& category) const { return m_scribbles.at(category); }
    MakeUpTool* getTool(const std::string& category) const;
    const std::vector<eng::ui::CheckBox*>& getCheckBoxes() const { return m_checkBoxes; }
    const std::vector<eng::Sprite*>& getDots() const { return m_dots; }
    eng::ui::Widget* getMakeupBox() const { return m_pMakeupBox; }
    eng::ui::PageView* getPageView() const { return m_pPageView; }
    ZKGridView* getGridView() const { return m_pGridView; }
    ChoiceAdapter* getAdapter() const { return m_pAdapter; }
    const eng::Size& getResultSize() const { return m_resultSize; }
    const eng::Size& getJewellerySize() const { return m_jewellerySize; }
    const std::vector<std::string>& getToolNames() const { return m_toolNames; }
    // The model's lines at a pick.
    const std::vector<std::string>& getVoices() const { return m_voices; }

    // Armature export of the made-up face.
    static const char* const kModelExport;
    static const char* const kModelArmature;

protected:
    MakeUp() = default;
    // Draws what the bone shows, scaled like the painted canvases, with the
    // face centre at centre.
    void drawBoneInto(eng::Renderer* renderer, const char* bone, const eng::Vec2& centre);
    // Composes the jewellery worn into the game state's jewellery canvas.
    void saveJewellery(eng::Renderer* renderer);
    // The category's box marks what it shows on the face: the eye colour,
    // the earring or necklace worn (nothing when none is), else the first
    // colour.
    void markChoice(const std::string& category);

    std::vector<eng::ui::CheckBox*> m_checkBoxes;  // owned by the layout
    std::vector<eng::Sprite*> m_dots;              // owned by the interface layer
    eng::Vec2 m_dotsAnchor;                        // the row's centre when last placed
    eng::ui::Widget* m_pMakeupBox = nullptr;
    eng::ui::PageView* m_pPageView = nullptr;
    ZKGridView* m_pGridView = nullptr;
    ChoiceAdapter* m_pAdapter = nullptr;  // retained
    std::string m_category;
    std::vector<std::string> m_toolNames;
    ScribbleArmatureNode* m_pCurScribble = nullptr;
    // Retained here as well as by their bones, so a canvas whose bone is
    // missing still lives as long as the scene.
    eng::RefMap<std::string, ScribbleArmatureNode> m_scribbles;
    std::map<std::string, MakeUpTool*> m_tools;  // owned by the interface layer
    std::map<std::string, eng::Vec2> m_responsePoints;
    eng::Size m_resultSize;
    eng::Size m_jewellerySize;
    // Earring and necklace pictures on the face, by category (absent: none).
    std::map<std::string, int> m_worn;
    std::vector<std::string> m_voices;
    bool m_bArmatureRegistered = false;
};
