/*
 * Places the boxes of the write cycle in two columns and joins them with arrows, given only an
 * area and a box size. The boxes come first, because each link takes its end points from boxes
 * already placed. The links share one helper, which works out the arrow head from the end of the
 * path. Nothing is drawn or kept here, so a new size needs a new call.
 */
#include "ui/statemachine/DiagramLayout.h"

#include <QLineF>
#include <QSizeF>

namespace {

// Room on the left for the decision's loop back to itself and its word.
constexpr qreal LeftMargin = 58;
constexpr qreal Margin = 10;
constexpr qreal LoopReach = 18;
constexpr qreal LoopSpread = 7;
constexpr qreal HeadLength = 9;
constexpr qreal HeadHalfWidth = 4;
constexpr QSizeF LabelSize{30, 16};

using E = StateElement;

// The last segment is turned round, cut to HeadLength and widened by HeadHalfWidth to each side,
// so the head is 9 long, 8 wide and points along that segment. The path needs at least two points,
// and the last two must differ to give a direction.
QPolygonF arrowHead(const QPolygonF &path)
{
    const QLineF last(path.at(path.size() - 2), path.last());
    QLineF back(last.p2(), last.p1());
    back.setLength(HeadLength);
    const QLineF normal = back.normalVector().unitVector();
    const QPointF side(normal.dx() * HeadHalfWidth, normal.dy() * HeadHalfWidth);
    return QPolygonF{{last.p2(), back.p2() + side, back.p2() - side}};
}

DiagramArrow link(E from, E to, QPolygonF path)
{
    QPolygonF head = arrowHead(path);
    return {from, to, std::move(path), std::move(head), {}, {}};
}

QPointF topCentre(const QRectF &r)
{
    return {r.center().x(), r.top()};
}

QPointF bottomCentre(const QRectF &r)
{
    return {r.center().x(), r.bottom()};
}

QPointF leftCentre(const QRectF &r)
{
    return {r.left(), r.center().y()};
}

QPointF rightCentre(const QRectF &r)
{
    return {r.right(), r.center().y()};
}

} // namespace

DiagramLayout layoutDiagram(const QSizeF &area, const QSizeF &boxSize)
{
    const qreal left = LeftMargin;
    // For an area of 360 by 332 and boxes of 130 by 30, right is max(208, 220) = 220 and rowStep
    // is max(50, 94) = 94, so the rows start at 10, 104, 198 and 292. In a smaller area the
    // minimum gaps win and the layout runs past the area's edge.
    const qreal right =
        qMax(left + boxSize.width() + 2 * Margin, area.width() - Margin - boxSize.width());
    const qreal rowStep =
        qMax(boxSize.height() + 2 * Margin, (area.height() - 2 * Margin - boxSize.height()) / 3);
    const auto at = [&](qreal x, int row) {
        return QRectF(QPointF(x, Margin + row * rowStep), boxSize);
    };

    DiagramLayout layout;
    auto &b = layout.boxes;
    b[std::size_t(E::Initialization)] = at(left, 0);
    b[std::size_t(E::DataReady)] = at(left, 1);
    b[std::size_t(E::WriteData)] = at(left, 2);
    b[std::size_t(E::EnableRs)] = at(left, 3);
    b[std::size_t(E::EnableOn)] = at(right, 3);
    b[std::size_t(E::WaitFewMs)] = at(right, 2);
    b[std::size_t(E::RsAndEnableOff)] = at(right, 1);

    const auto down = [&](E from, E to) {
        return link(from, to, {{bottomCentre(layout.box(from)), topCentre(layout.box(to))}});
    };
    const auto up = [&](E from, E to) {
        return link(from, to, {{topCentre(layout.box(from)), bottomCentre(layout.box(to))}});
    };

    const QRectF &decision = layout.box(E::DataReady);
    const qreal loopX = decision.left() - LoopReach;
    const qreal cy = decision.center().y();
    // The loop leaves and re-enters on the decision's left edges, which
    // slant at 45 degrees.
    const qreal inset = LoopSpread;

    DiagramArrow yes = down(E::DataReady, E::WriteData);
    yes.label = QStringLiteral("Yes");
    yes.labelRect =
        QRectF(QPointF(yes.path.first().x() + 4,
                       (yes.path.first().y() + yes.path.last().y()) / 2 - LabelSize.height() / 2),
               LabelSize);

    DiagramArrow no = link(
        E::DataReady, E::DataReady,
        {{QPointF(decision.left() + inset, cy - LoopSpread), QPointF(loopX, cy - LoopSpread),
          QPointF(loopX, cy + LoopSpread), QPointF(decision.left() + inset, cy + LoopSpread)}});
    no.label = QStringLiteral("No");
    // With the decision's left edge at 58, loopX is 40 and the word spans 6 to 36, which
    // LeftMargin leaves free.
    no.labelRect =
        QRectF(QPointF(loopX - 4 - LabelSize.width(), cy - LabelSize.height() / 2), LabelSize);

    layout.arrows = {
        down(E::Initialization, E::DataReady),
        yes,
        no,
        down(E::WriteData, E::EnableRs),
        link(E::EnableRs, E::EnableOn,
             {{rightCentre(layout.box(E::EnableRs)), leftCentre(layout.box(E::EnableOn))}}),
        up(E::EnableOn, E::WaitFewMs),
        up(E::WaitFewMs, E::RsAndEnableOff),
        link(E::RsAndEnableOff, E::DataReady,
             {{leftCentre(layout.box(E::RsAndEnableOff)), rightCentre(decision)}}),
    };
    return layout;
}

// An inset of half the height makes the slants 45 degrees, which the loop's end points in
// layoutDiagram rely on. The box must be at least as wide as it is high, or the two ends would
// cross.
QPolygonF decisionOutline(const QRectF &box)
{
    const qreal point = box.height() / 2;
    const qreal cy = box.center().y();
    return QPolygonF{{
        QPointF(box.left(), cy),
        QPointF(box.left() + point, box.top()),
        QPointF(box.right() - point, box.top()),
        QPointF(box.right(), cy),
        QPointF(box.right() - point, box.bottom()),
        QPointF(box.left() + point, box.bottom()),
    }};
}
