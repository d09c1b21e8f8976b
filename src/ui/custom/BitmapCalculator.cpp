#include "ui/custom/BitmapCalculator.h"

#include "ui/custom/CustomPictures.h"
#include "ui/custom/ShapeSquare.h"
#include "ui/monitor/NumberEdit.h"

#include <QLabel>
#include <QToolButton>

namespace {

constexpr int FieldLeft = 144;
constexpr int FieldStep = 46;

} // namespace

BitmapCalculator::BitmapCalculator(CharacterBitmap &bitmap, QWidget *parent)
    : QFrame(parent)
    , m_bitmap(bitmap)
{
    setObjectName(QStringLiteral("Panel1"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    createGrid();
    createFields();
    createEditingButtons();
    connect(&m_bitmap, &CharacterBitmap::rowChanged, this, &BitmapCalculator::showRow);
    connect(&m_bitmap, &CharacterBitmap::rowTextsWritten, this, &BitmapCalculator::showTexts);
    connect(&m_bitmap, &CharacterBitmap::scratchChanged, this, &BitmapCalculator::showScratch);
    for (int row = 0; row < CharacterBitmap::Rows; ++row)
        showRow(row);
}

QRect BitmapCalculator::squareGeometry(int row, int column)
{
    return {20 + 23 * column, 16 + 22 * row, 17, 17};
}

QRect BitmapCalculator::fieldGeometry(int row, int base)
{
    // Level with the row's squares, which are a little lower than a field.
    return {FieldLeft + FieldStep * base, squareGeometry(row, 0).top() - 2, 41, 21};
}

ShapeSquare *BitmapCalculator::square(int row, int column) const
{
    return m_squares[std::size_t(row * CharacterBitmap::Columns + column)];
}

void BitmapCalculator::createGrid()
{
    for (int row = 0; row < CharacterBitmap::Rows; ++row) {
        for (int column = 0; column < CharacterBitmap::Columns; ++column) {
            const int n = row * CharacterBitmap::Columns + column + 1;
            auto *square = new ShapeSquare(this);
            const QString name = QStringLiteral("Shape%1").arg(n);
            square->setObjectName(name);
            square->setAccessibleName(name);
            square->setAccessibleDescription(
                tr("Dot of row %1, column %2; a press lights or clears it")
                    .arg(row + 1)
                    .arg(column + 1));
            square->setGeometry(squareGeometry(row, column));
            square->setBrushColor(PixelOffColor);
            connect(square, &ShapeSquare::pressed, this,
                    [this, row, column] { m_bitmap.press(row, column); });
            m_squares[std::size_t(n - 1)] = square;
        }
    }
    m_shp = new ShapeSquare(this);
    m_shp->setObjectName(QStringLiteral("shp"));
    m_shp->setAccessibleName(QStringLiteral("shp"));
    m_shp->setAccessibleDescription(tr("The last dot that Mirror moved"));
    m_shp->setGeometry(312, 256, 12, 14);
}

void BitmapCalculator::createFields()
{
    static const char *const Prefixes[3] = {"dec", "hex", "bin"};
    static const NumberEdit::Kind Kinds[3] = {NumberEdit::Kind::Dec, NumberEdit::Kind::Hex,
                                              NumberEdit::Kind::Bin};
    const QStringList headings{tr("Dec"), tr("Hex"), tr("Bin")};
    const QStringList bases{tr("decimal"), tr("hexadecimal"), tr("binary")};
    QFont bold = font();
    bold.setBold(true);
    for (int base = 0; base < 3; ++base) {
        auto *label = new QLabel(headings[base], this);
        label->setObjectName(QStringLiteral("Label%1").arg(base + 1));
        label->setFont(bold);
        label->setAlignment(Qt::AlignCenter);
        const QRect first = fieldGeometry(0, base);
        label->setGeometry(first.left(), 0, first.width(), first.top());
    }
    for (int row = 0; row < CharacterBitmap::Rows; ++row) {
        for (int base = 0; base < 3; ++base) {
            auto *field = new NumberEdit(Kinds[base], this);
            const QString name = QLatin1String(Prefixes[base]) + QString::number(row + 1);
            field->setObjectName(name);
            field->setAccessibleName(name);
            field->setAccessibleDescription(
                tr("Row %1 of the character in %2").arg(row + 1).arg(bases[base]));
            field->setGeometry(fieldGeometry(row, base));
            m_fields[std::size_t(row)][std::size_t(base)] = field;
        }
        connect(dec(row), &NumberEdit::changed, this, [this, row] { decChange(row); });
    }
}

void BitmapCalculator::createEditingButtons()
{
    struct Button {
        const char *caption;
        int left;
        int width;
        EditCommand command;
        void (CharacterBitmap::*action)();
    };
    const Button buttons[] = {
        {QT_TR_NOOP("&Reset"), 5, 57, EditCommand::Reset, &CharacterBitmap::reset},
        {QT_TR_NOOP("&Fill"), 65, 57, EditCommand::Fill, &CharacterBitmap::fill},
        {QT_TR_NOOP("&Invert"), 125, 55, EditCommand::Invert, &CharacterBitmap::invert},
        {QT_TR_NOOP("F&lip"), 184, 53, EditCommand::Flip, &CharacterBitmap::flip},
        {QT_TR_NOOP("&Mirror"), 241, 52, EditCommand::Mirror, &CharacterBitmap::mirror},
    };
    for (int i = 0; i < 5; ++i) {
        const Button &b = buttons[i];
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
        button->setText(tr(b.caption));
        button->setIcon(editingPicture(b.command));
        button->setIconSize({16, 16});
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // Pressing one leaves the focus in the field the user typed into.
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(b.left, 202, b.width, 25);
        connect(button, &QToolButton::clicked, &m_bitmap, b.action);
    }
}

void BitmapCalculator::decChange(int row)
{
    if (!m_showing)
        m_bitmap.setRowValue(row, dec(row)->value());
}

void BitmapCalculator::showRow(int row)
{
    for (int column = 0; column < CharacterBitmap::Columns; ++column)
        square(row, column)
            ->setBrushColor(m_bitmap.isLit(row, column) ? PixelOnColor : PixelOffColor);
    // The value the user typed stays as typed ("007") when it is the same.
    if (dec(row)->value() != m_bitmap.rowValue(row)) {
        m_showing = true;
        dec(row)->setValue(m_bitmap.rowValue(row));
        m_showing = false;
    }
}

void BitmapCalculator::showTexts(int row)
{
    hex(row)->setText(m_bitmap.hexText(row));
    bin(row)->setText(m_bitmap.binText(row));
}

void BitmapCalculator::showScratch()
{
    switch (m_bitmap.scratch()) {
    case CharacterBitmap::Scratch::White:
        m_shp->setBrushColor(Qt::white);
        break;
    case CharacterBitmap::Scratch::Off:
        m_shp->setBrushColor(PixelOffColor);
        break;
    case CharacterBitmap::Scratch::On:
        m_shp->setBrushColor(PixelOnColor);
        break;
    }
}
