#include "timeline/LatchSearch.h"

#include "hd44780/InstructionDecoder.h"
#include "timeline/LatchDecoder.h"

#include <QRegularExpression>

LatchSearch::LatchSearch(Kind kind, std::uint8_t value, QString words)
    : m_kind(kind)
    , m_value(value)
    , m_words(std::move(words))
{}

std::optional<LatchSearch> LatchSearch::parse(const QString &text)
{
    const QString query = text.simplified().toLower();
    if (query == QLatin1String("lost"))
        return LatchSearch(Kind::Lost, 0);
    if (query == QLatin1String("violation") || query == QLatin1String("violations"))
        return LatchSearch(Kind::Violation, 0);
    static const QRegularExpression byte(QStringLiteral("^([di]) ?(?:0x)?([0-9a-f]{1,2})$"));
    if (const auto match = byte.match(query); match.hasMatch())
        return LatchSearch(match.captured(1) == QLatin1String("d") ? Kind::Data : Kind::Instruction,
                           std::uint8_t(match.captured(2).toUInt(nullptr, 16)));
    static const QRegularExpression words(QStringLiteral("^i (.+)$"));
    if (const auto match = words.match(query); match.hasMatch())
        return LatchSearch(Kind::InstructionWords, 0, match.captured(1));
    return std::nullopt;
}

QString LatchSearch::usage()
{
    return QStringLiteral("Type D 41, I 01, I clear, lost or violation");
}

bool LatchSearch::matches(const DecodedLatch &latch) const
{
    // A high half carries no byte yet: its low half stands for the byte.
    const bool wholeByte = latch.part != LatchPart::HighHalf;
    switch (m_kind) {
    case Kind::Data:
        return wholeByte && latch.isData && latch.value == m_value;
    case Kind::Instruction:
        return wholeByte && !latch.isData && latch.value == m_value;
    case Kind::InstructionWords:
        return wholeByte && !latch.isData &&
               QString::fromStdString(InstructionDecoder::describeInstruction(latch.value))
                   .toLower()
                   .contains(m_words);
    case Kind::Lost:
        return !latch.executed;
    case Kind::Violation:
        return latch.failed != 0;
    }
    return false;
}

std::optional<std::uint64_t> LatchSearch::find(const LatchDecoder &decoder,
                                               std::optional<std::uint64_t> from,
                                               Direction direction) const
{
    return find(decoder.latches(), decoder.firstNumber(), from, direction);
}

std::optional<std::uint64_t> LatchSearch::find(const std::deque<DecodedLatch> &latches,
                                               std::uint64_t first,
                                               std::optional<std::uint64_t> from,
                                               Direction direction) const
{
    const std::uint64_t end = first + latches.size();
    if (direction == Direction::Next) {
        std::uint64_t number = from ? std::max(*from + 1, first) : first;
        for (; number < end; ++number)
            if (matches(latches[number - first]))
                return number;
        return std::nullopt;
    }
    std::uint64_t number = from ? std::min(*from, end) : end;
    while (number > first) {
        --number;
        if (matches(latches[number - first]))
            return number;
    }
    return std::nullopt;
}
