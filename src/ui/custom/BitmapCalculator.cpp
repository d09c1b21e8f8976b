/*
 * Builds the panel's squares, fields and buttons and keeps them in step with m_bitmap. User input
 * goes to the bitmap, whose rowChanged signal brings it back through showRow, so the squares and
 * fields are repainted from the bitmap and not from the input. Text that is no row value leaves
 * the bitmap alone and sets a flag in m_pending. Presses and commands call settle first and go no
 * further if it had to refuse such a text.
 */
#include "ui/custom/BitmapCalculator.h"

#include "text/NumberText.h"
#include "ui/custom/CustomPictures.h"
#include "ui/custom/ShapeSquare.h"
#include "ui/widgets/GridFocus.h"
#include "ui/widgets/NumberEdit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace {

constexpr int FieldLeft = 144;
constexpr int FieldStep = 46;
// The position in this array is the base index used throughout: the columns of m_fields and
// m_pending, the prefixes and headings in createFields, and dec, hex and bin in the header all
// rely on the same order.
constexpr NumberBase Bases[3] = {NumberBase::Dec, NumberBase::Hex, NumberBase::Bin};

QString rowText(NumberBase base, qint32 value)
{
    switch (base) {
    case NumberBase::Hex:
        return CharacterBitmap::hexFor(value);
    case NumberBase::Bin:
        return CharacterBitmap::binFor(value);
    case NumberBase::Dec:
        break;
    }
    return QString::number(value);
}

} // namespace

BitmapCalculator::BitmapCalculator(CharacterBitmap &bitmap, QWidget *parent)
    : QFrame(parent)
    , m_bitmap(bitmap)
{
    setObjectName(QStringLiteral("Panel1"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The squares and fields must exist before showRow runs, as it reaches them through m_squares
    // and m_fields. The loop at the end shows the rows the bitmap already holds, for which no
    // signal will come.
    createGrid();
    createFields();
    createEditingButtons();
    connect(&m_bitmap, &CharacterBitmap::rowChanged, this, &BitmapCalculator::showRow);
    connect(&m_bitmap, &CharacterBitmap::scratchChanged, this, &BitmapCalculator::showScratch);
    for (int row = 0; row < CharacterBitmap::Rows; ++row)
        showRow(row);
}

QRect BitmapCalculator::squareGeometry(int row, int column)
{
    // A square of 17 on steps of 23 and 22 leaves gaps of 6 and 5 pixels. The last column starts
    // at 20 + 23 * 4 = 112 and takes up 17, which keeps it left of FieldLeft.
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
            // Object names count from 1 and the array from 0: row 1, column 2 gives n = 8, so
            // Shape8 is m_squares[7].
            const int n = row * CharacterBitmap::Columns + column + 1;
            auto *square = new ShapeSquare(this);
            square->setObjectName(QStringLiteral("Shape%1").arg(n));
            square->setAccessibleName(tr("Dot, row %1, column %2").arg(row + 1).arg(column + 1));
            square->setAccessibleDescription(tr("A press or Space lights or clears it"));
            square->setGeometry(squareGeometry(row, column));
            square->setBrushColor(PixelOffColor);
            // If a waiting text is refused, the press is dropped and the dot stays as it was; the
            // user has to press again.
            connect(square, &ShapeSquare::pressed, this, [this, row, column] {
                if (settle())
                    m_bitmap.press(row, column);
            });
            m_squares[std::size_t(n - 1)] = square;
        }
    }
    // The forty dots are one Tab stop; the arrow keys walk them.
    new GridFocus(QList<QWidget *>(m_squares.cbegin(), m_squares.cend()), this);
    m_scratchSquare = new ShapeSquare(this);
    m_scratchSquare->setObjectName(QStringLiteral("shp"));
    m_scratchSquare->setAccessibleName(tr("Last dot mirrored"));
    m_scratchSquare->setAccessibleDescription(tr("The last dot that Mirror moved"));
    m_scratchSquare->setGeometry(312, 256, 12, 14);
}

void BitmapCalculator::createFields()
{
    static const char *const Prefixes[3] = {"dec", "hex", "bin"};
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
        // The heading fills the space from the panel's upper edge down to the first field, 14
        // pixels.
        label->setGeometry(first.left(), 0, first.width(), first.top());
    }
    for (int row = 0; row < CharacterBitmap::Rows; ++row) {
        for (int base = 0; base < 3; ++base) {
            auto *edit = new NumberEdit(Bases[base], this);
            edit->setObjectName(QLatin1String(Prefixes[base]) + QString::number(row + 1));
            edit->setAccessibleName(tr("Row %1, %2").arg(row + 1).arg(bases[base]));
            edit->setAccessibleDescription(tr("The row's dots as a number from 0 to 31"));
            edit->setGeometry(fieldGeometry(row, base));
            edit->setRangeTop(RowTop);
            // Lets eventFilter see Enter before the field handles it.
            edit->installEventFilter(this);
            // textEdited comes from the user's editing and not from setText, so the texts that
            // showRow and settleField put in do not come back as input.
            connect(edit, &QLineEdit::textEdited, this,
                    [this, row, base] { fieldEdited(row, base); });
            connect(edit, &NumberEdit::exited, this,
                    [this, row, base] { settleField(row, base, true); });
            // The refused text arrives as the argument and is reported at once; no pending flag is
            // set for it.
            connect(edit, &NumberEdit::pasteRefused, this, [this, row, base](const QString &text) {
                emit refused(field(row, base)->rangeRefusal(tr("Row %1").arg(row + 1),
                                                            tr("a row value"), text));
            });
            m_fields[std::size_t(row)][std::size_t(base)] = edit;
        }
    }
}

void BitmapCalculator::createEditingButtons()
{
    struct Button {
        const char *caption;
        int left;
        int width;
        EditCommand command;
        void (*apply)(CharacterBitmap &bitmap);
    };
    // The lambdas capture nothing, which is what lets them convert to the plain function pointer
    // in apply.
    const Button buttons[] = {
        {QT_TR_NOOP("&Reset"), 5, 57, EditCommand::Reset, [](CharacterBitmap &b) { b.reset(); }},
        {QT_TR_NOOP("&Fill"), 65, 57, EditCommand::Fill, [](CharacterBitmap &b) { b.fill(); }},
        {QT_TR_NOOP("&Invert"), 125, 55, EditCommand::Invert,
         [](CharacterBitmap &b) { b.invert(); }},
        {QT_TR_NOOP("F&lip"), 184, 53, EditCommand::Flip, [](CharacterBitmap &b) { b.flip(); }},
        {QT_TR_NOOP("&Mirror"), 241, 52, EditCommand::Mirror,
         [](CharacterBitmap &b) { b.mirror(); }},
    };
    for (int i = 0; i < 5; ++i) {
        const Button &b = buttons[i];
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
        button->setText(tr(b.caption));
        button->setIcon(editingPicture(b.command));
        button->setIconSize({16, 16});
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // Tab reaches it; a click leaves the focus in the field the user
        // typed into.
        button->setFocusPolicy(Qt::TabFocus);
        button->setGeometry(b.left, 202, b.width, 25);
        // apply is copied into the lambda because b refers to the local array, which is gone by
        // the time of a click.
        connect(button, &QToolButton::clicked, this, [this, apply = b.apply] {
            if (settle())
                apply(m_bitmap);
        });
    }
}

// A valid number reaches showRow by way of rowChanged, which also clears the row's pending flags.
// Otherwise the row keeps its last valid value: if 31 is edited to 312, the row stays 31 and the
// field waits.
void BitmapCalculator::fieldEdited(int row, int base)
{
    if (const std::optional<qint32> number = field(row, base)->numberInRange())
        m_bitmap.setRowValue(row, *number);
    else
        m_pending[std::size_t(row)][std::size_t(base)] = true;
}

bool BitmapCalculator::settleField(int row, int base, bool tell)
{
    bool &pending = m_pending[std::size_t(row)][std::size_t(base)];
    if (!pending)
        return false;
    // Cleared before the signal goes out, so that if a receiver causes this field to be settled
    // again, for instance by taking the focus, the same text is not refused twice.
    pending = false;
    // Read before setText replaces it, as the refusal quotes what the user typed.
    const QString text = field(row, base)->text();
    // The row is shown again before the user is told, so that the window is
    // whole behind the message.
    field(row, base)->setText(rowText(Bases[base], m_bitmap.rowValue(row)));
    if (tell)
        emit refused(
            field(row, base)->rangeRefusal(tr("Row %1").arg(row + 1), tr("a row value"), text));
    return true;
}

bool BitmapCalculator::settle()
{
    // settleField stands left of the || below so that it runs for each field; the other way round,
    // the first refusal would short-circuit the rest and leave their texts waiting.
    bool any = false;
    for (int row = 0; row < CharacterBitmap::Rows; ++row) {
        for (int base = 0; base < 3; ++base)
            any = settleField(row, base, true) || any;
    }
    return !any;
}

void BitmapCalculator::discardPending()
{
    for (int row = 0; row < CharacterBitmap::Rows; ++row) {
        for (int base = 0; base < 3; ++base)
            settleField(row, base, false);
    }
}

// Enter refuses a waiting text while the focus stays in the field. A valid number needs nothing
// here, since fieldEdited has already passed it on.
bool BitmapCalculator::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            for (int row = 0; row < CharacterBitmap::Rows; ++row) {
                for (int base = 0; base < 3; ++base) {
                    if (watched == field(row, base))
                        settleField(row, base, true);
                }
            }
        }
    }
    // The key is not swallowed, so the field still gets its Enter.
    return QFrame::eventFilter(watched, event);
}

// Runs for any change of the row, including one typed into a field of this panel. Typing 1f in the
// hexadecimal field sets the row to 31: that field keeps its text, while the others become 31 and
// 11111.
void BitmapCalculator::showRow(int row)
{
    const qint32 value = m_bitmap.rowValue(row);
    for (int column = 0; column < CharacterBitmap::Columns; ++column)
        square(row, column)
            ->setBrushColor(m_bitmap.isLit(row, column) ? PixelOnColor : PixelOffColor);
    for (int base = 0; base < 3; ++base) {
        // A text waiting in another field of the row is given up here without a refusal, as the
        // new value replaces it.
        m_pending[std::size_t(row)][std::size_t(base)] = false;
        // A value typed as "007" or "01f" stays as typed.
        NumberEdit *edit = field(row, base);
        // Compares numbers, not texts, so the field being typed into is not rewritten under the
        // user's cursor. Text that does not read as a number from 0 to 31 counts as different and
        // is replaced.
        if (NumberText::numberInRange(Bases[base], edit->text(), RowTop) != value)
            edit->setText(rowText(Bases[base], value));
    }
}

// Mirror signals once, after all rows have been swapped, so passing colours are not seen. The one
// shown is from the last pair handled: the dot that stood in row 7, column 1, counted from 0.
void BitmapCalculator::showScratch()
{
    switch (m_bitmap.scratch()) {
    case CharacterBitmap::Scratch::White:
        m_scratchSquare->setBrushColor(Qt::white);
        break;
    case CharacterBitmap::Scratch::Off:
        m_scratchSquare->setBrushColor(PixelOffColor);
        break;
    case CharacterBitmap::Scratch::On:
        m_scratchSquare->setBrushColor(PixelOnColor);
        break;
    }
}
