/*
 * Checks how a port backend is chosen by name, or by trying one after another for "auto", and what
 * is reported about the choice. Fake openers succeed or refuse as a table row says and log each
 * call, so a row fixes the order of attempts as well as the outcome. Two further tests use the
 * system's own openers: one with paths into an empty directory, to see the error for a machine
 * without ports, and one to compare the offered names with the openers.
 */
#include "platform/PortBackend.h"
#include "sim/SimulatedLcdPort.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Backends that open or fail as the test says, and log how they were asked.
std::vector<PortBackendOpener> fakeBackends(const QString &working, QStringList *calls)
{
    // The order of this list matters: auto is expected to try the openers from front to back.
    std::vector<PortBackendOpener> openers;
    for (const char *name : {"ppdev", "direct", "sim"}) {
        const std::string backend = name;
        // Splitting first makes this a match of whole words, so "direct sim" lets exactly those
        // two open.
        const bool works = working.split(QLatin1Char(' ')).contains(QLatin1String(name));
        // Captured by value because backend and works end with each turn of the loop, while the
        // opener runs later. Only the pointer calls is copied, so the list it points to must
        // outlive the openers.
        openers.push_back({backend, [=](bool automatic) {
                               *calls << QStringLiteral("%1%2").arg(
                                   QString::fromStdString(backend),
                                   automatic ? QStringLiteral("(auto)") : QString());
                               OpenedPort opened;
                               // A refusal leaves io null and gives a reason; a success gives a
                               // port and a description. The reason turns up again in the notes or
                               // in the final error.
                               if (!works) {
                                   opened.error = backend + " refused";
                                   return opened;
                               }
                               opened.io = std::make_unique<SimulatedLcdPort>();
                               opened.description = backend + " opened";
                               return opened;
                           }});
    }
    return openers;
}

} // namespace

class TestPortBackend : public QObject {
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
    void systemPpdevWithoutPorts();
    void namesAreTheOpeners();
};

void TestPortBackend::choice_data()
{
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QString>("working");
    // The openers asked, in order; "(auto)" marks those called with automatic set to true.
    QTest::addColumn<QString>("calls");
    QTest::addColumn<QString>("taken"); // empty when it failed
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("error");

    // The first success ends the search: direct and sim would work too, but are not asked.
    QTest::newRow("auto takes ppdev first") << "auto"
                                            << "ppdev direct sim"
                                            << "ppdev(auto)"
                                            << "ppdev"
                                            << "port backend ppdev: ppdev opened"
                                            << "";
    QTest::newRow("auto falls back to direct")
        << "auto"
        << "direct sim"
        << "ppdev(auto) direct(auto)"
        << "direct"
        << "ppdev passed over: ppdev refused | port backend direct: direct opened"
        << "";
    // With only sim working, the two refusals leave one note each, in the order tried, before the
    // note on the backend taken.
    QTest::newRow("auto falls back to the simulation")
        << "auto"
        << "sim"
        << "ppdev(auto) direct(auto) sim(auto)"
        << "sim"
        << "ppdev passed over: ppdev refused | direct passed over: direct refused | "
           "port backend sim: sim opened"
        << "";
    // A backend asked for by name is the only one tried. Its refusal becomes the error itself,
    // without the "passed over" note that auto would leave, although direct and sim would have
    // opened.
    QTest::newRow("explicit ppdev that fails does not fall back") << "ppdev"
                                                                  << "direct sim"
                                                                  << "ppdev"
                                                                  << ""
                                                                  << ""
                                                                  << "ppdev refused";
    QTest::newRow("explicit direct asks no one else") << "direct"
                                                      << "ppdev direct sim"
                                                      << "direct"
                                                      << "direct"
                                                      << ""
                                                      << "";
    QTest::newRow("explicit direct that fails") << "direct"
                                                << "ppdev sim"
                                                << "direct"
                                                << ""
                                                << ""
                                                << "direct refused";
    QTest::newRow("explicit sim") << "sim"
                                  << "sim"
                                  << "sim"
                                  << "sim"
                                  << ""
                                  << "";
    // A name without an opener is turned down before any opener runs, hence the empty list of
    // calls.
    QTest::newRow("unknown name") << "lpt"
                                  << "ppdev direct sim"
                                  << ""
                                  << ""
                                  << ""
                                  << "unknown port backend 'lpt'";
}

void TestPortBackend::choice()
{
    QFETCH(QString, requested);
    QFETCH(QString, working);
    QFETCH(QString, calls);
    QFETCH(QString, taken);
    QFETCH(QString, notes);
    QFETCH(QString, error);

    QStringList log;
    // The openers write into log, so it is declared before them and compared only after the choice
    // is made.
    const PortBackend backend =
        choosePortBackend(requested.toStdString(), fakeBackends(working, &log));
    QCOMPARE(log.join(QLatin1Char(' ')), calls);
    // An empty "taken" stands for failure, in which case there must be no port; the name is then
    // not compared.
    QCOMPARE(backend.io != nullptr, !taken.isEmpty());
    if (!taken.isEmpty())
        QCOMPARE(QString::fromStdString(backend.name), taken);
    QStringList noteLines;
    for (const std::string &note : backend.notes)
        noteLines << QString::fromStdString(note);
    QCOMPARE(noteLines.join(QStringLiteral(" | ")), notes);
    QCOMPARE(QString::fromStdString(backend.error), error);
}

void TestPortBackend::systemPpdevWithoutPorts()
{
    QTemporaryDir dir;
    PpdevPortIo::Paths paths;
    // Both paths lead into the temporary directory, so parallel ports of the machine running the
    // test cannot change the outcome.
    paths.procRoot = dir.path().toStdString();
    paths.devicePrefix = dir.filePath(QStringLiteral("parport")).toStdString();
    const PortBackend backend = choosePortBackend("ppdev", systemPortBackends(paths));
    QVERIFY(!backend.io);
    QCOMPARE(QString::fromStdString(backend.error),
             dir.path() + QStringLiteral(": no parallel port listed (load the parport_pc "
                                         "module: modprobe parport_pc)"));
}

void TestPortBackend::namesAreTheOpeners()
{
    // The command line offers these names: each must reach an opener.
    const std::vector<PortBackendOpener> openers = systemPortBackends();
    // "auto" is no opener but a way of choosing among them, so it is put in front by hand.
    QStringList expected{QStringLiteral("auto")};
    for (const PortBackendOpener &opener : openers)
        expected << QString::fromStdString(opener.name);
    QStringList names;
    for (const std::string &name : portBackendNames(openers))
        names << QString::fromStdString(name);
    QCOMPARE(names, expected);
    // The comparison above would still hold if an opener were dropped or renamed; this one fixes
    // the actual names and their order. The simulation is not among the system's openers here.
    QCOMPARE(expected, QStringList({"auto", "ppdev", "direct"}));
}

QTEST_GUILESS_MAIN(TestPortBackend)
#include "tst_portbackend.moc"
