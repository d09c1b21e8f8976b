#include "sim/PortDevice.h"
#include "sim/SimulatedBackend.h"
#include "sim/SimulatedLcdPort.h"
#include "sim/SimulatedPortIo.h"

#include <QTest>

namespace {

// Remembers what the port told it.
struct ProbeDevice : PortDevice {
    QStringList seen;
    void portWritten(Register reg, std::uint8_t data, std::uint8_t control,
                     std::uint64_t timeUs) override
    {
        seen << QStringLiteral("%1:%2/%3@%4")
                    .arg(int(reg))
                    .arg(data, 2, 16, QLatin1Char('0'))
                    .arg(control, 2, 16, QLatin1Char('0'))
                    .arg(timeUs);
    }
};

} // namespace

class TestSimulatedPortIo : public QObject {
    Q_OBJECT

private slots:
    void registers_data();
    void registers();
    void deviceSeesWritesOfItsPortOnly();
    void backendOpensTheModuleOnItsPorts();
};

void TestSimulatedPortIo::registers_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("readBack");

    for (const int base : {0x378, 0x278, 0x3BC}) {
        const QByteArray name = QByteArray::number(base, 16);
        QTest::addRow("%s data keeps its byte", name.constData()) << base << 0xA5 << 0xA5;
        QTest::addRow("%s status reads idle", name.constData()) << base + 1 << 0x00 << 0x78;
        QTest::addRow("%s control keeps its bits", name.constData()) << base + 2 << 0x0C << 0x0C;
    }
    QTest::newRow("no port reads 0xFF") << 0x380 << 0x12 << 0xFF;
    QTest::newRow("address 0 reads 0xFF") << 0x0 << 0x12 << 0xFF;
    QTest::newRow("top address reads 0xFF") << 0xFFFF << 0x12 << 0xFF;
}

void TestSimulatedPortIo::registers()
{
    QFETCH(int, address);
    QFETCH(int, written);
    QFETCH(int, readBack);

    SimulatedPortIo io;
    io.write(std::uint16_t(address), std::uint8_t(written));
    QCOMPARE(int(io.read(std::uint16_t(address))), readBack);
}

void TestSimulatedPortIo::deviceSeesWritesOfItsPortOnly()
{
    std::uint64_t now = 100;
    SimulatedPortIo io([&now] { return now++; });
    ProbeDevice probe;
    QVERIFY(io.attach(0x378, &probe));
    QVERIFY(!io.attach(0x379, &probe));

    io.write(0x378, 0x41);
    io.write(0x37A, 0x04);
    io.write(0x379, 0x00); // status keeps nothing: no news for the device
    io.write(0x278, 0x42); // another port
    io.write(0x37A, 0x00);
    QCOMPARE(probe.seen, QStringList({"0:41/00@100", "2:41/04@101", "2:41/00@102"}));

    io.attach(0x378, nullptr);
    io.write(0x37A, 0x04);
    QCOMPARE(probe.seen.size(), 3);
}

void TestSimulatedPortIo::backendOpensTheModuleOnItsPorts()
{
    std::uint64_t now = 7;
    const PortBackend backend =
        choosePortBackend(SimulatedBackend, {simulatedBackendOpener([&now] { return now; })});
    QVERIFY(backend.io);
    SimulatedLcdPort *simulated = asSimulated(backend.io.get());
    QVERIFY(simulated);
    backend.io->write(0x278, 0x5A);
    QCOMPARE(int(backend.io->read(0x278)), 0x5A);
    QVERIFY(backend.notes.empty());
}

QTEST_GUILESS_MAIN(TestSimulatedPortIo)
#include "tst_simulatedportio.moc"
