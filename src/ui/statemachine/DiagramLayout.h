#pragma once

#include "ui/statemachine/StateElements.h"

#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <array>

// One link of the diagram: a path of straight segments, the arrow head at
// its end, and for the decision's links a word saying which way it goes.
struct DiagramArrow {
    StateElement from;
    StateElement to;
    QPolygonF path;
    QPolygonF head;
    QString label;
    QRectF labelRect;
};

// Where everything of the diagram stands. The cycle runs down the left
// column (start, decision, first two steps) and back up the right one
// (the other three steps, bottom to top) to the decision.
struct DiagramLayout {
    std::array<QRectF, StateElementCount> boxes;
    QList<DiagramArrow> arrows;

    const QRectF &box(StateElement element) const { return boxes[std::size_t(element)]; }
};

// The layout in an area of the given size, with boxes of the given size (the
// painter picks one that its captions fit).
DiagramLayout layoutDiagram(const QSizeF &area, const QSizeF &boxSize);

// The decision's box, pointed at both ends; its tips are where the side
// links meet it.
QPolygonF decisionOutline(const QRectF &box);
