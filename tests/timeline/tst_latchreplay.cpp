#include "SimulatedModuleRig.h"
#include "timeline/BusRecorder.h"
#include "timeline/LatchReplay.h"
#include "timeline/RecordingReader.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// What the module held right after one latch.
struct ModuleState {
    std::array<std::uint8_t, Hd44780::DdramSize> ddram{};
    std::array<std::uint8_t, Hd44780::CgramSize> cgram{};
    std::uint8_t address = 0;
    bool inCgram = false;
    bool displayOn = false;
    bool cursorOn = false;
    bool fourBit = false;
    bool twoLines = false;
    int shift = 0;
    bool operator==(const ModuleState &) const = default;

    static ModuleState of(const Hd44780 &module)
    {
        return {module.ddram(),
                module.cgram(),
                module.addressCounter(),
                module.addressInCgram(),
                module.displayOn(),
                module.cursorOn(),
                module.fourBitInterface(),
                module.twoLines(),
                module.displayShift()};
    }
};

char *toString(const ModuleState &state)
{
    QByteArray text = "AC " + QByteArray::number(state.address, 16) +
                      (state.inCgram ? " CGRAM" : " DDRAM") + (state.fourBit ? " 4-bit" : "") +
                      " shift " + QByteArray::number(state.shift) + " \"";
    for (const std::uint8_t code : state.ddram)
        text += char(code >= 0x20 && code < 0x7F ? code : '.');
    return qstrdup(text + '"');
}

// Instructions that move the address, the memories and the interface width;
// 0x20 and 0x30 switch to four bits and back.
constexpr std::uint8_t Instructions[] = {0x01, 0x02, 0x06, 0x04, 0x07, 0x0F, 0x0C,
                                         0x10, 0x14, 0x18, 0x1C, 0x38, 0x30, 0x28,
                                         0x20, 0x48, 0x40, 0x80, 0xC5, 0xA7};

// A session on the simulated module at random delays, short enough now and
// then for the module to miss a byte. Each latch's state is kept as the
// module had it, and the reader looks at the recording every lookEvery
// bytes, the replay following it.
struct Session {
    Session(std::size_t capacity, std::uint64_t interval)
        : rig(1)
        , recorder(capacity)
        , reader(recorder, 0x378, Hd44780::DefaultOscillatorKhz)
        , replay(interval)
    {
        rig.observed.addObserver(&recorder);
        rig.link.SetPortBase(0x378);
        Hd44780 &module = rig.io.board().controller();
        module.setLatchObserver(
            [this, &module](const Hd44780::Latch &) { live.push_back(ModuleState::of(module)); });
    }

    void run(int bytes, int lookEvery)
    {
        QRandomGenerator random(4780);
        for (int i = 0; i < bytes; ++i) {
            const std::uint32_t roll = random.bounded(100);
            rig.link.setDelayMs(roll < 10 ? 0.0f : float(random.bounded(3)) / 10);
            if (roll % 3 == 0)
                rig.link.cycles(AllPauses).instruction(
                    Instructions[roll % std::size(Instructions)]);
            else
                rig.link.cycles(AllPauses).data(std::uint8_t(random.bounded(256)));
            if ((i + 1) % lookEvery == 0)
                look();
        }
        look();
    }

    void look() { replay.follow(reader, reader.catchUp()); }

    SimulatedModuleRig rig;
    BusRecorder recorder;
    RecordingReader reader;
    LatchReplay replay;
    std::vector<ModuleState> live;
};

} // namespace

enum class Known { Every, AfterFirstCopy, None };
Q_DECLARE_METATYPE(Known)

class TestLatchReplay : public QObject {
    Q_OBJECT

private slots:
    void rebuildsTheModuleAtAnyLatch_data();
    void rebuildsTheModuleAtAnyLatch();
};

void TestLatchReplay::rebuildsTheModuleAtAnyLatch_data()
{
    QTest::addColumn<int>("ringEvents");
    QTest::addColumn<int>("lookEvery"); // bytes sent between two looks
    QTest::addColumn<Known>("known");

    const int whole = int(BusRecorder::DefaultCapacity);
    QTest::newRow("whole recording") << whole << 7 << Known::Every;
    QTest::newRow("ring dropped the oldest, followed") << 1024 << 5 << Known::AfterFirstCopy;
    QTest::newRow("ring dropped before the first look") << 1024 << 100'000 << Known::None;
}

void TestLatchReplay::rebuildsTheModuleAtAnyLatch()
{
    QFETCH(int, ringEvents);
    QFETCH(int, lookEvery);
    QFETCH(Known, known);
    constexpr std::uint64_t interval = 64;
    Session session(std::size_t(ringEvents), interval);
    session.run(3000, lookEvery);

    const LatchDecoder &decoder = session.reader.decoder();
    const std::uint64_t first = decoder.firstNumber();
    const std::uint64_t end = first + decoder.latches().size();
    QVERIFY(end > first + 100);
    // The session did what it is for: lost bytes and halves of bytes.
    if (known == Known::Every) {
        const auto lost = std::count_if(decoder.latches().begin(), decoder.latches().end(),
                                        [](const DecodedLatch &latch) { return !latch.executed; });
        const auto halves = std::count_if(
            decoder.latches().begin(), decoder.latches().end(),
            [](const DecodedLatch &latch) { return latch.part == LatchPart::LowHalf; });
        QVERIFY2(lost > 0 && halves > 0,
                 qPrintable(QStringLiteral("%1 lost, %2 halves").arg(lost).arg(halves)));
    }

    if (known == Known::None) {
        QVERIFY(session.recorder.begin() > 0);
        for (std::uint64_t number = first; number < end; ++number)
            QVERIFY(!session.replay.after(decoder, number));
        return;
    }
    QCOMPARE(end, std::uint64_t(session.live.size()));
    // A copy of the model is kept before every interval-th latch; the
    // latches before the first copy still held need the lost history.
    std::uint64_t knownFrom = first;
    if (known == Known::AfterFirstCopy) {
        QVERIFY(first > 0);
        knownFrom = (first + interval - 1) / interval * interval - 1;
        QVERIFY(knownFrom > first);
        QVERIFY2(!session.replay.after(decoder, knownFrom - 1),
                 "the recording starts later than this latch");
    }
    std::vector<std::uint64_t> numbers{knownFrom, end - 1};
    QRandomGenerator random(44780);
    for (int i = 0; i < 200; ++i)
        numbers.push_back(random.bounded(qint64(knownFrom), qint64(end)));
    for (const std::uint64_t number : numbers) {
        const std::optional<Hd44780> module = session.replay.after(decoder, number);
        QVERIFY2(module, qPrintable(QString::number(number)));
        QCOMPARE(ModuleState::of(*module), session.live[number]);
    }
    QVERIFY(!session.replay.after(decoder, end));
}

QTEST_APPLESS_MAIN(TestLatchReplay)
#include "tst_latchreplay.moc"
