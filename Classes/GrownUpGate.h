// GrownUpGate: the adult check before anything that leaves the game (the
// more-games page, store pages, rating). It asks a sum whose answer has two
// digits, typed on ten number buttons; the first wrong digit closes the
// gate, so a child tapping at random passes about one opening in a hundred
// and never by tapping one button again and again.
#pragma once
#include <functional>
#include <random>
#include <string>

#include "ui/QZLayer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {
class Text;
}

class Game;

class GrownUpGate : public QZLayer {
public:
    static constexpr const char* kLayout = "studio/ui/gate.json";
    static constexpr const char* kName = "GrownUpGate";

    // The gate in the Game's language, its sounds through the Game's audio.
    // Null (logged) when the layout cannot be loaded.
    static GrownUpGate* create(Game& game);
    // Opens the gate of the host layer (made on first use, on its interface
    // sub-layer above its dialogs); onPassed runs once the answer is right.
    // Without a gate (no layout) nothing leaves the game.
    static GrownUpGate* ask(Game& game, QZLayer* host, const std::function<void()>& onPassed);

    bool init() override;
    // A new sum, an empty answer, the gate shown.
    void open(const std::function<void()>& onPassed);
    void close();
    // A number button: the next digit of the answer.
    void pressDigit(int digit);
    bool isOpen() const { return isVisible(); }
    // While open, the back key closes the gate.
    bool onBackKeyDown() override;

    int getAnswer() const { return m_answer; }
    const std::string& getTyped() const { return m_typed; }
    // Tests fix the sums.
    void seed(unsigned value) { m_random.seed(value); }

protected:
    GrownUpGate() = default;
    void showTyped();

    Game* m_pGame = nullptr;  // weak: the app's Game outlives its scenes
    std::function<void()> m_onPassed;
    std::minstd_rand m_random;
    int m_answer = 0;
    std::string m_typed;
    eng::ui::Text* m_pQuestion = nullptr;
    eng::ui::Text* m_pTyped = nullptr;
};
