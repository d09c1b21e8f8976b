/*
 * Answers a window's questions with real dialogs and the desktop's services. The class itself
 * stays in the unnamed namespace, and callers reach it through the interface that
 * desktopInteraction() returns. Both file choosers block in exec() and turn a cancelled dialog
 * into nullopt.
 */
#include "ui/widgets/UserInteraction.h"

#include "ui/widgets/ErrorBox.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

#include <algorithm>

namespace {

class DesktopInteraction final : public UserInteraction {
public:
    void showError(QWidget *parent, const QString &message) override
    {
        showErrorBox(parent, message);
    }

    std::optional<QString> chooseFileToOpen(QWidget *parent,
                                            const QStringList &nameFilters) override
    {
        const std::unique_ptr<QFileDialog> dialog = createOpenFileDialog(parent, nameFilters);
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return std::nullopt;
        return dialog->selectedFiles().constFirst();
    }

    std::optional<FileToSave> chooseFileToSave(QWidget *parent, const QString &title,
                                               const QStringList &nameFilters) override
    {
        QFileDialog dialog(parent, title);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile accepts a name that does not exist yet, which a new file needs.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(nameFilters);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        // indexOf() gives -1 when the selected filter is not in the list, as with an empty list,
        // and the maximum turns that into 0. With the second of three filters selected, the index
        // is 1.
        return FileToSave{
            dialog.selectedFiles().constFirst(),
            int(std::max<qsizetype>(nameFilters.indexOf(dialog.selectedNameFilter()), 0))};
    }

    bool openAddress(const QUrl &address) override { return QDesktopServices::openUrl(address); }
};

} // namespace

UserInteraction &desktopInteraction()
{
    // Built on the first call and shared by every later one; it holds no state of its own.
    static DesktopInteraction interaction;
    return interaction;
}

std::unique_ptr<QFileDialog> createOpenFileDialog(QWidget *parent, const QStringList &nameFilters)
{
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilters(nameFilters);
    // constFirst() needs a list that is not empty.
    if (!nameFilters.isEmpty())
        dialog->selectNameFilter(nameFilters.constFirst());
    return dialog;
}
