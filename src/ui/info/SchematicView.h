#pragma once

#include "ui/info/ConnectionSchematic.h"

#include <QWidget>

// Draws the connection schematic scaled to fit, keeping its proportions, so
// it stays sharp at any size and screen scale.
class SchematicView : public QWidget {
    Q_OBJECT

public:
    explicit SchematicView(QWidget *parent = nullptr);

    const ConnectionSchematic &schematic() const { return m_schematic; }
    void setSchematic(const ConnectionSchematic &schematic);

    // Where the drawing's design area lands in a widget of the given size.
    static QRectF placement(const QSizeF &widgetSize);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ConnectionSchematic m_schematic;
};
