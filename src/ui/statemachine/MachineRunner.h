#pragma once

#include "ui/statemachine/StateElements.h"

#include <QObject>

// Runs a diagram by itself, one element per window message: entering an
// element highlights it and runs its event; when the event returns, the move
// along the element's link is posted to the event loop, so every window stays
// live between and (through message-processing waits) during the events.
//
// Stop is a request: the running event finishes and no further event runs.
// A decision has posted its move when its event returns, so the highlight
// still goes on to the next element; after a start state or a step it stays.
//
// Execute while a pass is under way starts a new pass and withdraws the old
// one: its posted move is dropped and its event, still waiting further down
// the stack, is told to give up, so that only one pass ever runs.
class MachineRunner : public QObject {
    Q_OBJECT

public:
    explicit MachineRunner(QObject *parent = nullptr);

    StateElement state() const { return m_state; }
    // Moves the highlight; the next Execute starts there.
    void setState(StateElement element);
    bool isActive() const { return m_active; }

    void Execute();
    // Asks the running pass to stop, then handles the pending window messages.
    void Stop();

Q_SIGNALS:
    void stateChanged(StateElement element);

protected:
    // The element's event. For the decision, `result` comes in false and says
    // which way to go. False ends the pass at once: the program is ending, or
    // (isCurrentPass(pass) false) a newer pass has begun.
    virtual bool enterElement(StateElement element, bool &result, int pass) = 0;
    bool isCurrentPass(int pass) const { return pass == m_pass; }

private:
    void enter(StateElement element, int pass);
    void arrive(StateElement element, int pass);

    StateElement m_state = StateElement::Initialization;
    bool m_active = false;
    bool m_stopRequested = false;
    int m_pass = 0;
};
