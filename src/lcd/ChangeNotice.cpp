#include "lcd/ChangeNotice.h"

ChangeNotice::ChangeNotice(QObject *parent)
    : QObject(parent)
{}

void ChangeNotice::notify()
{
    if (!m_pending.exchange(true, std::memory_order_acq_rel))
        QMetaObject::invokeMethod(this, &ChangeNotice::deliver, Qt::QueuedConnection);
}

void ChangeNotice::portAccessed(const PortAccess &access)
{
    if (access.kind == PortAccess::Write)
        notify();
}

void ChangeNotice::deliver()
{
    // Cleared first: a view that writes while it refreshes asks for the next turn.
    m_pending.store(false, std::memory_order_release);
    emit changed();
}
