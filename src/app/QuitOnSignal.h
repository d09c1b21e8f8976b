#pragma once

#include <QObject>

class ProgramEnding;
class QSocketNotifier;

// Turns SIGTERM and SIGINT into the normal end of the program (trace written
// out, windows closed). The ending notice is raised in the handler itself, as
// a long pause keeps the event loop from seeing the signal until it is over;
// received() then follows from the event loop.
class QuitOnSignal : public QObject {
    Q_OBJECT

public:
    explicit QuitOnSignal(ProgramEnding &ending, QObject *parent = nullptr);
    ~QuitOnSignal() override;

signals:
    void received();

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
};
