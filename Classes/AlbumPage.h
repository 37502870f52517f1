// AlbumPage: the photos this game has saved, newest first, read back from
// the host's album (PhotoLibrary) and shown three by three on pages of a
// card, each in a snapshot frame. A tap opens a photo large; deleting it,
// or every photo, asks a yes/no question and then the grown-up gate. The
// pictures are made off the frame thread (PhotoThumbnails) and shown as
// they arrive; a photo that cannot be read keeps an empty frame.
//
// The page lies over the screen that opened it (home, the share screen), on
// that screen's interface sub-layer; its back button and the back key both
// close the large photo first, then the page.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "AlbumPhotos.h"
#include "PhotoLibrary.h"
#include "PhotoThumbnails.h"
#include "ui/QZLayer.h"
#include "engine/ui/Widget.h"

namespace eng {
class Sprite;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace eng
class Game;
class PopUpLayer;

class AlbumPage : public QZLayer {
public:
    static constexpr const char* kLayout = "studio/ui/album.json";
    static constexpr const char* kName = "AlbumPage";
    static constexpr const char* kFrame = "content/ui/album/frame.png";
    static constexpr int kColumns = 3;
    static constexpr int kRows = 3;
    static constexpr int kPerPage = kColumns * kRows;

    // Null (logged) when the layout cannot be loaded. Without a library the
    // album is empty.
    // Shown in the Game's language, its sounds through the Game's audio.
    static AlbumPage* create(Game& game, std::shared_ptr<PhotoLibrary> library);
    // A new page over the host's interface, on the album the host's
    // platform services name; null when it cannot be made.
    static AlbumPage* open(Game& game, QZLayer* host);
    // The album page open over the host, or null.
    static AlbumPage* openOn(const QZLayer* host);

    using QZLayer::init;
    bool init(std::shared_ptr<PhotoLibrary> library);
    void onEnter() override;
    void onExit() override;
    // Puts the pictures that arrived into their frames.
    void update(float dt) override;
    bool onBackKeyDown() override;

    // The album read again (after a deletion), showing the page that now
    // holds the same place.
    void reload();
    void showPage(int page);
    // A photo of the album (an index into getPhotos()) shown large.
    void openPhoto(int index);
    void closePhoto();
    // Closes the page (it leaves its parent on the next frame).
    void close();

    // The questions before deleting: a yes/no dialog, then the gate.
    void askDeletePhoto();
    void askDeleteAll();
    // What the questions lead to.
    void deleteOpenPhoto();
    void deleteAll();

    const std::vector<AlbumPhoto>& getPhotos() const { return m_photos; }
    int getPage() const { return m_page; }
    int getPageCount() const;
    bool isClosed() const { return m_bClosed; }
    bool isPhotoOpen() const { return m_openPhoto >= 0; }
    int getOpenPhoto() const { return m_openPhoto; }
    // The frames of the page shown, in reading order; each frame's photo is
    // its child named kPictureName once it has arrived (none: blank).
    const std::vector<eng::ui::Button*>& getFrames() const { return m_frames; }
    static constexpr const char* kPictureName = "album_picture";
    // The large photo, once it has arrived (null: blank or still coming).
    eng::Sprite* getLargePicture() const { return m_pLarge; }
    // Pictures asked for and not put in place yet.
    int getPending() const { return m_pThumbnails ? m_pThumbnails->pending() : 0; }
    PhotoThumbnails* getThumbnails() const { return m_pThumbnails.get(); }
    PopUpLayer* getQuestion() const { return m_pQuestion; }

protected:
    AlbumPage() = default;
    void clickCallback(eng::Ref* sender, eng::ui::TouchEventType type);
    // A yes/no question (its text by key) before onSure.
    void ask(const char* textKey, const std::function<void()>& onSure);
    void place(int ticket, eng::Image* image);
    // Pixels per design unit of the view: the pictures are made at the
    // screen's resolution.
    static float pixelsPerUnit();

    Game* m_pGame = nullptr;  // weak: the app's Game outlives its scenes
    std::shared_ptr<PhotoLibrary> m_library;
    std::unique_ptr<PhotoThumbnails> m_pThumbnails;
    std::vector<AlbumPhoto> m_photos;
    int m_page = 0;
    int m_openPhoto = -1;
    bool m_bClosed = false;
    // A ticket per request: frames of the page are 0..kPerPage-1, the
    // large photo kLargeTicket.
    static constexpr int kLargeTicket = -1;

    eng::ui::Widget* m_pRoot = nullptr;       // children of this layer: weak
    eng::ui::Widget* m_pGrid = nullptr;
    eng::ui::Widget* m_pView = nullptr;
    eng::ui::Text* m_pEmpty = nullptr;
    eng::ui::Text* m_pPageText = nullptr;
    eng::ui::Widget* m_pPrev = nullptr;
    eng::ui::Widget* m_pNext = nullptr;
    eng::ui::Widget* m_pDeleteAll = nullptr;
    std::vector<eng::ui::Button*> m_frames;   // children of the grid
    eng::Sprite* m_pLarge = nullptr;          // a child of the view
    PopUpLayer* m_pQuestion = nullptr;        // a child of the interface sub-layer
};
