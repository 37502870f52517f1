// Dress: the dress-up scene. The model wearing the finished makeup stands in
// the middle; a list of clothing categories opens a panel with a grid of
// item icons, and tapping an icon puts the item on. The next button swaps
// the dressing controls for the share screen, from which the picture is
// saved to the photo album.
// The categories and their pictures are the dress-up catalogue
// (DressCatalogue.h); drawing and saving the photo is PhotoShare.h.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "BaseGameLayer.h"
#include "PhotoAlbum.h"
#include "engine/core/RefVector.h"
#include "engine/ui/Widget.h"

namespace eng {
class Armature;
class MenuItem;
class ParticleSystem;
class RenderTexture;
class Scene;
class Sprite;
namespace ui {
class Button;
class ListView;
}  // namespace ui
}  // namespace eng
class DressAdapter;
class HangingDress;
class ZKGridView;

class Dress : public BaseGameLayer {
public:
    using IconList = eng::RefVector<eng::Sprite>;

    static Dress* create(Game& game);
    // The scene holding a new dress-up layer, or null.
    static eng::Scene* createScene(Game& game);
    ~Dress() override;
    bool init() override;
    void onEnter() override;

    // --- BaseGameLayer ---
    SceneId sceneId() const override { return SceneId::kDress; }
    void initWidget() override;
    // Starts the same scene again (same model, same makeup) with a fade.
    void reset() override;
    // The share screen in place of the dressing controls; not taken when
    // there is no share screen.
    bool nextStep() override;
    // On the share screen the back key is the share screen's back arrow;
    // while dressing, the back dialog as in every play scene.
    bool onBackKeyDown() override;
    bool isSharing() const;
    // The idle hint: the next category while dressing, the camera on the
    // share screen until a photo is taken.
    eng::Node* hintTarget() override;
    // The share screen's back arrow: the dressing controls again.
    void backToDressing();
    // The rail's dresses hang across the new visible width.
    void onScreenChanged() override;

    // Touch handlers of UI buttons; each acts when the touch ends on the button.
    virtual void shareCallback(eng::Ref* sender, eng::ui::TouchEventType type);
    virtual void dressCallback(eng::Ref* sender, eng::ui::TouchEventType type);
    virtual void scrollCallback(eng::Ref* sender, eng::ui::TouchEventType type);
    virtual void closeCallback(eng::Ref* sender, eng::ui::TouchEventType type);

    // --- building ---
    void initModel(int modelId);
    // Top and bottom shown (display 0) or hidden (the empty display 1).
    void setClothesShow(bool show);
    // The two halves of the dress, likewise.
    void setDressShow(bool show);
    void initChoose();
    void initSounds();
    void initShare();
    // Little dresses on the clothes rail of the background, from one edge of
    // the screen to the other; each swings when tapped.
    void hangRailDresses();
    // The share screen shows the girl larger, her face well in view (and so
    // in the photo); back to dressing she stands as before.
    void frameForShare(bool sharing);
    // The share screen's scale and place of the girl (in her parent's space)
    // for the screen's shape: as large as planned where the whole of her fits.
    void shareFraming(float& scale, eng::Vec2& place) const;

    // --- putting items on ---
    // The item grid's click callback; index is the position in the grid.
    void itemClick(int tag, eng::MenuItem* item, int index);
    void playModelSound(float dt);
    IconList getIconData(const std::string& category);
    bool isIconLoaded(const std::string& category) const;
    IconList getIconDataInMap(const std::string& category) const;
    IconList loadIconData(const std::string& category);

    // --- the photo ---
    // Draws the background and content layers into the capture canvas and
    // hands the picture to the photo album.
    void takePhoto();
    void onPhotoSaved(bool ok);

    // --- state, for the scene's owner and tests ---
    eng::Armature* getDressModel() const;
    eng::ui::Widget* getItemPanel() const { return m_pItemPanel; }
    eng::ui::Widget* getShareLayout() const { return m_pShareLayout; }
    eng::ui::ListView* getCategoryList() const { return m_pCategoryList; }
    const std::vector<HangingDress*>& getRailDresses() const { return m_railDresses; }
    eng::ui::Button* getCloseButton() const { return m_pCloseButton; }
    ZKGridView* getItemGrid() const { return m_pItemGrid; }
    DressAdapter* getItemAdapter() const { return m_pItemAdapter; }
    eng::RenderTexture* getCaptureCanvas() const { return m_pCaptureCanvas; }
    const std::string& getCurrentCategory() const { return m_curCategory; }
    const std::vector<std::string>& getSelectSounds() const { return m_selectSounds; }
    const std::vector<std::string>& getVoiceLines() const { return m_voiceLines; }
    bool isPhotoSaving() const { return m_bPhotoSaving; }
    // Where the photos go; its writer's clock names them.
    PhotoAlbum& getPhotoAlbum() { return m_photoAlbum; }

    // Armature export of the dressed model.
    static const char* const kModelExport;
    static const char* const kModelArmature;

protected:
    Dress() = default;
    // Gives the picture of a file to the node that a bone shows now; false
    // (the bone unchanged) when the bone, its node or the picture is missing.
    bool setBonePicture(const std::string& bone, const std::string& path);
    // The canvas's picture becomes display 0 of the bone, in the exported
    // picture's place; nothing without the bone or the canvas.
    void showCanvasOnBone(const std::string& bone, eng::RenderTexture* canvas);
    // Shows display 0 or the empty display 1 of a bone that exists.
    void showBoneDisplay(const std::string& bone, bool show);
    // A self-removing particle effect placed in the design box on the
    // content layer; null when the file cannot be read.
    eng::ParticleSystem* addEffect(const std::string& file, float x, float y, int z);

    eng::ui::Button* m_pCloseButton = nullptr;
    eng::ui::Widget* m_pShareLayout = nullptr;
    eng::ui::Widget* m_pItemPanel = nullptr;
    eng::ui::ListView* m_pCategoryList = nullptr;
    std::string m_curCategory;
    eng::RenderTexture* m_pCaptureCanvas = nullptr;  // retained
    std::vector<std::string> m_selectSounds;
    std::vector<std::string> m_voiceLines;
    PhotoAlbum m_photoAlbum;
    bool m_bPhotoSaving = false;
    // Set by a photo until a short while after it was saved: the second tap
    // of a double tap takes no second photo, however fast the save was.
    bool m_bPhotoGuard = false;
    // A photo was taken in this visit: the hint no longer points at the camera.
    bool m_bPhotoTaken = false;
    std::map<std::string, IconList> m_iconCache;
    ZKGridView* m_pItemGrid = nullptr;
    DressAdapter* m_pItemAdapter = nullptr;  // held by the grid
    bool m_bArmatureRegistered = false;
    std::vector<HangingDress*> m_railDresses;  // owned by the background layer
    eng::Vec2 m_dressingPlace;                 // the girl's place while dressing
};
