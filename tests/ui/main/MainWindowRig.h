#pragma once

#include "LcdRig.h"
#include "ui/main/MainWindow.h"
#include "ui/main/StatusPanels.h"

#include <QAbstractButton>
#include <QTest>

// A started main window on a recording port, its start-up writes cleared
// from the log.
struct MainWindowRig {
    MainWindowRig()
    {
        window.FormCreate();
        rig.log.clear();
    }

    template <typename T = QAbstractButton> T *find(const char *name) const
    {
        auto *child = window.findChild<T *>(QLatin1String(name));
        if (!child)
            qFatal("no control named %s", name);
        return child;
    }
    void click(const char *name) const { find(name)->click(); }
    QString panel(int index) const { return window.statusPanels()->panelText(index); }
    DisplayModel &display() { return rig.link.display(); }

    LcdRig rig;
    MainWindow window{rig.link};
};
