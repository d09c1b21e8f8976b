#include "ui/custom/CharacterBitmap.h"

#include <algorithm>
#include <utility>

CharacterBitmap::CharacterBitmap(QObject *parent)
    : QObject(parent)
{}

QString CharacterBitmap::hexFor(qint32 value)
{
    return QString::number(value, 16);
}

QString CharacterBitmap::binFor(qint32 value)
{
    return QString::number(value, 2);
}

void CharacterBitmap::setLit(int row, int column, bool lit)
{
    m_lit[index(row, column)] = lit;
}

void CharacterBitmap::repaintRow(int row)
{
    for (int column = 0; column < Columns; ++column)
        setLit(row, column, rowValue(row) & weight(column));
}

void CharacterBitmap::setRowValue(int row, qint32 value)
{
    m_rows[std::size_t(row)] = std::max(value, 0);
    repaintRow(row);
    emit rowChanged(row);
}

void CharacterBitmap::press(int row, int column)
{
    const qint32 value = rowValue(row);
    const qint32 w = weight(column);
    setRowValue(row, isLit(row, column) ? value - w : value + w);
}

void CharacterBitmap::setRows(const RowValues &values)
{
    for (int row = 0; row < Rows; ++row)
        setRowValue(row, values[std::size_t(row)]);
}

void CharacterBitmap::reset()
{
    setRows({});
}

void CharacterBitmap::fill()
{
    RowValues full;
    full.fill(31);
    setRows(full);
}

void CharacterBitmap::invert()
{
    // A pasted value above 31 gives a negative result, which counts as 0.
    for (int row = 0; row < Rows; ++row)
        setRowValue(row, 31 - rowValue(row));
}

void CharacterBitmap::flip()
{
    // Whole values change places, so bits above the dots go with their rows.
    for (int upper = 0; upper < Rows / 2; ++upper) {
        const int lower = Rows - 1 - upper;
        const qint32 kept = rowValue(upper);
        setRowValue(upper, rowValue(lower));
        setRowValue(lower, kept);
    }
}

qint32 CharacterBitmap::valueFromDots(int row) const
{
    qint32 value = 0;
    for (int column = 0; column < Columns; ++column) {
        if (isLit(row, column))
            value += weight(column);
    }
    return value;
}

void CharacterBitmap::mirror()
{
    // The dots change places through the scratch square, which keeps the
    // last one that passed; the values are then read back from the dots, so
    // bits above the dots are dropped.
    for (int row = 0; row < Rows; ++row) {
        for (int left = 0; left < Columns / 2; ++left) {
            const int right = Columns - 1 - left;
            m_scratch = isLit(row, left) ? Scratch::On : Scratch::Off;
            setLit(row, left, isLit(row, right));
            setLit(row, right, m_scratch == Scratch::On);
        }
    }
    emit scratchChanged();
    for (int row = 0; row < Rows; ++row)
        setRowValue(row, valueFromDots(row));
}
