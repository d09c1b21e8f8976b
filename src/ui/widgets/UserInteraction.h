#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QFileDialog;
class QUrl;
class QWidget;

// What a window asks of the person at the screen: to read an error, to pick a
// file, to have an address opened on the desktop. Windows are given one where
// they are created, so that tests answer for the user and no real dialog ever
// waits on them.
class UserInteraction {
public:
    // A file to write, and which of the offered name filters it was saved
    // under (its index), as a filter may say what to write.
    struct FileToSave {
        QString path;
        int filter = 0;
    };

    virtual ~UserInteraction() = default;

    // Tells the user what went wrong; returns once they have read it.
    virtual void showError(QWidget *parent, const QString &message) = 0;
    // The existing file the user picks, offered through nameFilters (the
    // first chosen at the start), or nothing when they cancel.
    virtual std::optional<QString> chooseFileToOpen(QWidget *parent,
                                                    const QStringList &nameFilters) = 0;
    // The file the user names to save into, offered through nameFilters
    // (the first chosen at the start), or nothing when they cancel.
    virtual std::optional<FileToSave> chooseFileToSave(QWidget *parent, const QString &title,
                                                       const QStringList &nameFilters) = 0;
    // Hands an address to the desktop's browser or mail program; true when
    // the desktop took it.
    virtual bool openAddress(const QUrl &address) = 0;
};

// The program's own: its error box, the open dialog below, the desktop's
// services.
UserInteraction &desktopInteraction();

// The dialog that chooseFileToOpen() runs, set up but not yet shown.
std::unique_ptr<QFileDialog> createOpenFileDialog(QWidget *parent, const QStringList &nameFilters);
