#pragma once

#include <QColor>
#include <QWidget>

// A plain square with a black outline, filled with its brush colour; a press
// of any mouse button on it, or Space while it has the focus, is reported.
class ShapeSquare : public QWidget {
    Q_OBJECT

public:
    explicit ShapeSquare(QWidget *parent = nullptr);

    QColor brushColor() const { return m_brush; }
    void setBrushColor(const QColor &color);

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QColor m_brush = Qt::white;
};
