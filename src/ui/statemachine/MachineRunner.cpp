/*
 * Alternates between running an element's event and posting the move to the next one. The pass
 * number travels with each move, so work of an older pass can be told apart. Execute starts from
 * the current state.
 */
#include "ui/statemachine/MachineRunner.h"

#include <QCoreApplication>

MachineRunner::MachineRunner(QObject *parent)
    : QObject(parent)
{}

void MachineRunner::setState(StateElement element)
{
    if (element == m_state)
        return;
    m_state = element;
    emit stateChanged(element);
}

void MachineRunner::Execute()
{
    ++m_pass;
    m_active = true;
    m_stopRequested = false;
    enter(m_state, m_pass);
}

void MachineRunner::Stop()
{
    m_stopRequested = true;
    QCoreApplication::processEvents();
}

void MachineRunner::enter(StateElement element, int pass)
{
    setState(element);
    bool result = false;
    const bool goesOn = enterElement(element, result, pass);
    // The event may have handled messages, and among them an Execute. m_active then belongs to the
    // newer pass and must not be cleared here.
    if (!isCurrentPass(pass))
        return;
    if (!goesOn) {
        m_active = false;
        return;
    }
    if (m_stopRequested && elementKind(element) != ElementKind::Decision) {
        m_active = false;
        return;
    }
    const StateElement next = nextElement(element, result);
    QMetaObject::invokeMethod(
        this, [this, next, pass] { arrive(next, pass); }, Qt::QueuedConnection);
}

void MachineRunner::arrive(StateElement element, int pass)
{
    if (!isCurrentPass(pass) || !m_active)
        return;
    if (m_stopRequested) {
        setState(element);
        m_active = false;
        return;
    }
    enter(element, pass);
}
