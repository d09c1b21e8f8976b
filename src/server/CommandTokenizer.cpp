/*
 * Decodes one line as UTF-8 and cuts it into words. tokenizeCommand() skips blanks and collects
 * plain characters, and calls readGroup() at a quote or an opening brace; both advance the same
 * index and append to the same word, so adjoining parts join. An error leaves the result without
 * words and ends the parse.
 */
#include "CommandTokenizer.h"

#include <QStringDecoder>

namespace {

bool isBlank(QChar c)
{
    // A client that ends its lines with CR LF leaves the CR behind.
    return c == u' ' || c == u'\t' || c == u'\r';
}

QChar escaped(QChar c)
{
    switch (c.unicode()) {
    case u'n':
        return u'\n';
    case u't':
        return u'\t';
    case u'r':
        return u'\r';
    default:
        return c;
    }
}

// Reads a group opened just before `i` up to its closing character and
// appends its text to word; false when the line ends first.
bool readGroup(const QString &text, qsizetype &i, QChar open, QString &word)
{
    const QChar close = open == u'"' ? QChar(u'"') : QChar(u'}');
    // Quotes do not nest, so their depth stays 1 until the closing one. For {a {b} c} it goes 1,
    // 2, 1, 0 and the inner braces stay in the word: a {b} c.
    int depth = 1;
    while (i < text.size()) {
        const QChar c = text.at(i++);
        // Handled before the brace checks, so an escaped brace does not count for the depth.
        if (c == u'\\') {
            if (i == text.size())
                return false;
            word += escaped(text.at(i++));
        } else if (c == close && --depth == 0) {
            return true;
        } else {
            if (open == u'{' && c == u'{')
                ++depth;
            word += c;
        }
    }
    return false;
}

} // namespace

CommandWords tokenizeCommand(QByteArrayView line)
{
    CommandWords result;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding happens in this conversion to QString, so hasError() must be asked after it.
    const QString text = decoder.decode(line);
    if (decoder.hasError()) {
        result.error = QStringLiteral("Invalid UTF-8 in the line");
        return result;
    }
    qsizetype i = 0;
    while (true) {
        while (i < text.size() && isBlank(text.at(i)))
            ++i;
        if (i == text.size())
            break;
        QString word;
        while (i < text.size() && !isBlank(text.at(i))) {
            const QChar c = text.at(i++);
            if (c == u'"' || c == u'{') {
                if (!readGroup(text, i, c, word)) {
                    result.words.clear();
                    result.error = c == u'"' ? QStringLiteral("Unterminated quote")
                                             : QStringLiteral("Unterminated brace");
                    return result;
                }
            } else {
                word += c;
            }
        }
        // An empty group such as "" still counts as a word, an empty one.
        result.words.append(word);
    }
    return result;
}
