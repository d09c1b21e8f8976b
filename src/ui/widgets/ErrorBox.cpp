/*
 * Shows an error modally; exec() runs its own event loop until closed.
 */
#include "ui/widgets/ErrorBox.h"

#include <QMessageBox>

void showErrorBox(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Tavelo"), message, QMessageBox::Ok,
                    parent);
    box.exec();
}
