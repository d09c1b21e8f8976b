#include "lcd/MessageWait.h"

#include <QEventLoop>
#include <QTimer>

void MessageWait::Wait()
{
    QEventLoop loop;
    QTimer::singleShot(Duration, &loop, &QEventLoop::quit);
    loop.exec();
}
