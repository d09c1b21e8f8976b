#pragma once

#include "ui/statemachine/DiagramLayout.h"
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
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Laid out again only when the size or the font changes, not per paint:
    // the machine repaints at every step.
    void relayout();
    void drawBox(QPainter &painter, StateElement element, const QRectF &box) const;

    DiagramLayout m_layout;

    StateElement m_active = StateElement::Initialization;
};
