#pragma once

#include "ui/widgets/DesignSize.h"

#include <QWidget>

// A window besides the main one: created once (at start-up, or when first
// asked for), shown by the menu, hidden (never destroyed) when closed, and
// never keeping the program alive.
class SecondaryWindow : public QWidget {
    Q_OBJECT

public:
    SecondaryWindow(const char *objectName, const QString &caption, const QSize &designSize,
                    QWidget *parent = nullptr);

    // Makes the window visible and brings it to the front.
    void showAndRaise();
};
