#pragma once

#include "ui/widgets/UserInteraction.h"

#include <QApplication>
#include <QList>
#include <QStringList>
#include <QUrl>

// Stands in for the user: keeps each error it is shown, answers a file choice
// with the next of the files it was given (nothing, as a cancel, when none is
// left), and a choice of a file to save likewise, and says the desktop opened whatever address it
// is handed unless told to refuse. It notes whether a menu list was still open when it was asked
// for a file.
class FakeUserInteraction : public UserInteraction {
public:
    void showError(QWidget *, const QString &message) override { errors << message; }

    std::optional<QString> chooseFileToOpen(QWidget *, const QStringList &nameFilters) override
    {
        offeredFilters = nameFilters;
        ++fileChoices;
        menuOpenWhenAsked = QApplication::activePopupWidget() != nullptr;
        if (filesToChoose.isEmpty())
            return std::nullopt;
        return filesToChoose.takeFirst();
    }

    std::optional<FileToSave> chooseFileToSave(QWidget *, const QString &,
                                               const QStringList &nameFilters) override
    {
        offeredSaveFilters = nameFilters;
        if (filesToSave.isEmpty())
            return std::nullopt;
        return filesToSave.takeFirst();
    }

    bool openAddress(const QUrl &address) override
    {
        openedAddresses << address;
        return desktopOpens;
    }

    QStringList errors;
    QStringList filesToChoose;
    QStringList offeredFilters;
    QList<FileToSave> filesToSave;
    QStringList offeredSaveFilters;
    int fileChoices = 0;
    bool menuOpenWhenAsked = false;
    QList<QUrl> openedAddresses;
    bool desktopOpens = true;
};
