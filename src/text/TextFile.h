#pragma once

#include <QByteArray>
#include <QString>

// A text file as the text box takes it: decoded, and with its line breaks
// (CR LF, lone CR, lone LF) made one kind, "\n".
struct TextFile {
    QString text;
    // Empty when the file was read; else why it could not be, ready to show.
    QString error;
};

// Files above this size are refused: the text box lays out a megabyte of one
// long line in about a second, frozen meanwhile, and an LCD shows at most 160
// characters anyway.
inline constexpr qint64 MaxTextFileSize = 4 * 1024 * 1024;
// The limit as the refusal names it: "4 MiB".
QString textFileSizeLimit();

// UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark dropped),
// Latin-1 otherwise, so that every byte of any file comes through as one
// character, NUL and other control bytes included.
QString decodeText(const QByteArray &bytes);

QString unifyLineBreaks(QString text);

// A NUL byte says that the file is not text as Load reads it (UTF-8 or
// Latin-1): a binary file, or text in an encoding that Load does not take.
bool looksBinary(const QByteArray &bytes);

TextFile readTextFile(const QString &fileName);
