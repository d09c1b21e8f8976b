#include "app/QuitOnSignal.h"

#include "platform/ProgramEnding.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};
ProgramEnding *signalEnding = nullptr;

// Only async-signal-safe work here: hand the signal to the event loop.
void onSignal(int signal)
{
    if (signalEnding)
        signalEnding->raise();
    if (signalPipe[0] < 0)
        return;
    const char byte = char(signal);
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
}

} // namespace

QuitOnSignal::QuitOnSignal(ProgramEnding &ending, QObject *parent)
    : QObject(parent)
{
    signalEnding = &ending;
    // Headless there is no event loop to tell: the raised notice alone ends
    // the send, and the program ends as it does after a send.
    if (QCoreApplication::instance() && ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
        m_notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &QuitOnSignal::readSignal);
    }

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

QuitOnSignal::~QuitOnSignal()
{
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    signalEnding = nullptr;
    for (int &fd : signalPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void QuitOnSignal::readSignal()
{
    char byte = 0;
    [[maybe_unused]] const auto got = ::read(signalPipe[1], &byte, 1);
    emit received();
}
