#pragma once

#include <QColor>
#include <QPolygonF>
#include <QPushButton>

// A push button drawn as a flat arrow pointing left or right. The arrow takes
// its hot colour while the mouse is over it; the hint goes in the tool tip.
class ArrowButton : public QPushButton {
    Q_OBJECT

public:
    enum class Direction { Left, Right };

    explicit ArrowButton(Direction direction, QWidget *parent = nullptr);

    Direction direction() const { return m_direction; }

    QColor hotColor() const { return m_hotColor; }
    void setHotColor(const QColor &color);

    // The colour the arrow is drawn in now.
    QColor arrowColor() const;

    // The arrow inside bounds: a head a third as long as the arrow (at most as
    // long as it is high) and a shaft half as high as the head.
    static QPolygonF arrowShape(const QRectF &bounds, Direction direction);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    Direction m_direction;
    QColor m_hotColor = Qt::blue;
    bool m_hot = false;
};
