#include "BoardSide.h"
#include "bridge/BridgeFrame.h"
#include "bridge_protocol.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A bridge board at the end of a pseudo-terminal: it answers the greeting
// and every run, and keeps the bytes that E's falling edges latched.
class PtyBoard {
public:
    PtyBoard()
    {
        int slave = -1;
        char name[64] = {};
        if (openpty(&m_master, &slave, name, nullptr, nullptr) != 0)
            return;
        // The slave stays open here until the program has it, so that the
        // line does not hang up in between.
        m_slave = slave;
        m_name = QString::fromLocal8Bit(name);
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    }
    ~PtyBoard()
    {
        unplug();
        if (m_slave >= 0)
            ::close(m_slave);
    }

    // The protocol version it greets with, and the outcome of its I2C
    // writes (0: acknowledged).
    std::uint8_t version = BRIDGE_PROTOCOL_VERSION;
    std::uint8_t i2cOutcome = 0;

    bool ready() const { return m_master >= 0; }
    int runs() const { return m_runs; }
    // The I2C clock chosen, -1 for none.
    int i2cClock() const { return m_i2cClock; }
    // What the backpack's E falls latched: RS, then the nibble on DB7-DB4.
    const QList<QPair<bool, int>> &nibbles() const { return m_nibbles; }
    QString device() const { return m_name; }
    const QList<int> &latched() const { return m_latched; }
    std::uint64_t pausedMicros() const { return m_pausedMicros; }

    // Answers whatever has arrived; call it again and again.
    void serve()
    {
        std::uint8_t buffer[4096];
        ssize_t count;
        while (m_master >= 0 && (count = ::read(m_master, buffer, sizeof buffer)) > 0) {
            m_reader.feed(buffer, std::size_t(count));
            while (const auto result = m_reader.next())
                answer(result->frame);
        }
    }

    // As a pulled cable: the program's side of the line is gone.
    void unplug()
    {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }

private:
    void put(const BridgeFrame &frame)
    {
        const std::vector<std::uint8_t> bytes = encodeBridgeFrame(frame);
        if (::write(m_master, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
            qWarning("the pseudo-terminal took less than a frame");
    }

    void answer(const BridgeFrame &frame)
    {
        if (frame.type == BRIDGE_HELLO) {
            put(bridgeGreeting(frame.seq, 256, "PTY board", version));
            return;
        }
        ++m_runs;
        for (const BridgeOp &op : bridgeOps(frame.payload)) {
            if (op.code == BRIDGE_OP_I2C_CLOCK)
                m_i2cClock = int(op.argument);
            if (op.code == BRIDGE_OP_I2C_WRITE && i2cOutcome)
                put({BRIDGE_I2C_FAILED, frame.seq, {i2cOutcome, 0, std::uint8_t(op.argument)}});
            else if (op.code == BRIDGE_OP_I2C_WRITE)
                expander(op.bytes);
            if (op.code == BRIDGE_OP_WRITE_DATA)
                m_data = std::uint8_t(op.argument);
            if (op.code == BRIDGE_OP_WRITE_CONTROL) {
                const bool enable = op.argument & 0x04;
                if (m_enable && !enable)
                    m_latched << m_data;
                m_enable = enable;
            }
            if (op.code == BRIDGE_OP_PAUSE_US || op.code == BRIDGE_OP_PAUSE_MS)
                m_pausedMicros += op.argument * (op.code == BRIDGE_OP_PAUSE_MS ? 1000u : 1u);
            if (op.code == BRIDGE_OP_READ)
                put({BRIDGE_VALUE, frame.seq, {std::uint8_t(op.argument), 0x78}});
        }
        put({BRIDGE_ACK, frame.seq, {}});
    }

    // The common backpack map: P0 RS, P1 R/W, P2 E, P4-P7 DB4-DB7.
    void expander(const std::vector<std::uint8_t> &bytes)
    {
        for (const std::uint8_t outputs : bytes) {
            if ((m_outputs & 0x04) && !(outputs & 0x04) && !(outputs & 0x02))
                m_nibbles << qMakePair((outputs & 0x01) != 0, outputs >> 4);
            m_outputs = outputs;
        }
    }

    int m_master = -1;
    int m_slave = -1;
    int m_runs = 0;
    int m_i2cClock = -1;
    std::uint8_t m_outputs = 0xFF;
    QList<QPair<bool, int>> m_nibbles;
    QString m_name;
    BridgeFrameReader m_reader;
    std::uint8_t m_data = 0;
    bool m_enable = false;
    QList<int> m_latched;
    std::uint64_t m_pausedMicros = 0;
};

// The LCD's start-up initialisation, as the board latches it.
const QList<int> StartUp{0x30, 0x30, 0x30, 0x38, 0x08, 0x01, 0x06, 0x0C};

// The program without a display, on the board's line, with more arguments.
void startOnBoard(QProcess *program, const QTemporaryDir &runtime, const PtyBoard &board,
                  const QStringList &arguments = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    program->setProcessEnvironment(environment);
    program->start(QStringLiteral(TAVELO_EXECUTABLE),
                   QStringList{QStringLiteral("--port=bridge:") + board.device()} + arguments);
}

// The board answers the program until it has ended, for at most 30 s.
bool serveUntilEnded(PtyBoard &board, const QProcess &program)
{
    return QTest::qWaitFor(
        [&] {
            board.serve();
            return program.state() == QProcess::NotRunning;
        },
        30000);
}

} // namespace

// The program on a bridge board through a real serial line: Qt Serial Port
// on a pseudo-terminal, the start-up on the board, and a pulled cable.
class TestSerialBridge : public QObject {
    Q_OBJECT

private slots:
    void startsOnTheBoardAndSurvivesItsLoss();
    void printsThroughTheBoardWithItsPauses();
    void backpackOnTheBoard_data();
    void backpackOnTheBoard();
};

void TestSerialBridge::startsOnTheBoardAndSurvivesItsLoss()
{
    PtyBoard board;
    if (!board.ready())
        QSKIP("no pseudo-terminal can be opened here");
    QTemporaryDir runtime;
    QProcess program;
    startOnBoard(&program, runtime, board);
    QVERIFY(program.waitForStarted());

    // The start-up initialisation reaches the board, byte by byte.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     board.serve();
                     return board.latched().size() >= StartUp.size();
                 },
                 30000),
             qPrintable(program.readAllStandardError()));
    QCOMPARE(board.latched().mid(0, StartUp.size()), StartUp);

    // The cable pulled: said once, whether the program finds the line gone
    // or the board silent first, and the program goes on.
    board.unplug();
    const QString said = QStringLiteral("tavelo: %1: ").arg(board.device());
    QString errors;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     errors += QString::fromLocal8Bit(program.readAllStandardError());
                     return errors.contains(said);
                 },
                 20000),
             qPrintable(errors));
    QTest::qWait(500);
    errors += QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(errors.count(said), 1);
    QCOMPARE(program.state(), QProcess::Running);
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
}

// --print from a shell: the board gets the start-up and the text with their
// pauses, to be kept by its own clock, and the program ends once it has them.
void TestSerialBridge::printsThroughTheBoardWithItsPauses()
{
    PtyBoard board;
    if (!board.ready())
        QSKIP("no pseudo-terminal can be opened here");
    QTemporaryDir runtime;
    QProcess program;
    startOnBoard(&program, runtime, board,
                 {QStringLiteral("--delay=1"), QStringLiteral("--print"), QStringLiteral("Hi")});
    QVERIFY(program.waitForStarted());
    QVERIFY(serveUntilEnded(board, program));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(board.latched(), StartUp + QList<int>({'H', 'i'}));
    // Start-up: 21 pauses of the delay; each character: one.
    QVERIFY2(board.pausedMicros() >= (21 + 2) * 1000,
             qPrintable(QString::number(board.pausedMicros())));
}

void TestSerialBridge::backpackOnTheBoard_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("i2cOutcome");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error"); // DEVICE for the board's; empty: none
    QTest::addColumn<int>("runs");      // -1: any

    QTest::newRow("prints through the backpack") << BRIDGE_PROTOCOL_VERSION << 0 << 0 << "" << -1;
    QTest::newRow("nothing at the address")
        << BRIDGE_PROTOCOL_VERSION << BRIDGE_I2C_ADDRESS_NACK << 2
        << "tavelo: no device answers at 0x27 on DEVICE (the bridge's I2C bus); backpacks are "
           "usually at 0x27 or 0x3F"
        << 1;
    QTest::newRow("firmware of version 1")
        << 1 << 0 << 2
        << "tavelo: DEVICE: the bridge board's firmware is version 1 and has no I2C; flash this "
           "program's firmware (make firmware)"
        << 0;
}

// --wiring=i2c on a bridge: the backpack's address probed through the board
// at the start, and the text as I2C writes on the board's bus.
void TestSerialBridge::backpackOnTheBoard()
{
    QFETCH(int, version);
    QFETCH(int, i2cOutcome);
    QFETCH(int, status);
    QFETCH(QString, error);
    QFETCH(int, runs);

    PtyBoard board;
    if (!board.ready())
        QSKIP("no pseudo-terminal can be opened here");
    board.version = std::uint8_t(version);
    board.i2cOutcome = std::uint8_t(i2cOutcome);
    QTemporaryDir runtime;
    QProcess program;
    startOnBoard(&program, runtime, board,
                 {QStringLiteral("--wiring=i2c"), QStringLiteral("--i2c-clock=400k"),
                  QStringLiteral("--delay=1"), QStringLiteral("--print"), QStringLiteral("Hi")});
    QVERIFY(program.waitForStarted());
    QVERIFY(serveUntilEnded(board, program));
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError()).trimmed();
    QCOMPARE(errors, QString(error).replace(QStringLiteral("DEVICE"), board.device()));
    QCOMPARE(program.exitCode(), status);
    if (runs >= 0)
        QCOMPARE(board.runs(), runs);
    if (status != 0)
        return;
    QCOMPARE(board.i2cClock(), int(BRIDGE_I2C_400KHZ));
    // The text's two characters, each as two nibbles with RS high.
    const QList<QPair<bool, int>> text{{true, 0x4}, {true, 0x8}, {true, 0x6}, {true, 0x9}};
    QVERIFY(board.nibbles().size() > text.size());
    QCOMPARE(board.nibbles().mid(board.nibbles().size() - text.size()), text);
}

QTEST_GUILESS_MAIN(TestSerialBridge)
#include "tst_serialbridge.moc"
