#pragma once

#include "FindControl.h"
#include "LcdRig.h"
#include "lcd/MessageWait.h"
#include "ui/custom/CharacterDemos.h"
#include "ui/custom/CustomCharactersWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ProgramWindows.h"

#include <QAbstractButton>
#include <QLabel>

#include <functional>

// The program's windows on a recording port, the start-up writes cleared
// from the log. The demonstrations' waits handle window messages but last no
// time; each is noted in `waits` with the status shown then, and `onWait`,
// when set, runs inside it (to press Stop, close a window ...).
struct CustomRig {
    CustomRig()
    {
        windows = createProgramWindows(rig.link);
        windows.main->initializeAtStart();
        rig.log.clear();
        window()->demos().setWait([this](MessageWait &dela) {
            waits << QStringLiteral("%1 %2").arg(dela.Duration).arg(window()->status()->text());
            if (onWait)
                onWait(int(waits.size()));
            MessageWait atOnce(0, rig.link.ending());
            return atOnce.Wait();
        });
        QObject::connect(&window()->demos(), &CharacterDemos::statusChanged,
                         [this](const QString &text) { statuses << text; });
    }
    ~CustomRig() { delete windows.main; }
    CustomRig(const CustomRig &) = delete;
    CustomRig &operator=(const CustomRig &) = delete;

    CustomCharactersWindow *window() const { return windows.custom; }
    template <typename T = QAbstractButton> T *find(const char *name) const
    {
        return findControl<T>(window(), name);
    }
    void click(const char *name) const { clickControl(window(), name); }

    LcdRig rig;
    ProgramWindows windows;
    QStringList waits;
    QStringList statuses;
    std::function<void(int wait)> onWait;
};
