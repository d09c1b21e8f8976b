#pragma once

#include "ui/info/ConnectionSchematic.h"

#include <QFont>
#include <QList>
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
    // A caption with its font and the box it is drawn in, worked out once
    // when the schematic is set rather than at every paint.
    struct PlacedText {
        QFont font;
        QRectF box;
        int flags;
        QString text;
    };

    void placeTexts();

    ConnectionSchematic m_schematic;
    QList<PlacedText> m_texts;
};
