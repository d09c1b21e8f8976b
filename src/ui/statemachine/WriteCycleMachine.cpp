/*
 * Gives each element of the cycle a wait as its event. The decision also makes a random draw that
 * can shorten the waits after it. A wait that fails, or a newer pass, ends the event with false.
 */
#include "ui/statemachine/WriteCycleMachine.h"

#include <QDateTime>

WriteCycleMachine::WriteCycleMachine(const ProgramEnding &ending, QObject *parent)
    : MachineRunner(parent)
    , m_rit(SlowMs, ending)
    , m_draw(quint32(QDateTime::currentMSecsSinceEpoch()))
    , m_wait([](MessageWait &rit) { return rit.Wait(); })
{}

bool WriteCycleMachine::enterElement(StateElement element, bool &result, int pass)
{
    switch (element) {
    case StateElement::Initialization:
        return waitRit(pass, 2);
    case StateElement::DataReady:
        return decide(result, pass);
    case StateElement::WaitFewMs:
        m_rit.Duration = SlowMs;
        return waitRit(pass, 2);
    default:
        return waitRit(pass);
    }
}

bool WriteCycleMachine::waitRit(int pass, int times)
{
    for (int i = 0; i < times; ++i) {
        if (!m_wait(m_rit) || !isCurrentPass(pass))
            return false;
    }
    return true;
}

bool WriteCycleMachine::decide(bool &result, int pass)
{
    // The draw is one of 0 to 4, so data comes one time in five on average. The wait below still
    // runs at the old pace.
    const bool available = m_draw.bounded(5) == 1;
    if (!waitRit(pass))
        return false;
    if (available) {
        m_rit.Duration = FastMs;
        result = true;
    }
    emit dataChecked(available);
    return true;
}
