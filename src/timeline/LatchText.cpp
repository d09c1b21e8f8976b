#include "timeline/LatchText.h"

#include "hd44780/InstructionDecoder.h"

#include <algorithm>

namespace LatchText {

namespace {

QString trimmed(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

} // namespace

QString meaning(const DecodedLatch &latch)
{
    return QString::fromStdString(latch.isData
                                      ? InstructionDecoder::dataMeaning(latch.value)
                                      : InstructionDecoder::describeInstruction(latch.value));
}

QString hexByte(std::uint8_t value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

QString transfer(const WireTransfer &transfer)
{
    QString text = hexByte(transfer.address) + QStringLiteral(" W");
    switch (transfer.result) {
    case I2cBus::Result::NoAnswer:
        return text + QStringLiteral(" NACK");
    case I2cBus::Result::Failed:
        return text + QStringLiteral(" failed");
    case I2cBus::Result::Written:
        break;
    }
    const std::size_t kept = std::min<std::size_t>(transfer.count, transfer.bytes.size());
    for (std::size_t i = 0; i < kept; ++i)
        text += QLatin1Char(' ') + hexByte(transfer.bytes[i]);
    if (transfer.count > kept)
        text += QStringLiteral(" …");
    return text;
}

QString time(std::uint64_t micros)
{
    return QStringLiteral("%1.%2 s")
        .arg(micros / 1'000'000)
        .arg(micros % 1'000'000, 6, 10, QLatin1Char('0'));
}

QString duration(double nanoseconds)
{
    if (nanoseconds < 1000)
        return trimmed(nanoseconds, 0) + QStringLiteral(" ns");
    if (nanoseconds < 1e6)
        return trimmed(nanoseconds / 1e3, nanoseconds < 1e4 ? 2 : 1) + QStringLiteral(" µs");
    if (nanoseconds < 1e9)
        return trimmed(nanoseconds / 1e6, nanoseconds < 1e7 ? 2 : 1) + QStringLiteral(" ms");
    return trimmed(nanoseconds / 1e9, 2) + QStringLiteral(" s");
}

QString label(const DecodedLatch &latch)
{
    const QString kind = latch.isData ? QStringLiteral("D ") : QStringLiteral("I ");
    const QString nibble = QString::number(latch.nibble, 16).toUpper();
    if (latch.part == LatchPart::HighHalf)
        return kind + nibble + QStringLiteral("_ high half");
    QString text = kind + hexByte(latch.value);
    if (latch.part == LatchPart::LowHalf)
        text = kind + QLatin1Char('_') + nibble + QStringLiteral(" completes ") + text;
    const QString words = meaning(latch);
    return words.isEmpty() ? text : text + QLatin1Char(' ') + words;
}

QString lostNote(const DecodedLatch &latch)
{
    if (latch.executed)
        return {};
    return QStringLiteral("lost: busy for another %1").arg(duration(double(latch.busyNs)));
}

QString entry(const DecodedLatch &latch)
{
    QString text = time(latch.fallUs) + QStringLiteral("  ") + label(latch);
    if (!latch.executed)
        text += QStringLiteral("  (") + lostNote(latch) + QLatin1Char(')');
    return text;
}

QString spoken(const DecodedLatch &latch)
{
    QString text = time(latch.fallUs) + QStringLiteral(", ") +
                   (latch.isData ? QStringLiteral("data") : QStringLiteral("instruction"));
    if (latch.part == LatchPart::HighHalf) {
        text += QStringLiteral(", high half %1").arg(QString::number(latch.nibble, 16).toUpper());
    } else {
        if (latch.part == LatchPart::LowHalf)
            text += QStringLiteral(", low half %1 completes")
                        .arg(QString::number(latch.nibble, 16).toUpper());
        text += QStringLiteral(", ") + hexByte(latch.value);
        const QString words = meaning(latch);
        if (!words.isEmpty())
            text += QStringLiteral(", ") + words;
    }
    if (!latch.executed)
        text += QStringLiteral(", ") + lostNote(latch);
    return text;
}

QString violation(const DecodedLatch &latch, const Violation &violation)
{
    return QStringLiteral("%1  %2: %3 %4, needs %5")
        .arg(time(latch.fallUs), label(latch),
             QString::fromLatin1(TimingCheck::name(violation.kind)),
             duration(double(violation.measuredNs)), duration(double(violation.limitNs)));
}

} // namespace LatchText
