#pragma once

#include "FindControl.h"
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
        window.startWithDefaults();
        rig.log.clear();
    }

    template <typename T = QAbstractButton> T *find(const char *name) const
    {
        return findControl<T>(&window, name);
    }
    void click(const char *name) const { clickControl(&window, name); }
    QString panel(int index) const { return window.statusPanels()->panelText(index); }
    DisplayModel &display() { return rig.link.display(); }

    LcdRig rig;
    MainWindow window{rig.link};
};
