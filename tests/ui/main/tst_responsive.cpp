#include "BusLog.h"
#include "FindControl.h"
#include "PaintCounter.h"
#include "RecordingPortIo.h"
#include "lcd/ChangeFeed.h"
#include "lcd/EventPump.h"
#include "lcd/LcdLink.h"
#include "platform/MonotonicClock.h"
#include "platform/ObservedPortIo.h"
#include "platform/Sleep.h"
#include "ui/custom/CharacterDemos.h"
#include "ui/custom/CustomCharactersWindow.h"
#include "ui/main/DelayPanel.h"
#include "ui/main/InstructionPanel.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ProgramWindows.h"
#include "ui/main/StatusPanels.h"
#include "ui/main/TextGroup.h"
#include "ui/widgets/NumberEdit.h"
#include "ui/widgets/ProgramFont.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

// The program's windows on a recording port with the program's own pauses
// and its message handling inside them: real time, as a user meets it.
struct RealTimeRig {
    RealTimeRig()
    {
        link.setEventPump(pumpWindowMessages);
        link.setClock([this] { return clock.micros(); });
        windows = createProgramWindows(link);
        windows.main->delayPanel()->delayBar()->setValue(0);
        windows.main->initializeAtStart();
        windows.main->delayPanel()->delayBar()->setValue(20);
        windows.custom->takeDelayMs(20);
        // Closing ends the program through the ending notice alone here: a
        // quit would stop every later test's event loop too.
        windows.main->show();
        log.clear();
    }
    ~RealTimeRig() { delete windows.main; }
    RealTimeRig(const RealTimeRig &) = delete;
    RealTimeRig &operator=(const RealTimeRig &) = delete;

    MainWindow *main() const { return windows.main; }

    BusLog log;
    RecordingPortIo io{log};
    MonotonicClock clock;
    ObservedPortIo observed{io, [this] { return clock.micros(); }};
    LcdLink link{observed, sleepMicroseconds};
    ChangeFeed changeFeed{observed, link.changes()};
    ProgramWindows windows;
};

} // namespace

// What runs long (a pass, a counted shift, a demonstration) keeps the window
// painting, and Stop, its key or the window's close ends it before its next
// byte.
class TestResponsive : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setFont(programFont()); }
    void endsBeforeTheNextByte_data();
    void endsBeforeTheNextByte();
};

void TestResponsive::endsBeforeTheNextByte_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("how");

    for (const char *what : {"pass", "shift", "demonstration"}) {
        for (const char *how : {"Stop", "Stop key", "close"})
            QTest::addRow("%s, %s", what, how) << what << how;
    }
}

void TestResponsive::endsBeforeTheNextByte()
{
    QFETCH(QString, what);
    QFETCH(QString, how);

    RealTimeRig rig;
    MainWindow *main = rig.main();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    PaintCounter paints(main);
    QPushButton *send = main->textGroup()->sendButton();

    qsizetype writesAtTheEnd = -1;
    bool sendEnabledMeanwhile = true;
    int paintsMeanwhile = 0;
    // 300 ms into it, well past the first byte and far from the last.
    QTimer::singleShot(300, this, [&] {
        sendEnabledMeanwhile = send->isEnabled();
        paintsMeanwhile = paints.count();
        writesAtTheEnd = rig.log.entries().size();
        if (how == QLatin1String("Stop"))
            main->instructions()->stopButton()->click();
        else if (how == QLatin1String("Stop key"))
            QTest::keySequence(main, InstructionPanel::stopKey());
        else
            main->close();
    });

    QElapsedTimer took;
    took.start();
    if (what == QLatin1String("pass")) {
        // 40 bytes at 20 ms: 800 ms.
        main->textGroup()->textBox()->setPlainText(QString(40, QLatin1Char('x')));
        clickControl(main, "Button7");
    } else if (what == QLatin1String("shift")) {
        // A day at 20 ms a shift, without Stop.
        main->findChild<NumberEdit *>(QStringLiteral("shpos"))->setValue(4'320'000);
        clickControl(main, "right_shift_but");
    } else {
        rig.windows.custom->startShipDemo();
    }

    QVERIFY(writesAtTheEnd >= 0);
    QVERIFY2(took.elapsed() < 2000, qPrintable(QString::number(took.elapsed())));
    const QStringList after = rig.log.entries().mid(writesAtTheEnd);
    if (how == QLatin1String("close")) {
        QCOMPARE(after, QStringList());
        QVERIFY(rig.link.ending().raised());
    } else {
        // At most the strobe of the byte under way: RS set up, E up, E down.
        QVERIFY2(after.filter(QStringLiteral("W 378")).isEmpty(), qPrintable(after.join(u'|')));
        QVERIFY2(after.size() <= 3, qPrintable(after.join(u'|')));
        QVERIFY(send->isEnabled());
        QVERIFY(!rig.link.busy());
        QVERIFY(!rig.link.stopRequested());
    }
    // The window followed meanwhile, and nothing else could write.
    QVERIFY(paintsMeanwhile > 0);
    QVERIFY(!sendEnabledMeanwhile);
}

QTEST_MAIN(TestResponsive)
#include "tst_responsive.moc"
