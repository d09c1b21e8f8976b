// Renders every window of the program to a PNG, for the user documentation
// and for checking layouts by eye. Runs on any Qt platform, offscreen too.
#include "app/WiringHookup.h"
#include "hd44780/Instruction.h"
#include "lcd/ChangeFeed.h"
#include "lcd/LcdLink.h"
#include "lcd/TextSender.h"
#include "platform/ObservedPortIo.h"
#include "server/DisplayServer.h"
#include "sim/SimulatedLcdPort.h"
#include "timeline/BusRecorder.h"
#include "timeline/WireRecorder.h"
#include "ui/custom/CharacterDemos.h"
#include "ui/custom/CustomCharactersWindow.h"
#include "ui/info/AboutWindow.h"
#include "ui/info/ConnectionWindow.h"
#include "ui/info/HelpWindow.h"
#include "ui/lcdview/VirtualLcdWindow.h"
#include "ui/main/MainMenu.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ProgramWindows.h"
#include "ui/main/ShiftPanel.h"
#include "ui/server/DisplayServerWindow.h"
#include "ui/statemachine/StateMachineWindow.h"
#include "ui/statemachine/WriteCycleMachine.h"
#include "ui/timeline/BusTimelineWindow.h"
#include "ui/timeline/LatchFindBar.h"
#include "ui/timeline/TimelineView.h"
#include "ui/widgets/ProgramFont.h"
#include "ui/widgets/SideBarMenu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

// The simulated module during each demonstration of the custom-characters
// window, a few turns in, as lcd-demo1.png and lcd-demo2.png, and the window
// itself with the first one running.
static void shootDemos(const ProgramWindows &windows, const QString &outDir)
{
    CharacterDemos &demos = windows.custom->demos();
    for (const int demo : {1, 2}) {
        int waits = 0;
        demos.setWait([&](MessageWait &dela) {
            if (++waits == 6) {
                windows.virtualLcd->refresh();
                windows.virtualLcd->grab().save(outDir +
                                                QStringLiteral("/lcd-demo%1.png").arg(demo));
                if (demo == 1)
                    windows.custom->grab().save(outDir + QStringLiteral("/custom-demo.png"));
                demos.stop();
            }
            return dela.Wait();
        });
        demo == 1 ? windows.custom->startShipDemo() : windows.custom->startRoundFigureDemo();
    }
}

namespace {

// The bus timeline over the start-up's Init Display, then zoomed into its
// fourth write cycle with the cursors on the rise and the fall of E.
void saveTimelineShots(BusTimelineWindow *timeline, const QString &outDir)
{
    timeline->refresh();
    const std::deque<DecodedLatch> &latches = timeline->reader().decoder().latches();
    TimelineView *view = timeline->view();
    // Up to just before the text that follows it.
    view->setScale(TimelineScale::fitted(0, double(latches[7].fallUs) + 5'000, view->plotWidth()));
    view->setCursor(0, std::nullopt);
    timeline->decodedList()->scrollToTop();
    QCoreApplication::processEvents();
    timeline->grab().save(outDir + QStringLiteral("/timeline-init.png"));
    // Found: the first 'o' of "Hello", with the module as it was after it.
    QLineEdit *find = timeline->findBar()->field();
    find->setText(QStringLiteral("D 6F"));
    timeline->find(+1);
    QCoreApplication::processEvents();
    timeline->grab().save(outDir + QStringLiteral("/timeline-find.png"));
    find->clear();
    timeline->decodedList()->setCurrentIndex({});
    const DecodedLatch &cycle = latches[3];
    view->setScale(TimelineScale::fitted(double(cycle.riseUs) - 12'000,
                                         double(cycle.fallUs) + 6'000, view->plotWidth()));
    view->setCursor(0, double(cycle.riseUs));
    view->setCursor(1, double(cycle.fallUs));
    timeline->findChild<QAbstractButton *>(QStringLiteral("Lines"))->click();
    QCoreApplication::processEvents();
    timeline->grab().save(outDir + QStringLiteral("/timeline-cycle.png"));
}

// The bus timeline of a module behind the simulated I2C backpack, as
// --port=sim --wiring=i2c runs it: the adapter, its wire recorded below it
// and the link's wiring followed as main() does. Zoomed onto the fall of E
// that sends the data byte 'H' as two nibbles in one I2C write.
void saveBackpackTimeline(const QString &outDir)
{
    std::uint64_t now = 0;
    SimulatedLcdPort io([&now] { return now; });
    const auto pause = [&now](std::chrono::microseconds us) { now += std::uint64_t(us.count()); };
    WiringAdapter adapter(&io, &io.backpack(), pause);
    ObservedPortIo observed(adapter, [&now] { return now; });
    BusRecorder recorder;
    observed.addObserver(&recorder);
    WireRecorder wire;
    adapter.observeWire([&now] { return now; }, &wire, &wire);
    LcdLink link(observed, [&now](std::chrono::microseconds us, const ProgramEnding &) {
        now += std::uint64_t(us.count());
    });
    link.setPortLines(LcdLink::PortLines::Both);
    link.SetPortBase(ParallelPort::DefaultBase);
    WiringHookup::follow(link, adapter, &io, &wire);
    std::string error;
    link.selectWiring(*parseModuleWiring("i2c", &error));
    link.setDelayMs(1);
    BusTimelineWindow timeline(recorder, link, &io.board().controller());
    timeline.showWire(wire);
    link.InitializeDisplay(InitVariant::StartUp);
    const std::uint64_t textStart = now;
    for (const char c : std::string("Hi"))
        link.cycles(AllPauses).data(std::uint8_t(c));
    timeline.resize(1000, 760);
    timeline.show();
    timeline.setLive(false);
    timeline.refresh();
    TimelineView *view = timeline.view();
    // The step delay is 1 ms: E falls 2 ms into the byte.
    view->setScale(TimelineScale::fitted(double(textStart) + 1'300, double(textStart) + 2'250,
                                         view->plotWidth()));
    QCoreApplication::processEvents();
    timeline.grab().save(outDir + QStringLiteral("/timeline-backpack.png"));
}

// The display server with a client drawing a system monitor's screen, as
// File > Display Server and the Virtual LCD show it.
void saveServerShots(const QString &outDir)
{
    std::uint64_t now = 0;
    SimulatedLcdPort io([&now] { return ++now; });
    ObservedPortIo observed(io, [&now] { return now; });
    LcdLink link(observed, [&now](std::chrono::microseconds us, const ProgramEnding &) {
        now += std::uint64_t(us.count());
    });
    const ChangeFeed changeFeed(observed, link.changes());
    link.startUp({.delayMs = 1, .display = {4, 20}});
    link.initializeAtStart();
    DisplayServer server(link);
    DisplayServerWindow window(server);
    VirtualLcdWindow lcd(io.board().controller(), link.display().type());
    lcd.followChanges(link.changes());
    ServeAddress anyPort;
    anyPort.port = 0;
    QString error;
    if (!server.start(anyPort, &error)) {
        std::fprintf(stderr, "tavelo_shots: %s\n", qPrintable(error));
        return;
    }
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.address().port);
    client.write("hello\nclient_set -name monitor\nscreen_add cpu\n"
                 "widget_add cpu title title\nwidget_set cpu title {CPU LOAD}\n"
                 "widget_add cpu usr string\nwidget_set cpu usr 1 2 {Usr 17.3% Nice  0.0%}\n"
                 "widget_add cpu sys string\nwidget_set cpu sys 1 3 {Sys  4.6% Idle 78.1%}\n"
                 "widget_add cpu bar hbar\nwidget_set cpu bar 1 4 47\n");
    window.show();
    lcd.show();
    QEventLoop served;
    QTimer::singleShot(1000, &served, &QEventLoop::quit);
    served.exec();
    window.grab().save(outDir + QStringLiteral("/DisplayServer-serving.png"));
    lcd.grab().save(outDir + QStringLiteral("/lcd-served.png"));
}

// Two windows side by side, tops aligned, as they stand on the screen at start.
void saveSideBySide(const QPixmap &left, const QPixmap &right, const QString &fileName)
{
    constexpr int gap = 12;
    QPixmap shot(left.width() + gap + right.width(), std::max(left.height(), right.height()));
    shot.fill(Qt::transparent);
    QPainter painter(&shot);
    painter.drawPixmap(0, 0, left);
    painter.drawPixmap(left.width() + gap, 0, right);
    painter.end();
    shot.save(fileName);
}

// The same typed text on each ROM, with its missing characters drawn into
// CGRAM, as lcd-text-a00.png and lcd-text-a02.png; then done.
void shootTexts(const ProgramWindows &windows, LcdLink &link, const QString &outDir,
                const std::function<void()> &done)
{
    static const QString text = QStringLiteral("Grüße 25°C ½ €\nÄÖÜ");
    const auto show = [&link, &windows](CharacterRom::Variant rom) {
        link.selectRom(rom);
        link.WriteInstruction(Instruction::clearDisplay());
        TextSender &sender = windows.main->sender();
        sender.send(sender.prepare(text, true));
    };
    show(CharacterRom::Variant::A00);
    QTimer::singleShot(300, windows.virtualLcd, [=, &link] {
        windows.virtualLcd->grab().save(outDir + QStringLiteral("/lcd-text-a00.png"));
        show(CharacterRom::Variant::A02);
        QTimer::singleShot(300, windows.virtualLcd, [=] {
            windows.virtualLcd->grab().save(outDir + QStringLiteral("/lcd-text-a02.png"));
            done();
        });
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelo"));
    QApplication::setApplicationVersion(QStringLiteral(TAVELO_VERSION));
    QApplication::setFont(programFont());

    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(outDir);
    saveBackpackTimeline(outDir);
    saveServerShots(outDir);

    // Simulated time: each pause moves the module's clock on instead of sleeping.
    std::uint64_t now = 0;
    SimulatedLcdPort io([&now] { return ++now; });
    // Wrapped and observed as in the program, so that the views follow the writes.
    ObservedPortIo observed(io, [&now] { return now; });
    BusRecorder recorder;
    observed.addObserver(&recorder);
    LcdLink link(observed, [&now](std::chrono::microseconds us, const ProgramEnding &) {
        now += std::uint64_t(us.count());
    });
    const ChangeFeed changeFeed(observed, link.changes());
    const ProgramWindows windows = createProgramWindows(link, &io.board(), &recorder);
    showProgramWindows(windows);
    // At once, before the shots, rather than at the next turn of the loop.
    windows.main->initializeAtStart();
    TextSender &sender = windows.main->sender();
    sender.send(sender.prepare(QStringLiteral("Hello, world!\nTavelo ¥ → LCD"), false));
    // A bell drawn in the custom-characters window.
    windows.custom->bitmap().setRows({4, 14, 14, 14, 31, 0, 4, 0});
    // Every window, those made on first use too, shown for its picture.
    const QWidget *made[] = {windows.connection.get(),  windows.stateMachine.get(),
                             windows.about.get(),       windows.help.get(),
                             windows.busTimeline.get(), windows.displayServer.get()};
    Q_UNUSED(made);
    for (QWidget *child : windows.main->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            child->show();
    }
    windows.busTimeline->setLive(false);
    // The state machine held mid-pass: data found, the third step lit.
    WriteCycleMachine *machine = windows.stateMachine->machine();
    machine->setWait([machine](MessageWait &) {
        if (machine->state() == StateElement::EnableOn)
            machine->Stop();
        return true;
    });
    windows.stateMachine->startClicked();
    QTimer::singleShot(300, &app, [&] {
        windows.main->grab().save(outDir + QStringLiteral("/main.png"));
        saveSideBySide(windows.main->grab(), windows.virtualLcd->grab(),
                       outDir + QStringLiteral("/main-with-lcd.png"));
        for (QWidget *child : windows.main->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow())
                child->grab().save(outDir + QLatin1Char('/') + child->objectName() +
                                   QStringLiteral(".png"));
        }
        // The connection window's second page: the serial bridge's wiring.
        windows.connection->wiringClicked();
        windows.connection->grab().save(outDir + QStringLiteral("/Form2-bridge.png"));
        windows.connection->wiringClicked();
        // Its first page for the module's other wirings; the link keeps its
        // 8-bit wiring for the shots that follow.
        ModuleWiring wiring;
        wiring.kind = ModuleWiring::Kind::FourBit;
        windows.connection->showWiring(wiring);
        windows.connection->grab().save(outDir + QStringLiteral("/Form2-4bit.png"));
        wiring.kind = ModuleWiring::Kind::Backpack;
        windows.connection->showWiring(wiring);
        windows.connection->grab().save(outDir + QStringLiteral("/Form2-i2c.png"));
        // The bridge's page for a backpack on the board's I2C bus.
        windows.connection->wiringClicked();
        windows.connection->grab().save(outDir + QStringLiteral("/Form2-bridge-i2c.png"));
        windows.connection->wiringClicked();
        // The module on a Raspberry Pi's GPIO lines, the common wiring; the
        // connection window is not shot again after it.
        wiring.kind = ModuleWiring::Kind::FourBit;
        windows.connection->showWiring(wiring);
        windows.connection->showGpioLines(GpioLines());
        windows.connection->grab().save(outDir + QStringLiteral("/Form2-gpio.png"));
        windows.connection->showWiring(link.wiring());
        // The shift control, its cover slid up out of the way.
        windows.main->shiftPanel()->openCover();
        QTimer::singleShot(400, &app, [&] {
            windows.main->grab().save(outDir + QStringLiteral("/main-shift.png"));
            // The main window with a list open, the list drawn where it stands.
            MainMenu *menu = windows.main->menu();
            SideBarMenu *list = menu->list(QStringLiteral("Instructions"));
            menu->setActiveAction(list->menuAction());
            QTimer::singleShot(200, &app, [&, list] {
                QPixmap shot = windows.main->grab();
                QPainter painter(&shot);
                painter.drawPixmap(windows.main->mapFromGlobal(list->pos()), list->grab());
                painter.end();
                shot.save(outDir + QStringLiteral("/main-menu.png"));
                shootDemos(windows, outDir);
                saveTimelineShots(windows.busTimeline.get(), outDir);
                shootTexts(windows, link, outDir, [&app] { app.quit(); });
            });
        });
    });
    const int status = QApplication::exec();
    delete windows.main;
    std::printf("windows written to %s\n", qPrintable(outDir));
    return status;
}
