// GameController: the game state that outlives the scenes — the chosen
// model, the chosen eye colour and the canvases that carry the finished
// makeup and the jewellery worn with it from the makeup scene into the
// dress-up scene. Memory only.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "shell/SingleTon.h"

namespace eng {
class RenderTexture;
}

class GameController : public SingleTon<GameController> {
public:
    // Created by the makeup scene's save step and kept for the rest of the
    // Game; the dress-up scene reads it directly.
    eng::RefOwner<eng::RenderTexture> makeUpCanvas;
    // The earrings and the necklace, composed like the makeup and at its
    // scale, on a picture centred on the face that reaches the pendant.
    // Made and kept the same way.
    eng::RefOwner<eng::RenderTexture> jewelleryCanvas;

    ~GameController();

    void setModelID(int id) { m_modelID = id; }
    int getModelID() const { return m_modelID; }
    void setEyeID(int id) { m_eyeID = id; }
    int getEyeID() const { return m_eyeID; }
    // The writable directory as the engine reports it, plus the file name.
    std::string getMakeUpImgPath() const;
    std::string getSpaImgPath() const;
    // No model chosen.
    void clear() { m_modelID = -1; }

private:
    friend class Game;
    GameController() = default;

    int m_modelID = 1;
    int m_eyeID = 0;
};
