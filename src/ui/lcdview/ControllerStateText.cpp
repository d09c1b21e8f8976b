/*
 * Turns the state of an Hd44780 into captions and values for display, and a count of losses into a
 * line of advice. The small helpers each word one value, and ControllerStateText::lines puts them
 * together in a fixed order. Nothing is stored here: the text is built from the controller's
 * getters at every call.
 */
#include "ui/lcdview/ControllerStateText.h"

#include "sim/Hd44780.h"

namespace {

QString onOff(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

QString address(const Hd44780 &controller)
{
    // Two hex digits, padded with a zero: a counter of 5 in DDRAM reads "DDRAM 0x05", one of 64
    // "DDRAM 0x40".
    return QStringLiteral("%1 0x%2")
        .arg(controller.addressInCgram() ? QStringLiteral("CGRAM") : QStringLiteral("DDRAM"))
        .arg(controller.addressCounter(), 2, 16, QLatin1Char('0'));
}

QString entryMode(const Hd44780 &controller)
{
    QString text =
        controller.incrementMode() ? QStringLiteral("increment") : QStringLiteral("decrement");
    // The shift is independent of the direction, so it is added to either word.
    if (controller.entryShift())
        text += QStringLiteral(", display shifts");
    return text;
}

QString lines(const Hd44780 &controller)
{
    return QStringLiteral("%1, %2")
        .arg(controller.twoLines() ? QStringLiteral("2 lines") : QStringLiteral("1 line"))
        .arg(controller.largeFont() ? QStringLiteral("5x10 dots") : QStringLiteral("5x8 dots"));
}

} // namespace

namespace ControllerStateText {

QList<Line> lines(const Hd44780 &controller)
{
    // The number and order of entries must not depend on the state, because ControllerStateView
    // matches them to its labels by position; only captions and values may vary. The call to
    // ::lines needs its colons, since a plain lines would find this function itself.
    return {
        {"stateDisplay", QStringLiteral("Display:"), onOff(controller.displayOn())},
        {"stateCursor", QStringLiteral("Cursor:"), onOff(controller.cursorOn())},
        {"stateBlink", QStringLiteral("Blink:"), onOff(controller.blinkOn())},
        {"stateAddress", QStringLiteral("Address counter:"), address(controller)},
        {"stateEntryMode", QStringLiteral("Entry mode:"), entryMode(controller)},
        {"stateLines", QStringLiteral("Lines:"), ::lines(controller)},
        {"stateInterface", QStringLiteral("Interface:"),
         controller.fourBitInterface() ? QStringLiteral("4-bit") : QStringLiteral("8-bit")},
        {"stateShift", QStringLiteral("Display shift:"),
         QString::number(controller.displayShift())},
        // The controller counts what it drops: halves of bytes in 4-bit mode.
        {"stateLost",
         controller.fourBitInterface() ? QStringLiteral("Lost nibbles:")
                                       : QStringLiteral("Lost bytes:"),
         QString::number(controller.lostCount())},
    };
}

QString lostHint(std::uint64_t lostCount)
{
    // An empty string is the sign for no advice, on which ControllerStateView hides its label.
    if (lostCount == 0)
        return {};
    if (lostCount == 1)
        return QStringLiteral("1 byte arrived while the controller was busy: raise the delay");
    return QStringLiteral("%1 bytes arrived while the controller was busy: raise the delay")
        .arg(lostCount);
}

} // namespace ControllerStateText
