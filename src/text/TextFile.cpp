#include "text/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

namespace {

QString failure(const QString &fileName, QString reason)
{
    if (!reason.isEmpty())
        reason[0] = reason[0].toUpper();
    return QStringLiteral("Cannot open \"%1\": %2.").arg(fileName, reason);
}

QString tooLarge(const QString &fileName)
{
    return failure(
        fileName, QStringLiteral("File too large: Load takes at most %1").arg(textFileSizeLimit()));
}

} // namespace

QString textFileSizeLimit()
{
    return QLocale::c().formattedDataSize(MaxTextFileSize, 0);
}

QString decodeText(const QByteArray &bytes)
{
    // Stateless: a file that ends inside a character is not UTF-8. A decoder
    // that keeps state would wait for the rest and drop the last bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

QString unifyLineBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool looksBinary(const QByteArray &bytes)
{
    return bytes.contains('\0');
}

TextFile readTextFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    // A pipe or a device would block the open or never end.
    if (info.exists() && !info.isFile() && !info.isDir())
        return {{}, failure(fileName, QStringLiteral("Not a regular file"))};

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, failure(fileName, file.errorString())};
    if (file.size() > MaxTextFileSize)
        return {{}, tooLarge(fileName)};

    const QByteArray bytes = file.read(MaxTextFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return {{}, failure(fileName, file.errorString())};
    if (bytes.size() > MaxTextFileSize)
        return {{}, tooLarge(fileName)};
    // The text box would end the text at its first NUL without a word.
    if (looksBinary(bytes))
        return {{},
                QStringLiteral("\"%1\" looks like a binary file, not text: it holds NUL bytes. "
                               "Nothing was loaded.")
                    .arg(fileName)};
    return {unifyLineBreaks(decodeText(bytes)), {}};
}
