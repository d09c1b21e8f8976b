#include "lcd/EventPump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

using namespace std::chrono;

namespace {

// Left to the exact sleep: a timer fires late by up to about a millisecond,
// and a repaint under way when it fires has to end first.
constexpr microseconds Margin = milliseconds(3);

} // namespace

microseconds pumpWindowMessages(microseconds length)
{
    if (!QCoreApplication::instance())
        return microseconds(0);
    QElapsedTimer timer;
    timer.start();
    if (length > Margin) {
        QEventLoop loop;
        QTimer::singleShot(duration_cast<milliseconds>(length - Margin), Qt::PreciseTimer, &loop,
                           &QEventLoop::quit);
        loop.exec();
    } else {
        QCoreApplication::processEvents();
    }
    return microseconds(timer.nsecsElapsed() / 1000);
}
