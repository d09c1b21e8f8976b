#pragma once

#include <QLineF>
#include <QList>
#include <QPolygonF>
#include <QTest>

#include <numeric>

// A drawing's lines read back as a circuit: which points they join.
namespace SchematicNets {

inline bool onSegment(QPointF p, QPointF a, QPointF b)
{
    const qreal length = QLineF(a, b).length();
    return qAbs(QLineF(a, p).length() + QLineF(p, b).length() - length) < 0.01;
}

inline bool onWire(QPointF p, const QPolygonF &wire)
{
    for (qsizetype i = 1; i < wire.size(); ++i) {
        if (onSegment(p, wire[i - 1], wire[i]))
            return true;
    }
    return false;
}

// Lines are joined where one ends on another (a crossing joins nothing); a
// point belongs to the net of every line it lies on.
class Nets {
public:
    explicit Nets(const QList<QPolygonF> &wires)
        : m_wires(wires)
        , m_parent(wires.size())
    {
        std::iota(m_parent.begin(), m_parent.end(), 0);
        for (qsizetype i = 0; i < wires.size(); ++i) {
            for (qsizetype j = 0; j < wires.size(); ++j) {
                if (i != j &&
                    (onWire(wires[i].first(), wires[j]) || onWire(wires[i].last(), wires[j])))
                    m_parent[root(i)] = root(j);
            }
        }
    }

    // The net of a point, -1 when no line touches it.
    qsizetype netOf(QPointF p)
    {
        for (qsizetype i = 0; i < m_wires.size(); ++i) {
            if (m_wires[i].first() == p || m_wires[i].last() == p || onWire(p, m_wires[i]))
                return root(i);
        }
        return -1;
    }

private:
    qsizetype root(qsizetype i)
    {
        while (m_parent[i] != i)
            i = m_parent[i];
        return i;
    }

    QList<QPolygonF> m_wires;
    QList<qsizetype> m_parent;
};

// The indices of the points that lie on `net`: a pin list's "joined to
// exactly these" in one comparison that names the strays when it fails.
inline QList<qsizetype> onNet(Nets &nets, qsizetype net, const QList<QPointF> &points)
{
    QList<qsizetype> joined;
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (nets.netOf(points[i]) == net)
            joined << i;
    }
    return joined;
}

// The rows of a signal-net table: each LCD signal pin with the pin that
// drives it, the data lines DB0 to DB7 on pins 2 to 9 of either connector
// (from DB4 on a module wired for four lines).
inline void addSignalRows(int enablePin, int selectPin, int firstDataBit = 0)
{
    QTest::addColumn<int>("lcdPin");
    QTest::addColumn<int>("drivingPin");

    for (int bit = firstDataBit; bit < 8; ++bit)
        QTest::addRow("DB%d", bit) << 7 + bit << 2 + bit;
    QTest::newRow("Enable") << 6 << enablePin;
    QTest::newRow("RS") << 4 << selectPin;
}

} // namespace SchematicNets
