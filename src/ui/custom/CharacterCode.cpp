#include "ui/custom/CharacterCode.h"

#include "text/NumberText.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace CharacterCode {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CharacterCode", text);
}

std::optional<int> byteValue(const QString &token)
{
    NumberBase base = NumberBase::Dec;
    QString digits = token;
    if (token.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = NumberBase::Hex;
        digits = token.mid(2);
    } else if (token.startsWith(QLatin1String("0b"), Qt::CaseInsensitive)) {
        base = NumberBase::Bin;
        digits = token.mid(2);
    }
    // toLongLong would take a sign or blanks; only digits of the base count.
    if (!NumberText::isAllowedText(base, digits))
        return std::nullopt;
    bool ok = false;
    const qlonglong value = digits.toLongLong(&ok, radixOf(base));
    if (!ok || value > 255)
        return 256; // out of range, told apart by the caller
    return int(value);
}

// The list between the braces when there are any, else the whole text.
std::optional<QString> listPart(const QString &text)
{
    const qsizetype open = text.indexOf(QLatin1Char('{'));
    const qsizetype close = text.lastIndexOf(QLatin1Char('}'));
    if (open < 0 && close < 0)
        return text;
    if (open < 0 || close < open)
        return std::nullopt;
    return text.mid(open + 1, close - open - 1);
}

} // namespace

QString toCode(const CharacterBitmap::RowValues &rows)
{
    QStringList bytes;
    for (const qint32 value : rows)
        bytes
            << QStringLiteral("0x") +
                   QString::number(value & 0xFF, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    return QLatin1Char('{') + bytes.join(QStringLiteral(", ")) + QLatin1Char('}');
}

Parsed fromCode(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {std::nullopt, tr("There is no text to paste.")};
    const std::optional<QString> list = listPart(text);
    if (!list)
        return {std::nullopt, tr("The braces do not match: use one list like {0x1E, 0x08, ...}.")};
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    // A trailing comma is allowed in C, and so here.
    const QStringList tokens = list->trimmed().split(separators, Qt::SkipEmptyParts);
    CharacterBitmap::RowValues rows{};
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const std::optional<int> value = byteValue(tokens[i]);
        if (!value)
            return {std::nullopt, tr("'%1' is not a number: write decimal, 0x hexadecimal or "
                                     "0b binary.")
                                      .arg(tokens[i])};
        if (*value > 255)
            return {std::nullopt, tr("%1 is too large: a row takes 0 to 255.").arg(tokens[i])};
        if (i < CharacterBitmap::Rows)
            rows[std::size_t(i)] = *value;
    }
    if (tokens.size() != CharacterBitmap::Rows)
        return {std::nullopt, (tokens.size() == 1 ? tr("Found 1 number")
                                                  : tr("Found %1 numbers").arg(tokens.size())) +
                                  tr("; a character needs 8, one per dot row.")};
    return {rows, {}};
}

} // namespace CharacterCode
