/*
 * Sends one text through a link to the module and, when a simulated controller is given, writes
 * out what it ends up showing. run() builds the link, hooks the followers to it, starts and
 * initialises the module, then prepares and sends the text. hookUp() and shown() stand apart from
 * run() so that another headless run can use the same steps. The exit status is 1 only when the
 * simulated module lost writes.
 */
#include "app/PrintMode.h"

#include "app/QuitOnSignal.h"
#include "app/StartOptions.h"
#include "lcd/LcdLink.h"
#include "lcd/SimulatedRom.h"
#include "lcd/TextSender.h"
#include "panel/PanelImage.h"
#include "panel/PanelText.h"
#include "sim/Hd44780.h"
#include "text/TextFile.h"

#include <QFile>

namespace {

// Works through each character row one dot line at a time, taking that line from every cell before
// moving down.
QByteArray dots(const Hd44780 &controller, PanelGeometry::DisplayType type)
{
    // The blink in its character phase: a still picture of the glass.
    const PanelImage image = PanelImage::of(controller, type, false);
    QByteArray lines;
    for (int row = 0; row < type.rows; ++row) {
        // Each dot line already ends in a newline, so one more here makes the blank line.
        if (row > 0)
            lines += '\n';
        for (std::size_t line = 0; line < CharacterRom::Glyph().size(); ++line) {
            for (int column = 0; column < type.columns; ++column) {
                if (column > 0)
                    lines += ' ';
                const std::uint8_t bits = image.cell(row, column)[line];
                // Bit 4 is the leftmost dot: 0x11 comes out as #...#.
                for (int dot = 4; dot >= 0; --dot)
                    lines += (bits >> dot) & 1 ? '#' : '.';
            }
            lines += '\n';
        }
    }
    return lines;
}

} // namespace

QString PrintMode::text(const QString &given, std::FILE *input)
{
    if (given != QLatin1String("-"))
        return given;
    // Opened on a stream it was handed, QFile leaves that stream open when it goes.
    QFile file;
    if (!file.open(input, QIODevice::ReadOnly))
        return {};
    // Decoded as Load decodes a file: a byte-order mark dropped, and bytes
    // that are not UTF-8 taken as Latin-1, the module's own one byte each.
    return decodeText(file.readAll());
}

int PrintMode::run(const StartOptions &options, const QString &text, PortIo &io,
                   LcdLink::Sleep sleep, Hd44780 *controller, std::FILE *out,
                   const std::function<void(LcdLink &)> &attach)
{
    LcdLink link(io, std::move(sleep));
    // Must come before startUp(), whose choices the ROM and attach follow.
    hookUp(link, controller, attach);
    // A signal ends the send as closing the window does: pauses cut short,
    // nothing more written, the trace closed as after any send.
    const QuitOnSignal endOnSignal(link.ending());
    link.startUp(options.choices());
    link.initializeAtStart();
    TextSender sender(link);
    const RomText prepared = sender.prepare(text, options.drawMissing);
    if (!prepared.missing.isEmpty())
        std::fprintf(stderr, "tavelo: %s\n", qPrintable(prepared.missingMessage()));
    sender.send(prepared);
    // A real port has no controller to read back, so a finished send counts as success.
    if (!controller)
        return 0;
    const QByteArray lines = shown(*controller, options);
    std::fwrite(lines.constData(), 1, std::size_t(lines.size()), out);
    std::fflush(out);
    // Checked after the picture is out and flushed, so a lossy run still prints it and then ends
    // with 1.
    if (const std::uint64_t lost = controller->lostCount()) {
        std::fprintf(stderr,
                     "tavelo: the module missed %llu %s%s while busy; a longer --delay gives "
                     "it time\n",
                     static_cast<unsigned long long>(lost),
                     controller->fourBitInterface() ? "nibble" : "byte", lost == 1 ? "" : "s");
        return 1;
    }
    return 0;
}

void PrintMode::hookUp(LcdLink &link, Hd44780 *controller,
                       const std::function<void(LcdLink &)> &attach)
{
    if (controller)
        followLinkRom(*controller, link);
    if (attach)
        attach(link);
}

QByteArray PrintMode::shown(const Hd44780 &controller, const StartOptions &options)
{
    if (options.dots)
        return dots(controller, options.display);
    QByteArray lines;
    for (const QString &row : PanelText::visibleRows(controller, options.display))
        lines += row.toUtf8() + '\n';
    return lines;
}
