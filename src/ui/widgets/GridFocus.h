#pragma once

#include <QList>
#include <QObject>

class QFocusFrame;
class QWidget;

// Makes a panel of small controls laid out in rows (lamps, dots) one stop of
// the Tab chain. The arrow keys move the focus among them by where they
// stand, Home and End to the ends of a row, and a ring around the control
// that has the focus shows it whatever the style draws. The stop stays with
// the control that had the focus last. A mouse click focuses none of them.
class GridFocus : public QObject {
    Q_OBJECT

public:
    // The items share one parent; the first holds the stop at the start.
    GridFocus(const QList<QWidget *> &items, QObject *parent);

    // The item that Tab reaches.
    QWidget *stop() const { return m_stop; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void giveStop(QWidget *item);
    // The item that the key leads to from item, or nothing at the edge.
    QWidget *neighbour(const QWidget *item, int key) const;

    QList<QWidget *> m_items;
    QWidget *m_stop = nullptr;
    QFocusFrame *m_ring;
};
