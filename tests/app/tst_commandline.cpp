/*
 * Runs the built program as a child process and checks what a shell or script would see: exit
 * status, stdout, stderr and the trace file. start() launches it in a controlled environment,
 * reachesStartUp() polls the trace until the module is initialised, and finish() waits for the end
 * and gathers the results in a Run. The tests expect status 0 for a completed run or a clean stop,
 * 2 for a refused command line or address, and 1 where the trace or bytes for the module were
 * lost. Cases that could touch a real parallel port are skipped when one is reachable.
 */
#include "platform/DirectPortIo.h"
#include "platform/ParportList.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Whether this machine offers the program a real port, which a test must not
// drive unless told to.
bool realPortReachable()
{
    // A listed port settles the question, so the direct backend is opened only when the list is
    // empty.
    if (!listParports("/proc/sys/dev/parport").empty())
        return true;
    DirectPortIo direct;
    std::string error;
    return direct.open(&error);
}

// Gives an empty string while the file cannot be opened, so a caller may start polling before the
// program has created it.
QString readTrace(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What one finished program left behind. An exitCode of -1 stands for a program that did not end
// normally within finish()'s wait, and so differs from the 0, 1 and 2 that the tests expect.
struct Run {
    int exitCode = -1;
    QString output;
    QStringList errorLines;
};

// Where the program is started: the offscreen platform, or no display at all
// (as over ssh, in a package build or in CI).
enum class Display { Offscreen, None };

} // namespace

// Qt Test calls the private slots: a slot ending in _data fills the table for the test of the same
// name, which then runs once for each row. init() and cleanup() go around each of those runs, so
// no row sees the files or the process of another.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void printsAndExits_data();
    void printsAndExits();
    void badInput_data();
    void badInput();
    void tracedRun_data();
    void tracedRun();
    void traceCutShortIsSaidAndEndsInFailure();
    void qtOptionsReachQt_data();
    void qtOptionsReachQt();
    void printShowsTheModule_data();
    void printShowsTheModule();
    void printSaysWhatTheModuleMissed();
    void printSaysWhatTheRomLacks_data();
    void printSaysWhatTheRomLacks();
    void printEndsOnATerminationSignal();
    void manualNamesEveryOption();
    void serveRefusesATakenAddress_data();
    void serveRefusesATakenAddress();

private:
    // The process returned stays owned by m_process and is valid until the next init().
    QProcess *start(const QStringList &arguments, Display display = Display::Offscreen);
    bool reachesStartUp(QProcess *process, const QString &tracePath);
    Run finish(QProcess *process);

    // QTemporaryDir deletes its folder when it is destroyed, here at the next init() or with the
    // test object, so a trace stays readable to the end of its test.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
};

// The new folder matters as much as the new process: several rows use the same trace name, and a
// trace left from an earlier row would satisfy reachesStartUp() at once.
void TestCommandLine::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_process = std::make_unique<QProcess>();
}

void TestCommandLine::cleanup()
{
    // A failed check leaves no program running behind it.
    if (m_process->state() != QProcess::NotRunning) {
        // kill() cannot be caught by the program, whereas terminate() could leave a stuck one
        // running. The wait lets it end before init() destroys the QProcess.
        m_process->kill();
        m_process->waitForFinished();
    }
}

QProcess *TestCommandLine::start(const QStringList &arguments, Display display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (display == Display::Offscreen) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        // QT_QPA_PLATFORM goes as well: if the tests themselves run with it set to offscreen, the
        // program would inherit it and open its window, and a run meant to have no display would
        // prove nothing.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
    }
    // Keeps Qt's own complaint about a missing runtime directory off stderr.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir->path());
    m_process->setProcessEnvironment(environment);
    // Returns before the program is known to run; a test that acts on the running program calls
    // waitForStarted() first.
    m_process->start(QStringLiteral(TAVELO_EXECUTABLE), arguments);
    return m_process.get();
}

// Waits for the end and collects both output streams. Call it while the process is still running
// as far as Qt knows, because waitForFinished() also returns false for one that Qt has already
// seen end. Output that a test has read itself before is not in the result.
Run TestCommandLine::finish(QProcess *process)
{
    Run run;
    // A program that did not start, or is still running after 30 s, leaves the Run at its
    // defaults; cleanup() then kills what is left.
    if (!process->waitForFinished(30000))
        return run;
    // The exit code means something only after a normal exit. A program killed by a signal, as by
    // a SIGTERM it does not handle, gets -1 here and fails a comparison with 0.
    run.exitCode = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    run.output = QString::fromLocal8Bit(process->readAllStandardOutput());
    const QString text = QString::fromLocal8Bit(process->readAllStandardError());
    // Without SkipEmptyParts the final line break would add an empty entry: "a\n" has to give one
    // line, not two, for the tests that compare the list or its size.
    run.errorLines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

// Waits until the start-up initialisation has turned the display on (its
// last instruction), as the trace at tracePath shows.
bool TestCommandLine::reachesStartUp(QProcess *process, const QString &tracePath)
{
    // A program that cannot be started fails here at once instead of after the 20 s of polling.
    return process->waitForStarted() &&
           QTest::qWaitFor(
               [&tracePath] {
                   // Read afresh at each poll, as the program is still adding to the file. The
                   // text trace shows the instruction in hexadecimal, the VCD the register as a
                   // decimal real, so 0x0C is r12. The line breaks around it make the match a
                   // whole line.
                   const QString text = readTrace(tracePath);
                   // In the VCD: the data register (K) holds 0x0C.
                   return text.contains(QStringLiteral("instruction 0C")) ||
                          text.contains(QStringLiteral("\nr12 K\n"));
               },
               20000);
}

void TestCommandLine::printsAndExits_data()
{
    // Needs no display, prints on stdout, and says nothing on stderr.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("printed"); // each is somewhere in stdout
    // Empty means there is nothing to check.
    QTest::addColumn<QString>("notPrinted");

    const QString usage = QStringLiteral("Usage: tavelo [options]\n");
    // The names as the program spells them, whatever case it accepts.
    const QString backends = QStringLiteral("auto (the default), ppdev, direct or sim");
    const QString roms = QStringLiteral("A02 (European)");
    // Plain --help has to leave Qt's own options out, so --platform is the unwanted text here; the
    // --help-all row below expects it instead.
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")}
                            << QStringList{usage,
                                           backends,
                                           roms,
                                           QStringLiteral("--trace <FILE>"),
                                           QStringLiteral("--lcd <RxC>"),
                                           QStringLiteral("--print <TEXT>"),
                                           QStringLiteral("--monitor-rate <HZ>")}
                            << "--platform";
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << QStringList{usage} << "";
    // The port forms that take a device are not among the backend names above, so they are looked
    // for separately.
    QTest::newRow("--help names the bridge")
        << QStringList{QStringLiteral("--help")}
        << QStringList{QStringLiteral("bridge:DEVICE"), QStringLiteral("--list-ports")} << "";
    QTest::newRow("--help-all with Qt's options") << QStringList{QStringLiteral("--help-all")}
                                                  << QStringList{usage,
                                                                 backends,
                                                                 QStringLiteral("--platform <"),
                                                                 QStringLiteral("--display <"),
                                                                 QStringLiteral("--style <"),
                                                                 QStringLiteral("--reverse")}
                                                  << "";
    // The version is joined into the literal when the test is built, and the line break after it
    // shows that nothing follows on that line.
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")}
                               << QStringList{QStringLiteral("Tavelo " TAVELO_VERSION "\n")}
                               << "Usage";
    // Qt's options stand first, once with a separate value and once with an equals sign; neither
    // may hide the --help after them.
    QTest::newRow("help after Qt's options")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"),
                       QStringLiteral("-style=fusion"), QStringLiteral("--help")}
        << QStringList{usage} << "";
}

void TestCommandLine::printsAndExits()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, printed);
    QFETCH(QString, notPrinted);

    // With no display to be had, a program that tried to open a window before answering would fail
    // the row.
    const Run run = finish(start(arguments, Display::None));
    QCOMPARE(run.exitCode, 0);
    // Stderr must be quite empty, so even a warning from Qt itself fails the row.
    QCOMPARE(run.errorLines, QStringList());
    for (const QString &text : printed)
        QVERIFY2(run.output.contains(text), qPrintable(run.output));
    // contains() is true for an empty string, so a row without unwanted text has to skip this
    // check or it would fail.
    if (!notPrinted.isEmpty())
        QVERIFY2(!run.output.contains(notPrinted), qPrintable(run.output));
}

void TestCommandLine::badInput_data()
{
    // %1 is a temporary directory.
    QTest::addColumn<QStringList>("arguments");
    // All that the program may say on stderr: badInput() compares the whole list of lines with
    // this one.
    QTest::addColumn<QString>("line");
    // Set where the message depends on there being no real port, or where the program would go on
    // to open one that it found.
    QTest::addColumn<bool>("needsNoRealPort");

    const QString expectedBackends = QStringLiteral("(expected auto, ppdev, direct or sim)");
    QTest::newRow("unknown backend")
        << QStringList{QStringLiteral("--port=lpt1")}
        << "tavelo: unknown port backend 'lpt1' " + expectedBackends << false;
    // An empty value is an error and does not fall back to the default, auto.
    QTest::newRow("empty backend")
        << QStringList{QStringLiteral("--port=")}
        << "tavelo: unknown port backend '' " + expectedBackends << false;
    QTest::newRow("unknown character ROM")
        << QStringList{QStringLiteral("--port=sim"), QStringLiteral("--rom=A01")}
        << "tavelo: unknown character ROM 'A01' (expected A00 or A02)" << false;
    // SiM gets past the backend check, so the complaint is about the ROM, which is quoted just as
    // it was typed.
    QTest::newRow("backend in any case, ROM as typed")
        << QStringList{QStringLiteral("--port=SiM"), QStringLiteral("--rom=a01")}
        << "tavelo: unknown character ROM 'a01' (expected A00 or A02)" << false;
    QTest::newRow("unknown option")
        << QStringList{QStringLiteral("--bogus")} << "tavelo: Unknown option 'bogus'." << false;
    QTest::newRow("unexpected argument")
        << QStringList{QStringLiteral("--port=sim"), QStringLiteral("file.txt")}
        << "tavelo: unexpected argument 'file.txt'" << false;
    // The bogus backend gives the run an ending that can be checked without a display: the
    // complaint is about the port, so -display and its value were let through.
    QTest::newRow("Qt's -display is not ours to refuse")
        << QStringList{QStringLiteral("-display"), QStringLiteral(":99"),
                       QStringLiteral("--port=bogus")}
        << "tavelo: unknown port backend 'bogus' " + expectedBackends << false;
    // An X display always has a colon: with two dashes it is Qt's too.
    QTest::newRow("--display=:99 is Qt's")
        << QStringList{QStringLiteral("--display=:99"), QStringLiteral("--port=bogus")}
        << "tavelo: unknown port backend 'bogus' " + expectedBackends << false;
    // The colon tells the two meanings apart: host:0.0 goes to Qt, while 3x16, in the row with the
    // older name below, has none and is read as a display type.
    QTest::newRow("--display host:0.0 is Qt's")
        << QStringList{QStringLiteral("--display"), QStringLiteral("host:0.0"),
                       QStringLiteral("--port=bogus")}
        << "tavelo: unknown port backend 'bogus' " + expectedBackends << false;
    // The option has to be last here; anything after it would be taken as its value.
    QTest::newRow("Qt's option without its value")
        << QStringList{QStringLiteral("--port=sim"), QStringLiteral("-platform")}
        << "tavelo: Missing value after '-platform'." << false;
    QTest::newRow("trace with no file name")
        << QStringList{QStringLiteral("--port=sim"), QStringLiteral("--trace=")}
        << "tavelo: --trace needs a file name" << false;
    // badInput() puts the test's folder in place of %1 in both the argument and the expected line.
    // Nothing creates the folder "no" inside it.
    QTest::newRow("trace in a missing folder")
        << QStringList{QStringLiteral("--port=sim"), QStringLiteral("--trace=%1/no/t.vcd")}
        << "tavelo: cannot write trace %1/no/t.vcd: No such file or directory" << false;
    // No --port is given, so the automatic choice could reach a real port; hence the true at the
    // end.
    QTest::newRow("trace that is a folder, auto backend")
        << QStringList{QStringLiteral("--trace=%1")}
        << "tavelo: cannot write trace %1: Is a directory" << true;
    // The message names the display types in full, so a change to their list has to be made here
    // and in the next row.
    QTest::newRow("display type that does not exist")
        << QStringList{QStringLiteral("--port=sim"), QStringLiteral("--lcd=3x16"),
                       QStringLiteral("--print"), QStringLiteral("x")}
        << "tavelo: unknown display type '3x16' (expected 1x8, 1x10, 1x16, 1x20, 1x40, 2x10, "
           "2x16, 2x20, 2x40, 4x16, 4x20)"
        << false;
    QTest::newRow("display type that does not exist, by its older name")
        << QStringList{QStringLiteral("--port=sim"), QStringLiteral("--display=3x16"),
                       QStringLiteral("--print"), QStringLiteral("x")}
        << "tavelo: unknown display type '3x16' (expected 1x8, 1x10, 1x16, 1x20, 1x40, 2x10, "
           "2x16, 2x20, 2x40, 4x16, 4x20)"
        << false;
    QTest::newRow("delay that is no number")
        << QStringList{QStringLiteral("--delay=ten")}
        << "tavelo: --delay takes whole milliseconds from 0 to 10000, not 'ten'" << false;
    // Zero is just below the range of 1 to 1000.
    QTest::newRow("monitor rate of nothing")
        << QStringList{QStringLiteral("--monitor-rate=0")}
        << "tavelo: --monitor-rate takes 1 to 1000 times a second, not '0'" << false;
    // The three --record-limit rows share one message and differ only in the value it quotes: 0,
    // 64G and 16MB.
    QTest::newRow("record limit of nothing")
        << QStringList{QStringLiteral("--record-limit=0")}
        << "tavelo: --record-limit takes a number of events from 1 to what this machine's "
           "memory holds, not '0'"
        << false;
    QTest::newRow("record limit beyond the machine's memory")
        << QStringList{QStringLiteral("--record-limit=64G")}
        << "tavelo: --record-limit takes a number of events from 1 to what this machine's "
           "memory holds, not '64G'"
        << false;
    QTest::newRow("record limit with a typo")
        << QStringList{QStringLiteral("--record-limit=16MB")}
        << "tavelo: --record-limit takes a number of events from 1 to what this machine's "
           "memory holds, not '16MB'"
        << false;
    QTest::newRow("dots without print")
        << QStringList{QStringLiteral("--port=sim"), QStringLiteral("--dots")}
        << "tavelo: --dots goes with --print or --headless" << false;
    // Where a port is listed, this command would print to whatever hangs on it, so the row runs
    // only where none is reachable.
    QTest::newRow("print to a port that cannot be opened")
        << QStringList{QStringLiteral("--port=ppdev"), QStringLiteral("--print"),
                       QStringLiteral("x")}
        << "tavelo: /proc/sys/dev/parport: no parallel port listed (load the parport_pc module: "
           "modprobe parport_pc)"
        << true;
    QTest::newRow("bridge without a device")
        << QStringList{QStringLiteral("--port=bridge:")}
        << "tavelo: --port=bridge: needs a serial device, as in bridge:/dev/ttyUSB0" << false;
    // The prefix is accepted in any case, but the path after it must keep its own, since file
    // names on Linux are case-sensitive.
    QTest::newRow("bridge on no device, its name as typed")
        << QStringList{QStringLiteral("--port=Bridge:/dev/NoSuchTty")}
        << "tavelo: /dev/NoSuchTty: No such file or directory" << false;
    QTest::newRow("gpio without a chip")
        << QStringList{QStringLiteral("--port=gpio:")}
        << "tavelo: --port=gpio: needs a GPIO chip, as in gpio:/dev/gpiochip0" << false;
    // The pin assignment itself is well formed; it is refused because the port is sim.
    QTest::newRow("gpio lines without the gpio port")
        << QStringList{QStringLiteral("--port=sim"), QStringLiteral("--gpio=rs=5")}
        << "tavelo: --gpio goes with --port=gpio:/dev/gpiochipN" << false;
    QTest::newRow("gpio lines malformed")
        << QStringList{QStringLiteral("--port=gpio:/dev/gpiochip0"), QStringLiteral("--gpio=x=3")}
        << "tavelo: --gpio: 'x=3' is not PIN=LINE with PIN one of rs, e, rw, d0 to d7 (as in "
           "rs=25,e=24,d4=23)"
        << false;
    QTest::newRow("gpio: two pins on one line, in any case")
        << QStringList{QStringLiteral("--port=GPIO:/dev/gpiochip0"), QStringLiteral("--gpio=E=25")}
        << "tavelo: --gpio: rs and e are both on line 25" << false;
    // d1 is named, so the message asks only for the three that remain: d0, d2 and d3.
    QTest::newRow("gpio: the 8-bit wiring without d0-d3")
        << QStringList{QStringLiteral("--port=gpio:/dev/gpiochip0"),
                       QStringLiteral("--wiring=8bit"), QStringLiteral("--gpio=d1=6")}
        << "tavelo: the 8-bit wiring needs lines for d0 to d3 as well; --gpio does not name d0, "
           "d2, d3 (as in --gpio=d0=5,d1=6,d2=13,d3=19)"
        << false;
    QTest::newRow("gpio: a backpack")
        << QStringList{QStringLiteral("--port=gpio:/dev/gpiochip0"), QStringLiteral("--wiring=i2c")}
        << "tavelo: an I2C backpack needs an I2C bus: --port=i2c:/dev/i2c-N, or --port=sim for "
           "the simulated one"
        << false;
    // The file exists on an ordinary Linux system, so it is the form of the path that is refused,
    // not a missing file.
    QTest::newRow("gpio: a path that is not a chip's node")
        << QStringList{QStringLiteral("--port=gpio:/etc/passwd")}
        << "tavelo: /etc/passwd: a GPIO chip is given as gpio:/dev/gpiochipN" << false;
    // The path has the right form this time, and the refusal depends on the machine having no chip
    // of that number.
    QTest::newRow("gpio: no such chip, through libgpiod")
        << QStringList{QStringLiteral("--port=gpio:/dev/gpiochip999")}
        << "tavelo: no GPIO chip /dev/gpiochip999 (--list-ports lists them)" << false;
    // The clock is complained about, not the device, so the row does not depend on whether
    // /dev/ttyUSB0 exists.
    QTest::newRow("I2C clock that the bridge has not")
        << QStringList{QStringLiteral("--port=bridge:/dev/ttyUSB0"),
                       QStringLiteral("--i2c-clock=1M")}
        << "tavelo: --i2c-clock: unknown clock '1M' (expected 100k or 400k)" << false;
    // 400k is one of the two clocks that the row above lists as valid, which leaves the port as
    // the only reason to refuse.
    QTest::newRow("I2C clock without a bridge")
        << QStringList{QStringLiteral("--port=sim"), QStringLiteral("--i2c-clock=400k")}
        << "tavelo: --i2c-clock is for the I2C bus of a bridge board: --port=bridge:DEVICE"
        << false;
    // The expected answer asks for a numeric address, so the row needs no name lookup and no
    // network.
    QTest::newRow("server at a name")
        << QStringList{QStringLiteral("--port=sim"), QStringLiteral("--serve=example.org:13666")}
        << "tavelo: --serve: \"example.org:13666\" is not an address to listen on; give a "
           "numeric address and port such as 127.0.0.1:13666"
        << false;
    // 70000 does not fit in 16 bits: cut down to them it would be 4464, a valid port, so the range
    // has to be checked on the full number.
    QTest::newRow("server port out of range")
        << QStringList{QStringLiteral("--port=sim"), QStringLiteral("--serve=127.0.0.1:70000")}
        << "tavelo: --serve: \"70000\" is not a port number (0 to 65535)" << false;
    QTest::newRow("headless without a server")
        << QStringList{QStringLiteral("--port=sim"), QStringLiteral("--headless")}
        << "tavelo: --headless goes with --serve" << false;
    // --serve stands without an address and is still accepted as such; what is refused is the
    // pair.
    QTest::newRow("serving and printing at once")
        << QStringList{QStringLiteral("--port=sim"), QStringLiteral("--serve"),
                       QStringLiteral("--print"), QStringLiteral("Hi")}
        << "tavelo: --serve and --print do not go together" << false;
    // The same message as for printing to ppdev above, now from a start without --print.
    QTest::newRow("ppdev without a port")
        << QStringList{QStringLiteral("--port=ppdev")}
        << "tavelo: /proc/sys/dev/parport: no parallel port listed (load the parport_pc module: "
           "modprobe parport_pc)"
        << true;
}

void TestCommandLine::badInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    QFETCH(bool, needsNoRealPort);
    // Asked only for the rows that are marked, so the others run on a machine with a real port
    // too.
    if (needsNoRealPort && realPortReachable())
        QSKIP("a real port is reachable here, and this case would open it");

    const QString dir = m_dir->path();
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("%1"), dir);
    // Every refusal comes before the window, so it needs no display.
    const Run run = finish(start(arguments, Display::None));
    // Status 2 sets a refused command line apart from the 1 of a run that began and lost
    // something.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.errorLines, QStringList{line.replace(QStringLiteral("%1"), dir)});
    // A refusal leaves stdout empty, so a script that captures it does not mistake the message for
    // a result.
    QCOMPARE(run.output, QString());
}

void TestCommandLine::tracedRun_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("expected");
    // 037A is the control register, two above the base 0378. The decoded instruction stands on the
    // control write that latches it, not on the earlier data write of 38.
    QTest::newRow("text") << "t.txt"
                          << " W 037A 08  instruction 38 function set: 8-bit, 2 lines, 5x8\n";
    // The end of the VCD header, after which the value changes follow.
    QTest::newRow("vcd") << "t.vcd"
                         << "$enddefinitions $end\n";
}

void TestCommandLine::tracedRun()
{
    QFETCH(QString, fileName);
    QFETCH(QString, expected);
    if (realPortReachable())
        QSKIP("a real port is reachable here, and the automatic choice would drive it");

    // The default backend, and a clean quit on SIGTERM that completes the trace.
    const QString path = m_dir->filePath(fileName);
    // No --port, so the program chooses its backend itself. The display is start()'s default,
    // offscreen, because this run opens the window.
    QProcess *process = start({QStringLiteral("--trace=") + path});
    // Waiting for the end of the start-up makes sure that the trace has contents and that the
    // program is fully running when the signal comes.
    QVERIFY(reachesStartUp(process, path));
    process->terminate();
    const Run run = finish(process);
    // A program that simply died of SIGTERM would show as -1, so 0 means that it handled the
    // signal and quit by itself.
    QCOMPARE(run.exitCode, 0);
    // The program's own last word is the backend it took; the platform
    // plugin may add warnings of its own.
    const QStringList ownLines =
        run.errorLines.filter(QRegularExpression(QStringLiteral("^tavelo: ")));
    // constLast() must not be called on an empty list, so this check has to come first.
    QVERIFY(!ownLines.isEmpty());
    QVERIFY2(ownLines.constLast().startsWith(QStringLiteral("tavelo: port backend sim: ")),
             qPrintable(run.errorLines.join(QLatin1Char('\n'))));

    // Read only after the program has ended, when whatever it held back has been written out.
    const QString text = readTrace(path);
    QVERIFY2(text.contains(expected), qPrintable(text));
    if (fileName.endsWith(QLatin1String(".vcd"))) {
        // Empty parts are dropped so that the last entry is the last real line and not the nothing
        // after its line break. In a VCD a line starting with # is a time stamp, here the one that
        // closes the trace.
        const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(lines.constLast().startsWith(QLatin1Char('#')), qPrintable(lines.constLast()));
    }
}

void TestCommandLine::traceCutShortIsSaidAndEndsInFailure()
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full to fill");
    // Every write fails there, as on a full disk: the program says so once,
    // runs on, and its exit status tells a script that the trace is not whole.
    QProcess *process = start({QStringLiteral("--port=sim"), QStringLiteral("--trace=/dev/full")});
    QVERIFY(process->waitForStarted());
    // Each read empties the process's buffer and may bring only part of a line, so the pieces are
    // gathered here until the words appear.
    QString said;
    QVERIFY(QTest::qWaitFor(
        [&] {
            said += QString::fromLocal8Bit(process->readAllStandardError());
            return said.contains(QStringLiteral("cut short"));
        },
        20000));
    // The failed trace alone must not end the program; it is still running when the signal is
    // sent.
    QCOMPARE(process->state(), QProcess::Running);
    process->terminate();
    const Run run = finish(process);
    QCOMPARE(run.exitCode, 1);
    // finish() returns only what arrived after the last read above, so the two parts are joined
    // before the reports are counted. A second report made while quitting would be counted too.
    said += run.errorLines.join(QLatin1Char('\n'));
    const QStringList reports = said.split(QLatin1Char('\n')).filter(QStringLiteral("cut short"));
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports.constFirst().startsWith(QStringLiteral("tavelo: ")), qPrintable(said));
    QVERIFY2(reports.constFirst().contains(QStringLiteral("/dev/full")), qPrintable(said));
}

void TestCommandLine::qtOptionsReachQt_data()
{
    // Started with no display: only a -platform that reaches Qt lets the
    // window open. Case of the values is free.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("qtSays"); // on stderr when the option took effect

    // The mixed case in Sim, SIM and a02 in these rows checks that the values are accepted however
    // they are spelt.
    QTest::newRow("-platform") << QStringList{QStringLiteral("-platform"),
                                              QStringLiteral("offscreen"),
                                              QStringLiteral("--port=Sim")}
                               << "";
    // Offscreen needs no X server, so :99 need not exist; the option only has to be passed over
    // without an error.
    QTest::newRow("--platform=, X11's -display and a style")
        << QStringList{QStringLiteral("--platform=offscreen"),
                       QStringLiteral("-display"),
                       QStringLiteral(":99"),
                       QStringLiteral("-style"),
                       QStringLiteral("Fusion"),
                       QStringLiteral("--port=SIM"),
                       QStringLiteral("--rom=a02")}
        << "";
    // Qt prints this count when the application ends, which shows that the option got as far as
    // QApplication.
    QTest::newRow("a QApplication option")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"),
                       QStringLiteral("-widgetcount"), QStringLiteral("--port=sim")}
        << "Widgets left";
}

void TestCommandLine::qtOptionsReachQt()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, qtSays);

    const QString path = m_dir->filePath(QStringLiteral("t.txt"));
    // start() has removed QT_QPA_PLATFORM, so the platform can come only from the arguments. The
    // trace is added to every row because it shows that the start-up went through.
    QProcess *process = start(arguments << QStringLiteral("--trace=") + path, Display::None);
    QVERIFY(reachesStartUp(process, path));
    process->terminate();
    const Run run = finish(process);
    QCOMPARE(run.exitCode, 0);
    // Rows with no expected words leave stderr unchecked.
    if (!qtSays.isEmpty())
        QVERIFY2(run.errorLines.join(QLatin1Char('\n')).contains(qtSays),
                 qPrintable(run.errorLines.join(QLatin1Char('\n'))));
}

void TestCommandLine::printShowsTheModule_data()
{
    // Run with no display; the delay of 1 ms keeps them quick and is still
    // long enough for the module.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input"); // on standard input
    QTest::addColumn<QString>("shown");    // stdout

    const QStringList sim{QStringLiteral("--port=sim"), QStringLiteral("--delay=1")};
    // The text is 32 characters and breaks purely by column: the first row takes 16, "Hello, this
    // text", and the second begins with the space that follows.
    QTest::newRow("2x16, a text that wraps")
        << sim + QStringList{QStringLiteral("--display=2x16"), QStringLiteral("--print"),
                             QStringLiteral("Hello, this text wraps over rows")}
        << QByteArray() << "Hello, this text\n wraps over rows\n";
    // A line break ends the row once, as from the text box.
    QTest::newRow("4x20, a line break")
        << sim + QStringList{QStringLiteral("--lcd=4x20"), QStringLiteral("--print"),
                             QStringLiteral("build\nok")}
        << QByteArray()
        << "build               \nok                  \n                    \n"
           "                    \n";
    // An empty text still shows the whole module: eight blanks and a line break.
    QTest::newRow("1x8, empty text")
        << sim + QStringList{QStringLiteral("--display=1x8"), QStringLiteral("--print"), QString()}
        << QByteArray() << "        \n";
    // The second line has 19 characters: 16 fill row two and "ing" goes on to row three. The line
    // break at the end of the input adds no visible text, so row four is blank.
    QTest::newRow("4x16 by default, standard input")
        << sim + QStringList{QStringLiteral("--print"), QStringLiteral("-")}
        << QByteArray("IP 10.0.0.1\nup 3 days, wrapping\n")
        << "IP 10.0.0.1     \nup 3 days, wrapp\ning             \n                \n";
    // Standard input is read as Load reads a file.
    QTest::newRow("1x8, standard input with a byte-order mark")
        << sim + QStringList{QStringLiteral("--display=1x8"), QStringLiteral("--print"),
                             QStringLiteral("-")}
        << QByteArray("\xEF\xBB\xBFok") << "ok      \n";
    // A minus sign in the first of eight cells: its dots, then blank cells.
    const auto minusAtRow = [](int lit) {
        // The picture has eight lines, one for each dot row, and each line has eight cells of five
        // dots with a space between them. That makes 5 + 7 * 6 = 47 characters, of which only the
        // first cell of line "lit" is set.
        QString dots;
        for (int row = 0; row < 8; ++row)
            dots += QLatin1String(row == lit ? "#####" : ".....") +
                    QStringLiteral(" .....").repeated(7) + QLatin1Char('\n');
        return dots;
    };
    // Rows count from 0, so 3 is the fourth line from the top.
    QTest::newRow("1x8, dots") << sim + QStringList{QStringLiteral("--display=1x8"),
                                                    QStringLiteral("--dots"),
                                                    QStringLiteral("--print"), QStringLiteral("-")}
                               << QByteArray("-") << minusAtRow(3);
    // The start's ROM reaches the module: the European one draws a row lower.
    QTest::newRow("1x8, dots of the European ROM")
        << sim + QStringList{QStringLiteral("--display=1x8"), QStringLiteral("--rom=a02"),
                             QStringLiteral("--dots"), QStringLiteral("--print"),
                             QStringLiteral("-")}
        << QByteArray("-") << minusAtRow(4);
    // Typed text in the A00 ROM's own letters: u umlaut, beta for the sharp
    // s, the semi-voiced mark for the degree sign.
    QTest::newRow("1x16, Gruesse 25 degrees C on A00")
        << sim + QStringList{QStringLiteral("--lcd=1x16"), QStringLiteral("--print"),
                             QStringLiteral("Grüße 25°C")}
        << QByteArray() << QStringLiteral("Grüβe 25ﾟC      \n");
    // One string for each of the eight dot rows of the first cell, followed as above by seven
    // blank cells.
    QString umlaut;
    for (const char *row : {".#.#.", ".....", "#...#", "#...#", "#...#", "#...#", "#..##", ".##.#"})
        umlaut += QLatin1String(row) + QStringLiteral(" .....").repeated(7) + QLatin1Char('\n');
    QTest::newRow("1x8, dots of A00's u umlaut")
        << sim + QStringList{QStringLiteral("--display=1x8"), QStringLiteral("--dots"),
                             QStringLiteral("--print"), QStringLiteral("ü")}
        << QByteArray() << umlaut;
}

void TestCommandLine::printSaysWhatTheRomLacks_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("said");

    // é is shown as its base letter e, and € as a question mark. Both count as lacking in the
    // message, although the first is still readable; six blanks fill the row of eight.
    QTest::newRow("decomposed and substituted")
        << QStringList() << "e?      \n"
        << QStringList{QStringLiteral("tavelo: 2 characters not in the A00 ROM: é, €")};
    // Both characters now have a drawn pattern, and the printed text shows each as the square
    // U+25A1. Nothing was lost, so stderr has to be empty.
    QTest::newRow("drawn into CGRAM: nothing to say")
        << QStringList{QStringLiteral("--cgram-fallback")} << QStringLiteral("\u25A1\u25A1      \n")
        << QStringList();
}

void TestCommandLine::printSaysWhatTheRomLacks()
{
    QFETCH(QStringList, options);
    QFETCH(QString, shown);
    QFETCH(QStringList, said);

    // The text is the same in both rows, and a row's own options come after it on the command
    // line.
    const Run run = finish(start(
        QStringList{QStringLiteral("--port=sim"), QStringLiteral("--delay=1"),
                    QStringLiteral("--lcd=1x8"), QStringLiteral("--print"), QStringLiteral("é€")} +
            options,
        Display::None));
    // A replaced character is reported but is no failure, unlike the bytes missed in
    // printSaysWhatTheModuleMissed().
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.output, shown);
    QCOMPARE(run.errorLines, said);
}

void TestCommandLine::printShowsTheModule()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, shown);

    QProcess *process = start(arguments, Display::None);
    process->write(input);
    // The channel closes once the input has been written, which gives a program reading standard
    // input its end of file. Rows without input get an empty one.
    process->closeWriteChannel();
    const Run run = finish(process);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.errorLines, QStringList());
    // Compared exactly, so the blanks that fill each row and the last line break count as well.
    QCOMPARE(run.output, shown);
}

void TestCommandLine::printSaysWhatTheModuleMissed()
{
    // At delay 0 nothing waits for the module, the start-up's instructions
    // included: it misses bytes, and a script learns so.
    const Run run = finish(start({QStringLiteral("--port=sim"), QStringLiteral("--delay=0"),
                                  QStringLiteral("--print"), QStringLiteral("Hello")},
                                 Display::None));
    // Not 0, although the program ran to its end: what the module shows may not be the text.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.errorLines.size(), 1);
    // How many bytes are missed depends on the timing, so the pattern accepts any number that does
    // not start with 0, and both "byte" and "bytes".
    static const QRegularExpression said(QStringLiteral(
        "^tavelo: the module missed [1-9][0-9]* bytes? while busy; a longer --delay gives it "
        "time$"));
    QVERIFY2(said.match(run.errorLines.constFirst()).hasMatch(), qPrintable(run.errorLines[0]));
}

void TestCommandLine::printEndsOnATerminationSignal()
{
    // Two seconds a pause: without the signal the start-up alone would take
    // 42 s.
    const QString path = m_dir->filePath(QStringLiteral("print.vcd"));
    QProcess *process = start({QStringLiteral("--port=sim"), QStringLiteral("--delay=2000"),
                               QStringLiteral("--trace=") + path, QStringLiteral("--print"),
                               QStringLiteral("Hello")},
                              Display::None);
    QVERIFY(process->waitForStarted());
    // The first byte of the start-up, 0x30, on the data register (K).
    QVERIFY(
        QTest::qWaitFor([&] { return readTrace(path).contains(QStringLiteral("r48 K")); }, 20000));
    // The clock starts once the first byte is out, so the time the program takes to load is not
    // counted.
    QElapsedTimer took;
    took.start();
    process->terminate();
    const Run run = finish(process);
    // Less than one pause of 2000 ms, so the signal has to interrupt a pause under way; a program
    // that looked for it only between pauses could take longer.
    QVERIFY2(took.elapsed() < 1500, qPrintable(QString::number(took.elapsed())));
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = readTrace(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The closing time, as after a whole run.
    QVERIFY2(lines.constLast().startsWith(QLatin1Char('#')), qPrintable(lines.constLast()));
    // 72 is 0x48, the H of "Hello": the text was never begun.
    QVERIFY(!readTrace(path).contains(QStringLiteral("r72 K")));
}

// The manual page is written by hand: an option that --help shows and the
// manual does not is one a packager's user cannot look up.
void TestCommandLine::manualNamesEveryOption()
{
    QFile manual(QStringLiteral(TAVELO_MANUAL));
    QVERIFY(manual.open(QIODevice::ReadOnly));
    // A manual page's source writes a hyphen as \- so that it stays a plain minus sign; without
    // its backslashes, \-\-trace can be found as --trace.
    const QString page = QString::fromUtf8(manual.readAll()).remove(QLatin1Char('\\'));
    const Run run = finish(start({QStringLiteral("--help")}, Display::None));
    QCOMPARE(run.exitCode, 0);
    // Matches the start of a help line: spaces, perhaps a short option as in "-h, ", then the long
    // one, which is captured without its value. The multiline option lets ^ match at each line and
    // not only at the start of the output.
    static const QRegularExpression option(QStringLiteral("^ +(?:-\\w, )?(--[\\w-]+)"),
                                           QRegularExpression::MultilineOption);
    // All the missing names are gathered first, so that one failure shows the whole list.
    QStringList missing;
    for (const QRegularExpressionMatch &match : option.globalMatch(run.output))
        if (!page.contains(match.captured(1)))
            missing << match.captured(1);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
}

void TestCommandLine::serveRefusesATakenAddress_data()
{
    QTest::addColumn<bool>("headless");
    QTest::newRow("headless") << true;
    QTest::newRow("with the windows") << false;
}

// The program has to give up when another socket already listens on the address it should serve,
// with windows or without.
void TestCommandLine::serveRefusesATakenAddress()
{
    QFETCH(bool, headless);
    QTcpServer taken;
    // With no port given the system picks a free one. The socket stays open until the test
    // returns, so the address is taken for as long as the program runs.
    QVERIFY(taken.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("127.0.0.1:%1").arg(taken.serverPort());
    const QString trace = m_dir->filePath(QStringLiteral("t.txt"));
    QStringList arguments{QStringLiteral("--port=sim"), QStringLiteral("--serve=") + address,
                          QStringLiteral("--trace=") + trace};
    if (headless)
        arguments << QStringLiteral("--headless");
    // Headless has to manage without any display; with windows the offscreen platform is needed,
    // so that only the address can be at fault.
    const Run run = finish(start(arguments, headless ? Display::None : Display::Offscreen));
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.errorLines.size(), 1);
    // Only the beginning is compared, as the reason after the colon is not fixed here.
    QVERIFY2(run.errorLines.constFirst().startsWith(
                 QStringLiteral("tavelo: cannot listen on %1: ").arg(address)),
             qPrintable(run.errorLines.constFirst()));
    // Refused before the module was initialised.
    QVERIFY(!readTrace(trace).contains(QStringLiteral("instruction")));
}

// Makes a main() with a QCoreApplication, so the test itself needs no display. The class is
// declared in this .cpp file, which is why its generated .moc has to be included after it.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
