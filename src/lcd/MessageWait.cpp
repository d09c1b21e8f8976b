#include "lcd/MessageWait.h"

#include "platform/ProgramEnding.h"

#include <QEventLoop>
#include <QTimer>

bool MessageWait::Wait()
{
    if (m_ending.raised())
        return false;
    QEventLoop loop;
    // A coarse timer may fire 5 % late; these waits pace the module.
    QTimer::singleShot(Duration, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    return !m_ending.raised();
}
