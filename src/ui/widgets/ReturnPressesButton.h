#pragma once

#include <QObject>

class QCoreApplication;

// Return and Enter press the focused push button, as Space does, in every
// window of the program; Qt's own buttons take them only inside a dialog.
// An application event filter, so that buttons made later are covered too.
class ReturnPressesButton : public QObject {
    Q_OBJECT

public:
    // Installs the filter on app once; later calls change nothing.
    static void install(QCoreApplication *app);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
