#pragma once

#include "ui/custom/CharacterBitmap.h"

#include <QColor>
#include <QFrame>

#include <array>

class NumberEdit;
class QLabel;
class QToolButton;
class ShapeSquare;

// The panel of the "Bitmap Calculator" group: the 5 x 8 grid of squares, each
// row's value in decimal, hexadecimal and binary, the scratch square and the
// five editing buttons. It shows the bitmap and hands it the user's presses,
// typed values and commands; the bitmap does the sums.
//
// Any of a row's three fields may be typed into: a row value (0 to 31) in the
// field's base goes to the row at once, and the grid and the other two fields
// follow. Any other text waits in its field until the user leaves it or does
// something else with the character; then it is refused (refused() tells why)
// and the field shows the row again. A refusal stops the action that found it.
class BitmapCalculator : public QFrame {
    Q_OBJECT

public:
    static inline const QColor PixelOffColor = QColor(128, 128, 255);
    static inline const QColor PixelOnColor = QColor(Qt::black);
    static constexpr qint32 RowTop = 31;

    explicit BitmapCalculator(CharacterBitmap &bitmap, QWidget *parent = nullptr);

    // Where the design puts things on the panel; rows and columns from 0.
    static QRect squareGeometry(int row, int column);
    static QRect fieldGeometry(int row, int base);

    // Shape1 to Shape40: n = 5 * row + column + 1.
    ShapeSquare *square(int row, int column) const;
    ShapeSquare *scratchSquare() const { return m_scratchSquare; }
    NumberEdit *field(int row, int base) const
    {
        return m_fields[std::size_t(row)][std::size_t(base)];
    }
    NumberEdit *dec(int row) const { return field(row, 0); }
    NumberEdit *hex(int row) const { return field(row, 1); }
    NumberEdit *bin(int row) const { return field(row, 2); }

    // Refuses a text still waiting in a field, if any, and shows the row in
    // it again. False when there was one: whatever asked should not go on.
    bool settle();
    // The same without a word, for a window that is closed.
    void discardPending();

signals:
    // A text that is no row value, and why, as the user is told.
    void refused(const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createGrid();
    void createFields();
    void createEditingButtons();
    void fieldEdited(int row, int base);
    // The field's waiting text, refused; false when there was none.
    bool settleField(int row, int base, bool tell);
    void showRow(int row);
    void showScratch();

    CharacterBitmap &m_bitmap;
    std::array<ShapeSquare *, CharacterBitmap::Rows * CharacterBitmap::Columns> m_squares{};
    std::array<std::array<NumberEdit *, 3>, CharacterBitmap::Rows> m_fields{};
    // Typed text that is no row value, waiting in its field.
    std::array<std::array<bool, 3>, CharacterBitmap::Rows> m_pending{};
    ShapeSquare *m_scratchSquare = nullptr;
};
