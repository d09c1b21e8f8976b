// The text file decoder of Load under any bytes: every byte comes through,
// and the text box gets only one kind of line break.
#include "FuzzCheck.h"

#include "text/TextFile.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

// Line breaks as the file has them: CR LF, a lone CR or a lone LF each count
// once.
qsizetype countBreaks(const QString &text)
{
    qsizetype breaks = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\r') {
            ++breaks;
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (text.at(i) == u'\n') {
            ++breaks;
        }
    }
    return breaks;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString decoded = decodeText(bytes);
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray body = bytes.startsWith(bom) ? bytes.mid(bom.size()) : bytes;
    // UTF-8 comes back byte for byte; anything else is Latin-1, one
    // character per byte.
    if (decoded.toUtf8() != body) {
        FUZZ_CHECK(decoded.size() == bytes.size());
        FUZZ_CHECK(decoded == QString::fromLatin1(bytes));
    }

    const QString unified = unifyLineBreaks(decoded);
    FUZZ_CHECK(!unified.contains(u'\r'));
    FUZZ_CHECK(unified.count(u'\n') == countBreaks(decoded));
    // Each CR LF pair became one character.
    const qsizetype pairs = decoded.count(u'\r') + decoded.count(u'\n') - countBreaks(decoded);
    FUZZ_CHECK(unified.size() == decoded.size() - pairs);
    return 0;
}
