// The album page: the saved photos in frames, three by three, one of them
// large, and deleting them behind a question and the grown-up gate.
#include "AlbumPage.h"

#include <algorithm>

#include "AlbumTexts.h"
#include "GrownUpGate.h"
#include "PhotoShare.h"
#include "PopUpLayer.h"
#include "QZSystemFunction.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "shell/AudioUtil.h"
#include "shell/Game.h"
#include "shell/TextTable.h"

using namespace eng;
using eng::ui::TouchEventType;

namespace {
const char* const kOpenSound = "Sound/UI/button_setting_in.mp3";
const char* const kTapSound = "Sound/UI/button_common1.mp3";
const char* const kCloseSound = "Sound/UI/button_close.mp3";
// The same layout that BaseGameLayer uses for its confirmation dialogs, so a change to it shows in
// both places.
const char* const kDialogLayout = "studio/ui/popup.json";
// Over the screen's dialogs (z 200), under the grown-up gate of the screen (z 300).
const int kPageZ = 250;
// Counted within the page's own interface sub-layer, not the host's, so it need not exceed kPageZ.
const int kQuestionZ = 200;
// The snapshot border around a frame's photo, in design units.
const float kFrameSide = 12.f, kFrameBottom = 14.f;
// Room the large photo leaves for the buttons above it and at the sides.
const float kViewTop = 150.f, kViewSide = 24.f;

// A sprite showing the image, scaled to fit maxSize (design units) and
// centred at `at`; null when no texture can be made of it.
Sprite* pictureSprite(Image* image, const Size& maxSize, const Vec2& at) {
    // A zero width or height would divide by zero in the scale below.
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return nullptr;
    Texture2D* texture = new Texture2D();
    Sprite* sprite = texture->initWithImage(image) ? Sprite::createWithTexture(texture) : nullptr;
    // Gives up the reference that new returned; a sprite that was made keeps the texture alive,
    // and after a failure the texture goes here.
    texture->release();
    if (!sprite) return nullptr;
    // The smaller ratio keeps the whole image inside maxSize without distorting it: 400 x 300 into
    // 200 x 200 gives min(0.5, 0.67) = 0.5, so 200 x 150. Images smaller than maxSize are scaled
    // up.
    const float scale = std::min(maxSize.width / float(image->getWidth()), maxSize.height / float(image->getHeight()));
    sprite->setScale(scale);
    sprite->setPosition(at);
    return sprite;
}

}  // namespace

// The game is set before init() runs because init() already needs its text table. A false from
// init() means no page.
AlbumPage* AlbumPage::create(Game& game, std::shared_ptr<PhotoLibrary> library) {
    return createAutoreleasedWith<AlbumPage>([&game, &library](AlbumPage& page) {
        page.m_pGame = &game;
        return page.init(std::move(library));
    });
}

// Asking twice does not stack pages: a page already open over the host is returned as it is,
// without the opening sound. A page that is closing does not count, so a new one can be made while
// the old one still waits to leave.
AlbumPage* AlbumPage::open(Game& game, QZLayer* host) {
    if (!host) return nullptr;
    if (AlbumPage* open = openOn(host)) return open;
    std::shared_ptr<PhotoLibrary> library = QZSystemFunction().openAlbum(dress::kAlbumFolder);
    AlbumPage* page = create(game, std::move(library));
    if (!page) return nullptr;
    host->addToUILayer(page, kPageZ, 0);
    game.audio().playEffect(kOpenSound);
    return page;
}

AlbumPage* AlbumPage::openOn(const QZLayer* host) {
    if (!host || !host->getUILayer()) return nullptr;
    // A closed page stays among the children until its RemoveSelf action runs, hence the
    // isClosed() test as well as the type.
    for (Node* child : host->getUILayer()->getChildren()) {
        auto* page = dynamic_cast<AlbumPage*>(child);
        if (page && !page->isClosed()) return page;
    }
    return nullptr;
}

// Fails only when the base layer or the layout does. Widgets missing from the layout stay null and
// are tested wherever they are used, and without a library the list of photos is empty and
// m_pThumbnails stays null.
bool AlbumPage::init(std::shared_ptr<PhotoLibrary> library) {
    if (!QZLayer::init()) return false;
    setName(kName);
    m_pRoot = ui::LayoutReader::getInstance()->createWidgetFromJsonFile(kLayout);
    if (!m_pRoot) {
        log("AlbumPage: no album without its layout %s", kLayout);
        return false;
    }
    addChild(m_pRoot);
    m_library = std::move(library);
    if (m_library) m_pThumbnails = std::make_unique<PhotoThumbnails>(m_library);

    for (const char* name : {"album_btn_back", "album_btn_delete_all", "album_btn_prev", "album_btn_next",
                             "album_view_btn_back", "album_view_btn_delete"}) {
        if (auto* button = dynamic_cast<ui::Button*>(ui::Helper::seekWidgetByName(m_pRoot, name)))
            button->addTouchEventListener([this](Ref* sender, TouchEventType t) { clickCallback(sender, t); });
    }
    m_pGrid = ui::Helper::seekWidgetByName(m_pRoot, "album_grid");
    m_pView = ui::Helper::seekWidgetByName(m_pRoot, "album_view");
    m_pEmpty = dynamic_cast<ui::Text*>(ui::Helper::seekWidgetByName(m_pRoot, "album_empty"));
    m_pPageText = dynamic_cast<ui::Text*>(ui::Helper::seekWidgetByName(m_pRoot, "album_page"));
    m_pPrev = ui::Helper::seekWidgetByName(m_pRoot, "album_btn_prev");
    m_pNext = ui::Helper::seekWidgetByName(m_pRoot, "album_btn_next");
    m_pDeleteAll = ui::Helper::seekWidgetByName(m_pRoot, "album_btn_delete_all");
    m_pGame->texts().translate(m_pRoot);
    // showPage() hides the view only when m_openPhoto is set, which it is not yet, so the view is
    // hidden here.
    if (m_pView) m_pView->setVisible(false);
    reload();
    return true;
}

// update() collects the finished pictures, so they reach their frames only while the page is on a
// running scene; the requests init() made wait until then.
void AlbumPage::onEnter() {
    QZLayer::onEnter();
    scheduleUpdate();
}

void AlbumPage::onExit() {
    unscheduleUpdate();
    QZLayer::onExit();
}

// Rounds up, with at least one page even for an empty album: 0 photos give max(1, 8 / 9) = 1, 9
// give 17 / 9 = 1, 10 give 18 / 9 = 2.
int AlbumPage::getPageCount() const { return std::max(1, (int(m_photos.size()) + kPerPage - 1) / kPerPage); }

float AlbumPage::pixelsPerUnit() {
    GLView* view = Director::getInstance()->getOpenGLView();
    return view && view->getScaleX() > 0.f ? view->getScaleX() : 1.f;
}

// m_page is kept and showPage() clamps it: with 10 photos on page index 1, deleting one leaves a
// single page and index 0 is shown. Open photo and frames refer to the old list by index, so
// showPage() must follow each change of m_photos.
void AlbumPage::reload() {
    m_photos = m_library ? newestAlbumPhotosFirst(m_library->names()) : std::vector<AlbumPhoto>();
    showPage(m_page);
}

void AlbumPage::showPage(int page) {
    m_page = std::clamp(page, 0, getPageCount() - 1);
    // Frame tickets start again from 0 on every page, so the old page's requests are dropped
    // before the new frames take over their numbers.
    if (m_pThumbnails) m_pThumbnails->cancelAll();
    // The large photo's request went with the others.
    if (isPhotoOpen()) closePhoto();
    for (ui::Button* frame : m_frames) frame->removeFromParent();
    m_frames.clear();

    const int first = m_page * kPerPage;
    // The last page may be partly filled: with 20 photos, page index 2 starts at 18 and gets 2
    // frames.
    const int count = std::clamp(int(m_photos.size()) - first, 0, kPerPage);
    const float ppu = pixelsPerUnit();
    for (int i = 0; i < count && m_pGrid; ++i) {
        ui::Button* frame = ui::Button::create(kFrame);
        // Stopping, rather than skipping one, keeps each frame's place in m_frames equal to its
        // ticket i, which place() relies on.
        if (!frame) break;
        const Size fs = frame->getContentSize();
        const Size grid = m_pGrid->getContentSize();
        // The width left over is shared between the columns: a grid 620 wide with frames of 200
        // has gaps of (620 - 600) / 2 = 10 and centres at 100, 310 and 520.
        const float gapX = kColumns > 1 ? (grid.width - kColumns * fs.width) / (kColumns - 1) : 0.f;
        const float gapY = kRows > 1 ? (grid.height - kRows * fs.height) / (kRows - 1) : 0.f;
        const int col = i % kColumns, row = i / kColumns;
        // The y axis points up, so rows are counted down from the grid's top edge.
        frame->setPosition(Vec2(col * (fs.width + gapX) + fs.width / 2,
                                grid.height - row * (fs.height + gapY) - fs.height / 2));
        // An index into all of m_photos, not into the page; it stays valid because the frames are
        // rebuilt whenever the list is read again.
        const int index = first + i;
        frame->addTouchEventListener([this, index](Ref*, TouchEventType t) {
            if (t != TouchEventType::ENDED || isPhotoOpen() || m_bClosed) return;
            m_pGame->audio().playEffect(kTapSound);
            openPhoto(index);
        });
        m_pGrid->addChild(frame);
        m_frames.push_back(frame);
        if (m_pThumbnails) {
            // The opening inside the border, turned into pixels for the request: a 200 x 220 frame
            // leaves 176 x 194, asked for as 352 x 388 at 2 pixels per unit.
            const float w = fs.width - 2 * kFrameSide, h = fs.height - kFrameSide - kFrameBottom;
            m_pThumbnails->request(i, m_photos[size_t(index)].name, int(w * ppu), int(h * ppu));
        }
    }
    if (m_pEmpty) m_pEmpty->setVisible(m_photos.empty());
    if (m_pDeleteAll) m_pDeleteAll->setVisible(!m_photos.empty());
    if (m_pPrev) m_pPrev->setVisible(m_page > 0);
    if (m_pNext) m_pNext->setVisible(m_page + 1 < getPageCount());
    if (m_pPageText) {
        m_pPageText->setVisible(getPageCount() > 1);
        m_pPageText->setString(std::to_string(m_page + 1) + " / " + std::to_string(getPageCount()));
    }
}

// The empty view appears at once and the picture follows through update() and place(). A bad index
// or a layout without the view opens nothing.
void AlbumPage::openPhoto(int index) {
    if (index < 0 || index >= int(m_photos.size()) || !m_pView) return;
    if (isPhotoOpen()) closePhoto();
    m_openPhoto = index;
    m_pView->setVisible(true);
    if (!m_pThumbnails) return;
    const Size room = m_pView->getContentSize();
    const float ppu = pixelsPerUnit();
    // Each photo gets its own negative ticket, apart from the frames' 0 and up: index 0 asks with
    // -1, index 5 with -6. That lets place() tell a late picture from the one wanted now.
    m_pThumbnails->request(kLargeTicket - index, m_photos[size_t(index)].name,
                           int((room.width - 2 * kViewSide) * ppu), int((room.height - 2 * kViewTop) * ppu));
}

// A request still running is not cancelled. With m_openPhoto at -1 the expected ticket becomes -1
// - (-1) = 0, which no large ticket equals, so place() drops the picture when it arrives.
void AlbumPage::closePhoto() {
    m_openPhoto = -1;
    if (m_pLarge) m_pLarge->removeFromParent();
    m_pLarge = nullptr;
    if (m_pView) m_pView->setVisible(false);
}

void AlbumPage::update(float) {
    if (!m_pThumbnails) return;
    for (PhotoThumbnails::Picture& picture : m_pThumbnails->collect()) {
        place(picture.ticket, picture.image);
        // The collected image is this method's to release, whether or not place() could use it.
        if (picture.image) picture.image->release();
    }
}

void AlbumPage::place(int ticket, Image* image) {
    if (ticket <= kLargeTicket) {
        // Only the photo still open: an earlier one arriving late is dropped.
        if (!m_pView || ticket != kLargeTicket - m_openPhoto) return;
        const Size room = m_pView->getContentSize();
        Sprite* large = pictureSprite(image, Size(room.width - 2 * kViewSide, room.height - 2 * kViewTop),
                                      Vec2(room.width / 2, room.height / 2));
        if (!large) return;  // unreadable: the dark view stays empty
        // Opening the same photo again before its first picture came gives two results with one
        // ticket; the later replaces the earlier.
        if (m_pLarge) m_pLarge->removeFromParent();
        m_pLarge = large;
        m_pLarge->setName(kPictureName);
        m_pView->addChild(m_pLarge);
        return;
    }
    if (ticket < 0 || ticket >= int(m_frames.size())) return;
    ui::Button* frame = m_frames[size_t(ticket)];
    const Size fs = frame->getContentSize();
    const Size inner(fs.width - 2 * kFrameSide, fs.height - kFrameSide - kFrameBottom);
    // Centred on the frame's opening, which sits a little above its middle.
    Sprite* picture = pictureSprite(image, inner, Vec2(fs.width / 2, kFrameBottom + inner.height / 2));
    if (!picture) return;  // unreadable: the frame stays blank
    picture->setName(kPictureName);
    frame->addChild(picture);
}

// The order of the branches matters: the large view's two buttons are handled first, then an open
// photo blocks all the others.
void AlbumPage::clickCallback(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED || m_bClosed) return;
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) return;
    const std::string& name = button->getName();
    AudioUtil* audio = &m_pGame->audio();
    if (name == "album_view_btn_back") {
        closePhoto();
        audio->playEffect(kCloseSound);
    } else if (name == "album_view_btn_delete") {
        askDeletePhoto();
        audio->playEffect(kTapSound);
    } else if (isPhotoOpen()) {
        // The buttons of the card lie under the large photo.
        return;
    } else if (name == "album_btn_back") {
        close();
        audio->playEffect(kCloseSound);
    } else if (name == "album_btn_delete_all") {
        askDeleteAll();
        audio->playEffect(kTapSound);
    } else if (name == "album_btn_prev" || name == "album_btn_next") {
        showPage(m_page + (name == "album_btn_next" ? 1 : -1));
        audio->playEffect(kTapSound);
    }
}

// One question at a time; while m_pQuestion is set, further calls do nothing. If the dialog cannot
// be made, onSure is never called.
void AlbumPage::ask(const char* textKey, const std::function<void()>& onSure) {
    if (m_pQuestion) return;
    PopUpLayer* dialog = PopUpLayer::create(kDialogLayout);
    if (!dialog) return;
    m_pQuestion = dialog;
    addToUILayer(dialog, kQuestionZ, 0);
    // Shared by yes and no. Clearing m_pQuestion at once allows a new question and makes a second
    // call harmless.
    auto discard = [this]() {
        if (!m_pQuestion) return;
        // From inside the dialog's own handler: it leaves on the next frame.
        m_pQuestion->setVisible(false);
        m_pQuestion->runAction(RemoveSelf::create(true));
        m_pQuestion = nullptr;
    };
    // The handlers hold copies of discard and onSure, since ask() has long returned when a button
    // is tapped.
    dialog->setClickCall(
        [this, discard, onSure]() {
            discard();
            // Deleting is a grown-up's decision.
            GrownUpGate::ask(*m_pGame, this, onSure);
        },
        discard);
    dialog->setText(m_pGame->texts().text(textKey));
    dialog->pop();
}

void AlbumPage::askDeletePhoto() {
    if (!isPhotoOpen()) return;
    // Which photo goes is read from m_openPhoto when onSure runs, not when the question is put.
    ask(album::kDeleteOne, [this]() { deleteOpenPhoto(); });
}

void AlbumPage::askDeleteAll() {
    if (m_photos.empty()) return;
    ask(album::kDeleteAll, [this]() { deleteAll(); });
}

void AlbumPage::deleteOpenPhoto() {
    if (!isPhotoOpen() || !m_library) return;
    const std::string name = m_photos[size_t(m_openPhoto)].name;
    if (!m_library->remove(name)) log("AlbumPage: could not delete %s", name.c_str());
    // Done after a failed removal too: the album is read again, so the page shows what is really
    // there.
    closePhoto();
    reload();
}

void AlbumPage::deleteAll() {
    if (!m_library) return;
    int failed = 0;
    // Covers the photos of every page, but just the names newestAlbumPhotosFirst() accepted; other
    // files in the folder stay. One failure does not stop the rest.
    for (const AlbumPhoto& photo : m_photos)
        if (!m_library->remove(photo.name)) ++failed;
    if (failed) log("AlbumPage: %d photo(s) could not be deleted", failed);
    closePhoto();
    m_page = 0;
    reload();
}

void AlbumPage::close() {
    if (m_bClosed) return;
    // Set first, as the page lives on until the next frame: taps, the back key and openOn() all
    // ignore it from here.
    m_bClosed = true;
    if (m_pThumbnails) m_pThumbnails->cancelAll();
    setVisible(false);
    // Called from a button handler of the page: it leaves on the next frame.
    runAction(RemoveSelf::create(true));
}

// Each press undoes one layer: the question, then the large photo, then the page. False tells the
// caller that the key was not used.
bool AlbumPage::onBackKeyDown() {
    if (m_bClosed || !isVisible()) return false;
    if (m_pQuestion) {
        // As its no button does.
        m_pQuestion->setVisible(false);
        m_pQuestion->runAction(RemoveSelf::create(true));
        m_pQuestion = nullptr;
    } else if (isPhotoOpen()) {
        closePhoto();
    } else {
        close();
    }
    m_pGame->audio().playEffect(kCloseSound);
    return true;
}
