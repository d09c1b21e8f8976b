#pragma once

#include "lcd/MessageWait.h"
#include "lcd/PacedCycles.h"
#include "ui/custom/CharacterBitmap.h"

#include <QObject>

#include <array>
#include <functional>

class LcdLink;

// The two animated demonstrations: each loads four characters of its own
// through the Send buttons, draws a scene and moves it on the display until
// a Stop clears the one running flag that both share. They wait between
// turns handling window messages, so anything, the other demonstration
// included, may run inside a turn; the program's ending ends them at once.
class CharacterDemos : public QObject {
    Q_OBJECT

public:
    enum class Demo { Ship, RoundFigure };

    static inline const QString Downloading = QStringLiteral("Downloading data:please wait!");
    static inline const QString Running = QStringLiteral("Status:running demo!");
    static inline const QString Ready = QStringLiteral("Status:Ready");
    static constexpr int DelaMs = 100;

    using Characters = std::array<CharacterBitmap::RowValues, 4>;
    static const Characters ShipCharacters;
    static const Characters RoundFigureCharacters;

    // What the demonstrations press, exactly as a user's click would.
    struct Presses {
        std::function<void(int slot)> send;
        // The main window's Data and Instruction buttons.
        std::function<void()> data;
        std::function<void()> instruction;
        // Slides the demonstration's panel away from its Stop button.
        std::function<void(Demo)> uncoverStop;
    };
    // How a turn waits on `dela`: false once the program is ending.
    using Wait = std::function<bool(MessageWait &dela)>;

    // delayMs: the custom-characters window's own copy of the step delay,
    // which paces every cycle and pause of the demonstrations.
    CharacterDemos(LcdLink &link, const float &delayMs, CharacterBitmap &bitmap,
                   QObject *parent = nullptr);

    void setPresses(Presses presses) { m_presses = std::move(presses); }
    // The default waits for real, handling window messages.
    void setWait(Wait wait) { m_wait = std::move(wait); }

    // Cleared by either Stop here, or by the main window's Stop.
    bool DemoRunning() const;
    // How many runs of demo are under way, nested ones counted.
    int runs(Demo demo) const { return m_runs[std::size_t(demo)]; }
    // Both Stop buttons: every demonstration under way ends at its next turn.
    void stop() { m_demoRunning = 0; }

    // Each returns once it has been stopped, or at once when the program ends.
    void runShip();
    void runRoundFigure();

signals:
    void statusChanged(const QString &text);

private:
    class Run;

    using Step = void (CharacterDemos::*)();

    PacedCycles cycles(Pauses pauses) const;
    void customPause() const;
    bool waitDela();
    bool stopRequested() const;
    // Both demonstrations: the status, a wait, the panel, the flag, the
    // characters and the scene, then a turn after each wait until stopped.
    void run(Demo demo, const Characters &characters, Step drawScene, Step turn);
    void load(const Characters &characters);
    void drawShipScene();
    void shipTurn();
    void drawRoundFigureScene();
    void roundFigureTurn();

    LcdLink &m_link;
    const float &m_delayMs;
    CharacterBitmap &m_bitmap;
    Presses m_presses;
    MessageWait m_dela;
    Wait m_wait;
    unsigned char m_demoRunning = 0;
    std::array<int, 2> m_runs{};
};
