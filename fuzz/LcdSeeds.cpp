// Writes the simulated module's seed corpus: the port writes of the start-up
// initialisation, and of a text that wraps, on each display type, as the
// program makes them; and a module driven over four lines. In the format of
// PortStream.h. `fuzz_lcdseeds DIR`.
#include "PortStream.h"

#include "hd44780/LcdWiring.h"
#include "hd44780/PanelGeometry.h"
#include "lcd/LcdLink.h"
#include "lcd/TextSender.h"
#include "platform/ParallelPort.h"
#include "platform/PortIo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int Base = ParallelPort::DefaultBase;

// Takes the writes with the time between them: a pause moves the clock on,
// and a port write itself takes a microsecond.
class StreamPort : public PortIo {
public:
    std::vector<std::uint8_t> bytes{0, 0, 0}; // 270 kHz, ROM A00

    void write(std::uint16_t address, std::uint8_t value) override
    {
        PortStream::appendWrite(bytes, address - Base, value, m_sinceLastUs + 1);
        m_sinceLastUs = 0;
    }
    std::uint8_t read(std::uint16_t) override { return 0xFF; }
    void pause(std::chrono::microseconds us) { m_sinceLastUs += std::uint64_t(us.count()); }

private:
    std::uint64_t m_sinceLastUs = 0;
};

// Initialisation by instruction for four lines (0x3 three times with the
// datasheet's waits, then 0x2), a function set, a clear and a word, each byte
// in two nibbles; D3-D0 stay high, as the module's pull-ups hold them when
// unwired.
std::vector<std::uint8_t> fourBitStream()
{
    std::vector<std::uint8_t> bytes{0, 0, 0}; // 270 kHz, ROM A00
    const auto transfer = [&bytes](bool isData, int nibble, std::uint64_t afterUs) {
        const std::uint8_t control = isData ? 0 : LcdWiring::SelectBit;
        PortStream::appendWrite(bytes, LcdWiring::Data, std::uint8_t(nibble << 4 | 0x0F), afterUs);
        PortStream::appendWrite(bytes, LcdWiring::Control, control | LcdWiring::EnableBit, 1);
        PortStream::appendWrite(bytes, LcdWiring::Control, control, 1);
    };
    transfer(false, 0x3, 15000);
    transfer(false, 0x3, 4200);
    transfer(false, 0x3, 150);
    transfer(false, 0x2, 150);
    const auto byte = [&transfer](bool isData, std::uint8_t value, std::uint64_t afterUs) {
        transfer(isData, value >> 4, afterUs);
        transfer(isData, value & 0x0F, 1);
    };
    for (const std::uint8_t instruction : {0x28, 0x08, 0x01})
        byte(false, instruction, 150);
    byte(false, 0x06, 2000); // after the clear
    byte(false, 0x0C, 150);
    for (const char c : {'H', 'e', 'l', 'l', 'o'})
        byte(true, std::uint8_t(c), 150);
    return bytes;
}

bool save(const QString &path, const std::vector<std::uint8_t> &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size())) ==
               qint64(bytes.size());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(dir);
    for (const auto type : PanelGeometry::DisplayTypes) {
        StreamPort port;
        LcdLink link(
            port, [&port](std::chrono::microseconds us, const ProgramEnding &) { port.pause(us); });
        // At the port the stream's registers count from.
        link.SetPortBase(Base);
        link.InitializeDisplay(InitVariant::StartUp);
        const QString caption = QString::fromStdString(PanelGeometry::caption(type));
        link.display().selectType(type);
        TextSender sender(link);
        sender.send(LcdText::fromBytes(
            "Hello, world!\r\nA text that runs over every row of the display \xA5\x7E."));
        if (!save(dir + QStringLiteral("/wrap-") + caption, port.bytes)) {
            std::fprintf(stderr, "fuzz_lcdseeds: cannot write to %s\n", qPrintable(dir));
            return 1;
        }
    }
    if (!save(dir + QStringLiteral("/fourbit-init"), fourBitStream())) {
        std::fprintf(stderr, "fuzz_lcdseeds: cannot write to %s\n", qPrintable(dir));
        return 1;
    }
    return 0;
}
