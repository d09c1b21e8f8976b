#include "timeline/LatchCsv.h"

#include "timeline/LatchDecoder.h"
#include "timeline/LatchText.h"

#include <QStringList>

namespace {

// Quoted when a spreadsheet would split or misread it.
QString field(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString meaning(const DecodedLatch &latch)
{
    switch (latch.part) {
    case LatchPart::HighHalf:
        return QStringLiteral("high half");
    case LatchPart::LowHalf: {
        const QString words = LatchText::meaning(latch);
        return words.isEmpty() ? QStringLiteral("low half") : QStringLiteral("low half, ") + words;
    }
    case LatchPart::Byte:
        break;
    }
    return LatchText::meaning(latch);
}

QString failures(const DecodedLatch &latch)
{
    QStringList names;
    for (int kind = 0; kind < TimingCheck::KindCount; ++kind)
        if (latch.failed & (1u << kind))
            names << QString::fromLatin1(TimingCheck::name(TimingCheck::Kind(kind)));
    return names.join(QStringLiteral("; "));
}

} // namespace

namespace LatchCsv {

QString text(const LatchDecoder &decoder)
{
    QString text =
        QStringLiteral("time_s,rise_us,fall_us,kind,value,meaning,executed,timing_failures\n");
    for (const DecodedLatch &latch : decoder.latches()) {
        const QStringList row{
            QStringLiteral("%1.%2")
                .arg(latch.fallUs / 1'000'000)
                .arg(latch.fallUs % 1'000'000, 6, 10, QLatin1Char('0')),
            QString::number(latch.riseUs),
            QString::number(latch.fallUs),
            latch.isData ? QStringLiteral("data") : QStringLiteral("instruction"),
            QStringLiteral("0x") + LatchText::hexByte(latch.value),
            field(meaning(latch)),
            latch.executed ? QStringLiteral("yes") : QStringLiteral("no"),
            field(failures(latch)),
        };
        text += row.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return text;
}

} // namespace LatchCsv
