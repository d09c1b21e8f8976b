#pragma once

#include "FakeUserInteraction.h"
#include "LcdRig.h"
#include "ui/monitor/MonitorGroup.h"
#include "ui/widgets/NumberEdit.h"
#include "ui/widgets/PinLamp.h"

#include <QLineEdit>
#include <QList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdint>

// Keeps the group from refreshing on writes, so that a test sees what the
// handlers do before the next refresh.
inline void holdRefresh(LcdLink &link, MonitorGroup *group)
{
    QObject::disconnect(&link.changes(), &ChangeNotice::changed, group, nullptr);
}

// The monitor group on a window of its own over a recording port, in the
// state that start-up leaves it in. It does not follow the change notice, so a
// test decides when a tick runs; failed conversions are collected instead of
// shown.
struct MonitorFixture {
    using Field = MonitorGroup::Field;

    LcdRig rig;
    QWidget window;
    MonitorGroup *group = nullptr;
    // Another control of the window, to leave a field for.
    QLineEdit *elsewhere = nullptr;
    FakeUserInteraction user;

    MonitorFixture()
    {
        rig.link.SetPortBase(0x378);
        window.resize(460, 200);
        group = new MonitorGroup(rig.link, &window);
        group->setGeometry(8, 25, 321, 152);
        elsewhere = new QLineEdit(&window);
        elsewhere->setGeometry(344, 41, 100, 21);
        holdRefresh(rig.link, group);
        group->setUserInteraction(user);
        group->showLampHints();
        group->setAllRefreshFlags();
    }

    bool show()
    {
        window.show();
        window.activateWindow();
        // Not in a field: leaving the first field would apply it.
        elsewhere->setFocus();
        return QTest::qWaitForWindowActive(&window);
    }

    void setRegisters(int data, int status, int control)
    {
        rig.io.setValue(0x378, std::uint8_t(data));
        rig.io.setValue(0x379, std::uint8_t(status));
        rig.io.setValue(0x37A, std::uint8_t(control));
    }

    NumberEdit *field(Field f) const { return group->field(f); }

    // The pins whose lamps are red, in pin order.
    QList<int> redPins() const
    {
        QList<int> pins;
        for (int pin = 1; pin <= 25; ++pin) {
            if (group->lamp(pin)->isLedOn())
                pins << pin;
        }
        return pins;
    }

    void clickInto(Field f) const
    {
        QTest::mouseClick(field(f), Qt::LeftButton, {}, field(f)->rect().center());
    }

    void leave() const { QTest::mouseClick(elsewhere, Qt::LeftButton); }
};
