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

    bool ready() const { return m_master >= 0; }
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
            put(bridgeGreeting(frame.seq, 256, "PTY board"));
            return;
        }
        for (const BridgeOp &op : bridgeOps(frame.payload)) {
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

    int m_master = -1;
    int m_slave = -1;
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

} // namespace

// The program on a bridge board through a real serial line: Qt Serial Port
// on a pseudo-terminal, the start-up on the board, and a pulled cable.
class TestSerialBridge : public QObject {
    Q_OBJECT

private slots:
    void startsOnTheBoardAndSurvivesItsLoss();
    void printsThroughTheBoardWithItsPauses();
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
    QVERIFY(QTest::qWaitFor(
        [&] {
            board.serve();
            return program.state() == QProcess::NotRunning;
        },
        30000));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(board.latched(), StartUp + QList<int>({'H', 'i'}));
    // Start-up: 21 pauses of the delay; each character: one.
    QVERIFY2(board.pausedMicros() >= (21 + 2) * 1000,
             qPrintable(QString::number(board.pausedMicros())));
}

QTEST_GUILESS_MAIN(TestSerialBridge)
#include "tst_serialbridge.moc"
