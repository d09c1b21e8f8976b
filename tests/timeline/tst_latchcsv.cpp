#include "SimulatedModuleRig.h"
#include "timeline/BusRecorder.h"
#include "timeline/LatchCsv.h"
#include "timeline/RecordingReader.h"

#include <QTest>

class TestLatchCsv : public QObject {
    Q_OBJECT

private slots:
    void writesEveryLatch();
};

void TestLatchCsv::writesEveryLatch()
{
    SimulatedModuleRig rig;
    BusRecorder recorder;
    rig.observed.addObserver(&recorder);
    rig.link.SetPortBase(0x378);
    rig.link.setDelayMs(1);
    // Commas and quotes in the meaning, a lost byte, and a byte in halves.
    rig.link.cycles(AllPauses).instruction(0x38);
    rig.link.cycles(AllPauses).data(',');
    rig.link.setDelayMs(0);
    rig.link.WriteInstruction(0x01);
    rig.nowUs += 300;
    rig.link.cycles(PauseAfterByte).data('"');
    rig.link.setDelayMs(1);
    rig.link.cycles(AllPauses).instruction(0x28);
    rig.link.cycles(AllPauses).data(0x40);
    rig.link.cycles(AllPauses).data(0x10);
    RecordingReader reader(recorder, 0x378, 270);
    reader.catchUp();
    QCOMPARE(LatchCsv::text(reader.decoder()),
             QStringLiteral(
                 "time_s,rise_us,fall_us,kind,value,meaning,executed,timing_failures\n"
                 "0.002000,1000,2000,instruction,0x38,\"function set: 8-bit, 2 lines, 5x8\",yes,\n"
                 "0.005000,4000,5000,data,0x2C,\"','\",yes,\n"
                 "0.006000,6000,6000,instruction,0x01,clear display,yes,\n"
                 "0.006300,6300,6300,data,0x22,\"'\"\"'\",no,execution time\n"
                 "0.008300,7300,8300,instruction,0x28,\"function set: 4-bit, 2 lines, 5x8\",yes,\n"
                 "0.011300,10300,11300,data,0x40,high half,yes,\n"
                 "0.014300,13300,14300,data,0x41,\"low half, 'A'\",yes,\n"));
}

QTEST_APPLESS_MAIN(TestLatchCsv)
#include "tst_latchcsv.moc"
