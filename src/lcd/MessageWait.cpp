#include "lcd/MessageWait.h"

#include "platform/ProgramEnding.h"

#include <QEventLoop>
#include <QTimer>

bool MessageWait::Wait()
{
    if (m_ending.raised())
        return false;
    QEventLoop loop;
    QTimer::singleShot(Duration, &loop, &QEventLoop::quit);
    loop.exec();
    return !m_ending.raised();
}
