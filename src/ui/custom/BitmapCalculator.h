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
class BitmapCalculator : public QFrame {
    Q_OBJECT

public:
    static inline const QColor PixelOffColor = QColor(128, 128, 255);
    static inline const QColor PixelOnColor = QColor(Qt::black);

    explicit BitmapCalculator(CharacterBitmap &bitmap, QWidget *parent = nullptr);

    // Where the design puts things on the panel; rows and columns from 0.
    static QRect squareGeometry(int row, int column);
    static QRect fieldGeometry(int row, int base);

    // Shape1 to Shape40: n = 5 * row + column + 1.
    ShapeSquare *square(int row, int column) const;
    ShapeSquare *scratchSquare() const { return m_shp; }
    NumberEdit *dec(int row) const { return m_fields[std::size_t(row)][0]; }
    NumberEdit *hex(int row) const { return m_fields[std::size_t(row)][1]; }
    NumberEdit *bin(int row) const { return m_fields[std::size_t(row)][2]; }

private:
    void createGrid();
    void createFields();
    void createEditingButtons();
    QToolButton *addEditingButton(int index, const QString &caption, int left, int width);
    void decChange(int row);
    void showRow(int row);
    void showTexts(int row);
    void showScratch();

    CharacterBitmap &m_bitmap;
    std::array<ShapeSquare *, CharacterBitmap::Rows * CharacterBitmap::Columns> m_squares{};
    std::array<std::array<NumberEdit *, 3>, CharacterBitmap::Rows> m_fields{};
    ShapeSquare *m_shp = nullptr;
    // Set while the bitmap's value is written into a dec field, whose change
    // would only hand the same value back.
    bool m_showing = false;
};
