/*
 * Paints an outlined square in its brush colour and turns mouse presses and Space into one signal,
 * leaving the reaction to whoever is connected.
 */
#include "ui/custom/ShapeSquare.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ShapeSquare::ShapeSquare(QWidget *parent)
    : QWidget(parent)
{}

void ShapeSquare::setBrushColor(const QColor &color)
{
    if (color == m_brush)
        return;
    m_brush = color;
    update();
}

void ShapeSquare::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(m_brush);
    // A one pixel pen draws the right and bottom edges just beyond the rectangle, so without the
    // -1 they would be clipped.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ShapeSquare::mousePressEvent(QMouseEvent *event)
{
    // Whatever the button: a right-button press draws as well.
    event->accept();
    emit pressed();
}

void ShapeSquare::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // Holding Space down reports a single press.
    if (!event->isAutoRepeat())
        emit pressed();
}
