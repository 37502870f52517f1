// The canvases of one engine context whose kept copy lacks some change, in
// the order they were first changed. The director's end of frame walks the
// current context's list (RenderTexture::keepCopiesCurrent), so a canvas left
// alone costs nothing there; the walk allocates nothing once the list has
// grown. The engine context owns one and makes it current with its services.
//
// A canvas joins the current context's list when it is first changed after a
// copy and leaves the list it joined when copied or destroyed, whichever
// context is current then. A list that ends before its canvases (a canvas
// kept past its context) lets go of them: they belong to no list any more.
#pragma once
#include <vector>

namespace eng {

class RenderTexture;

class UnsavedCanvases {
public:
    UnsavedCanvases() = default;
    ~UnsavedCanvases();
    UnsavedCanvases(const UnsavedCanvases&) = delete;
    UnsavedCanvases& operator=(const UnsavedCanvases&) = delete;

    // The current context's list; null with no context (no report).
    static UnsavedCanvases* current();

    // Joins the list at its end (a canvas on a list already stays where it is).
    void add(RenderTexture* canvas);
    void remove(RenderTexture* canvas);
    bool empty() const { return m_canvases.empty(); }
    // The list itself, for the walk; a canvas copied on the way leaves it.
    const std::vector<RenderTexture*>& canvases() const { return m_canvases; }

private:
    std::vector<RenderTexture*> m_canvases;
};

}  // namespace eng
