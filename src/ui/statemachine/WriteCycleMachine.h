#pragma once

#include "lcd/MessageWait.h"
#include "ui/statemachine/MachineRunner.h"

#include <QRandomGenerator>

#include <functional>

class ProgramEnding;

// The write cycle acted out on the diagram, with nothing sent anywhere: each
// element only waits on `rit`, and the decision draws whether data has come.
// The faster pace that a successful draw sets lasts until the "Wait few ms"
// step, across a Stop and into the next run.
class WriteCycleMachine : public MachineRunner {
    Q_OBJECT

public:
    static constexpr int SlowMs = 500;
    static constexpr int FastMs = 250;

    // How an element waits on `rit`: false once the program is ending.
    using Wait = std::function<bool(MessageWait &rit)>;

    explicit WriteCycleMachine(const ProgramEnding &ending, QObject *parent = nullptr);

    int ritDuration() const { return m_rit.Duration; }
    // The draw is seeded once from the clock; a test seeds it itself.
    void seedDraw(quint32 seed) { m_draw.seed(seed); }
    // The default waits for real, handling window messages.
    void setWait(Wait wait) { m_wait = std::move(wait); }

Q_SIGNALS:
    // The decision's outcome: whether the draw found data.
    void dataChecked(bool available);

protected:
    bool enterElement(StateElement element, bool &result, int pass) override;

private:
    // Waits `times` times; false as soon as the pass is to end.
    bool waitRit(int pass, int times = 1);
    bool decide(bool &result, int pass);

    MessageWait m_rit;
    QRandomGenerator m_draw;
    Wait m_wait;
};
