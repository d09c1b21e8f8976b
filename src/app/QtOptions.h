#pragma once

#include <QByteArray>
#include <QCommandLineOption>
#include <QList>
#include <QStringList>

#include <vector>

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

// main()'s arguments as text, read before Qt is started.
QStringList arguments(int argc, char *argv[]);

// An argc and argv for QApplication, alive as long as it is.
class ArgumentVector {
public:
    explicit ArgumentVector(const QStringList &arguments);
    int &count() { return m_count; }
    char **values() { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_bytes;
    std::vector<char *> m_pointers;
    int m_count = 0;
};

} // namespace QtOptions
