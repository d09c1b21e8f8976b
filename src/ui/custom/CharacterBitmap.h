#pragma once

#include <QObject>
#include <QString>

#include <array>

// The character being drawn: eight row values and the forty dots that show
// them, with the editing commands. A dot's state stands for its square's
// colour, which decides a click's direction; the row values are what the
// upload sends, and their hexadecimal and binary texts always follow them.
// Bits 5 and up of a pasted row value have no dot.
//
// Rows and columns count from 0 here; row 0 is the top, column 0 the
// leftmost dot, whose weight is 16.
class CharacterBitmap : public QObject {
    Q_OBJECT

public:
    static constexpr int Rows = 8;
    static constexpr int Columns = 5;
    using RowValues = std::array<qint32, Rows>;

    // The colour the scratch square shows: white until Mirror passes a dot
    // through it.
    enum class Scratch { White, Off, On };

    explicit CharacterBitmap(QObject *parent = nullptr);

    static constexpr int weight(int column) { return 16 >> column; }

    qint32 rowValue(int row) const { return m_rows[std::size_t(row)]; }
    RowValues rowValues() const { return m_rows; }
    bool isLit(int row, int column) const { return m_lit[index(row, column)]; }
    Scratch scratch() const { return m_scratch; }
    // The row value as the hexadecimal and binary fields show it.
    QString hexText(int row) const { return hexFor(rowValue(row)); }
    QString binText(int row) const { return binFor(rowValue(row)); }

    // A press on a square: the dot's state, not the row value, decides
    // whether its weight is added or taken away.
    void press(int row, int column);
    // A new row value, typed or set by the program: the row is repainted
    // from it (below 0 counts as 0).
    void setRowValue(int row, qint32 value);
    void setRows(const RowValues &values);

    void reset();
    void fill();
    void invert();
    void flip();
    void mirror();

    static QString hexFor(qint32 value);
    static QString binFor(qint32 value);

signals:
    // A row's value or dots were set, changed or not: the row shows them again.
    void rowChanged(int row);
    void scratchChanged();

private:
    static std::size_t index(int row, int column) { return std::size_t(row * Columns + column); }
    void setLit(int row, int column, bool lit);
    void repaintRow(int row);
    qint32 valueFromDots(int row) const;

    RowValues m_rows{};
    std::array<bool, Rows * Columns> m_lit{};
    Scratch m_scratch = Scratch::White;
};
