/*
 * Writes the message to stderr on the calling thread, then, if an application object exists,
 * queues an error box on it.
 */
#include "app/FailureReport.h"

#include "ui/widgets/ErrorBox.h"

#include <QApplication>

#include <cstdio>

void reportFailure(const std::string &message)
{
    std::fprintf(stderr, "tavelo: %s\n", message.c_str());
    const QString text = QString::fromStdString(message);
    if (qApp)
        QMetaObject::invokeMethod(
            qApp, [text] { showErrorBox(QApplication::activeWindow(), text); },
            Qt::QueuedConnection);
}
