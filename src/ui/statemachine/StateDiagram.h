#pragma once

#include "ui/statemachine/StateElements.h"

#include <QWidget>

// The write-cycle diagram, drawn from its layout: the active element red
// with white text and a thicker frame, the others white with black text.
class StateDiagram : public QWidget {
    Q_OBJECT

public:
    explicit StateDiagram(QWidget *parent = nullptr);

    StateElement active() const { return m_active; }
    void setActive(StateElement element);

    // A box that every caption fits, in the widget's font.
    QSizeF boxSize() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawBox(QPainter &painter, StateElement element, const QRectF &box) const;

    StateElement m_active = StateElement::StateStart1;
};
