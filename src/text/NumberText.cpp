#include "text/NumberText.h"

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 Int32Max = std::numeric_limits<qint32>::max();
constexpr qint64 Int32Min = std::numeric_limits<qint32>::min();

int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'Z')
        return u - u'A' + 10;
    return 99;
}

} // namespace

std::optional<qint32> NumberText::strictDecimal(const QString &text)
{
    qsizetype i = 0;
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        ++i;
    if (i == text.size())
        return std::nullopt;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text.at(i));
        if (digit > 9)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
        if (magnitude > Int32Max + 1)
            return std::nullopt;
    }
    const qint64 number = negative ? -magnitude : magnitude;
    if (number > Int32Max || number < Int32Min)
        return std::nullopt;
    return qint32(number);
}

qint32 NumberText::lenientNumber(const QString &text, int base)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text.at(i));
        if (digit >= base)
            break;
        magnitude = std::min(magnitude * base + digit, Int32Max + 1);
    }
    return qint32(negative ? std::max(-magnitude, Int32Min) : std::min(magnitude, Int32Max));
}

QString NumberText::conversionError(const QString &text)
{
    return QStringLiteral("'%1' is not a valid integer value.").arg(text);
}

std::optional<qint32> NumberText::numberInRange(NumberBase base, const QString &text, qint32 top)
{
    if (text.isEmpty())
        return std::nullopt;
    const int radix = radixOf(base);
    qint64 number = 0;
    for (const QChar c : text) {
        const int digit = digitValue(c);
        if (digit >= radix)
            return std::nullopt;
        // Past the top it can only grow: stop counting, keep checking digits.
        if (number <= top)
            number = number * radix + digit;
    }
    if (number > top)
        return std::nullopt;
    return qint32(number);
}

QString NumberText::baseWord(NumberBase base)
{
    switch (base) {
    case NumberBase::Hex:
        return QStringLiteral("hex");
    case NumberBase::Bin:
        return QStringLiteral("binary");
    case NumberBase::Dec:
        break;
    }
    return QStringLiteral("decimal");
}

QString NumberText::rangeText(NumberBase base, qint32 top)
{
    const QString high = formatValue(base, top);
    const int width = base == NumberBase::Dec ? 1 : int(high.size());
    return QStringLiteral("%1 to %2").arg(QStringLiteral("0").repeated(width), high);
}

QString NumberText::rangeRefusal(const QString &field, NumberBase base, const QString &text,
                                 const QString &valueName, qint32 top)
{
    constexpr qsizetype Shown = 40;
    const QString quoted = text.size() > Shown ? text.left(Shown) + QStringLiteral("\u2026") : text;
    return QStringLiteral("%1 (%2): '%3' is not %4: %5")
        .arg(field, baseWord(base), quoted, valueName, rangeText(base, top));
}

QString NumberText::allowedCharacters(NumberBase base)
{
    switch (base) {
    case NumberBase::Hex:
        return QStringLiteral("0123456789abcdefABCDEF");
    case NumberBase::Bin:
        return QStringLiteral("01");
    case NumberBase::Dec:
        break;
    }
    return QStringLiteral("0123456789");
}

bool NumberText::isAllowedText(NumberBase base, const QString &text)
{
    const QString allowed = allowedCharacters(base);
    return !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [&](QChar c) { return allowed.contains(c); });
}

QString NumberText::formatValue(NumberBase base, qint32 value)
{
    return QString::number(value, radixOf(base)).toUpper();
}

std::optional<qint32> NumberText::acceptedValue(NumberBase base, qint32 maxValue,
                                                const QString &text)
{
    if (text.isEmpty())
        return 0;
    const std::optional<qint32> number =
        base == NumberBase::Dec ? strictDecimal(text) : lenientNumber(text, radixOf(base));
    if (!number)
        return std::nullopt;
    if (maxValue != 0) {
        // Leading zeros count: a text longer than the limit itself is refused.
        if (*number < 0 || *number > maxValue || text.size() > formatValue(base, maxValue).size())
            return std::nullopt;
    }
    return number;
}
