// UnsavedCanvases: one engine context's list of canvases whose copy lacks a change.
#include "engine/canvas/UnsavedCanvases.h"

#include <algorithm>

#include "engine/canvas/RenderTexture.h"
#include "engine/core/CurrentInstance.h"

namespace eng {

// Keeps each canvas's m_pUnsavedList in step with the list that holds it, so that a list which
// ends leaves no pointer for markSaved() or ~RenderTexture() to call remove() through.
UnsavedCanvases::~UnsavedCanvases() {
    for (RenderTexture* canvas : m_canvases) canvas->m_pUnsavedList = nullptr;
}

UnsavedCanvases* UnsavedCanvases::current() { return CurrentInstance<UnsavedCanvases>::peek(); }

void UnsavedCanvases::add(RenderTexture* canvas) {
    if (canvas->m_pUnsavedList == this) return;
    // The one back pointer can undo only one entry: an entry left on the other list would dangle
    // once the canvas is destroyed.
    if (canvas->m_pUnsavedList) canvas->m_pUnsavedList->remove(canvas);
    m_canvases.push_back(canvas);
    canvas->m_pUnsavedList = this;
}

void UnsavedCanvases::remove(RenderTexture* canvas) {
    auto it = std::find(m_canvases.begin(), m_canvases.end(), canvas);
    // Order is kept and the next canvas slides into the freed index, as keepCopiesCurrent()
    // expects: with A, B, C and i = 0, saving A puts B at 0, so i stays.
    if (it != m_canvases.end()) m_canvases.erase(it);
    if (canvas->m_pUnsavedList == this) canvas->m_pUnsavedList = nullptr;
}

}  // namespace eng
