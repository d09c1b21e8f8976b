#include "ui/widgets/UserInteraction.h"

#include "ui/widgets/ErrorBox.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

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

    bool openAddress(const QUrl &address) override { return QDesktopServices::openUrl(address); }
};

} // namespace

UserInteraction &desktopInteraction()
{
    static DesktopInteraction interaction;
    return interaction;
}

std::unique_ptr<QFileDialog> createOpenFileDialog(QWidget *parent, const QStringList &nameFilters)
{
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilters(nameFilters);
    if (!nameFilters.isEmpty())
        dialog->selectNameFilter(nameFilters.constFirst());
    return dialog;
}
