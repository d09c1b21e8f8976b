#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QStringList>

// Qt's own options of every Qt program (-platform, -display, -style …),
// known here so that the command line can be read before Qt is started and
// hand them on to it.
namespace QtOptions {

// For --help-all.
QList<QCommandLineOption> all();

// Takes Qt's options out of arguments (the program name first) and returns
// them in the form QApplication reads: "-name" and its value as separate
// arguments. Qt's options are named with one dash or, unless the program
// has an option of the same name in ownNames, two; a value follows as the
// next argument or after '='. A missing value sets error.
QStringList take(QStringList *arguments, const QStringList &ownNames, QString *error);

} // namespace QtOptions
