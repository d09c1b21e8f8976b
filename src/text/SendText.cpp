#include "text/SendText.h"

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

} // namespace

QByteArray sendTextBytes(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isLineBreak(c)) {
            bytes.append("\r\n");
            // The LF of a CR LF pair went out with its CR.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c.unicode() <= 0xFF) {
            bytes.append(char(c.unicode()));
        } else {
            bytes.append('?');
            // A character beyond the 16-bit range is one character, one "?".
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
        }
    }
    return bytes;
}
