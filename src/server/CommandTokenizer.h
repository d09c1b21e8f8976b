#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// One command line as its words. Spaces and tabs separate words; double
// quotes or curly braces group a word with its blanks ({} may nest), and a
// backslash inside them takes the next character as it is (\n, \t and \r
// are the control characters). A word may mix plain and grouped parts:
// a"b c" is the one word "ab c". Pure; the server's first line of defence.
struct CommandWords {
    QStringList words;
    // Why the line has no words: not UTF-8, or a group left open. Empty
    // for a good line, which may still have no words.
    QString error;
};

CommandWords tokenizeCommand(QByteArrayView line);
