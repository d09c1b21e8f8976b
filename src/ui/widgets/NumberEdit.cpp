#include "ui/widgets/NumberEdit.h"

#include "text/NumberText.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QValidator>

#include <algorithm>
#include <utility>

// Every edit by the user passes here before it reaches the text: keys, input
// methods, pastes from the menu or the middle button. QLineEdit undoes a
// refused edit, caret and selection included.
class NumberEdit::Validator : public QValidator {
public:
    explicit Validator(const NumberEdit *edit)
        : QValidator(const_cast<NumberEdit *>(edit))
        , m_edit(edit)
    {}

    State validate(QString &text, int &) const override
    {
        m_refusedNumber = false;
        if (!text.isEmpty() && !NumberText::isAllowedText(m_edit->kind(), text))
            return Invalid;
        // Digits out of range stay, to be refused, as typed, when used.
        if (m_edit->rangeTop() != 0)
            return m_edit->numberInRange(text) ? Acceptable : Intermediate;
        if (!NumberText::acceptedValue(m_edit->kind(), m_edit->maxValue(), text)) {
            m_refusedNumber = true;
            return Invalid;
        }
        return Acceptable;
    }

    // The last refusal was of digits that make no acceptable number, rather
    // than of characters that the field never takes.
    bool refusedNumber() const { return m_refusedNumber; }

private:
    const NumberEdit *m_edit;
    mutable bool m_refusedNumber = false;
};

NumberEdit::NumberEdit(QWidget *parent)
    : NumberEdit(Kind::Dec, parent)
{}

NumberEdit::NumberEdit(Kind kind, QWidget *parent)
    : QLineEdit(parent)
    , m_kind(kind)
    , m_validator(new Validator(this))
{
    QLineEdit::setText(NumberText::formatValue(m_kind, m_value));
    m_restoreText = text();
    m_restoreCursor = cursorPosition();
    setAccessibleDescription(describeKind(m_kind));
    setValidator(m_validator);
    // A refused drop would still count as a move and lose the text at its
    // source.
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, &NumberEdit::onTextChanged);
    connect(this, &QLineEdit::inputRejected, this, &NumberEdit::onInputRejected);
}

void NumberEdit::setKind(Kind kind)
{
    if (kind == m_kind)
        return;
    if (accessibleDescription() == describeKind(m_kind))
        setAccessibleDescription(describeKind(kind));
    m_kind = kind;
    setText(NumberText::formatValue(m_kind, m_value));
}

void NumberEdit::setMaxValue(qint32 maxValue)
{
    m_maxValue = std::max(maxValue, 0);
    if (m_maxValue != 0 && m_value > m_maxValue)
        setValue(m_maxValue);
}

void NumberEdit::setValue(qint32 value)
{
    if (value < 0)
        value = 0;
    if (m_maxValue != 0 && value > m_maxValue)
        value = m_maxValue;
    m_value = value;
    setText(NumberText::formatValue(m_kind, value));
}

void NumberEdit::setRangeTop(qint32 top)
{
    m_rangeTop = std::max(top, 0);
}

std::optional<qint32> NumberEdit::numberInRange(const QString &text) const
{
    return NumberText::numberInRange(m_kind, text, m_rangeTop);
}

std::optional<qint32> NumberEdit::numberInRange() const
{
    return numberInRange(text());
}

QString NumberEdit::rangeRefusal(const QString &field, const QString &valueName,
                                 const QString &text) const
{
    return NumberText::rangeRefusal(field, m_kind, text, valueName, m_rangeTop);
}

QColor NumberEdit::color() const
{
    return palette().color(QPalette::Base);
}

void NumberEdit::setColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

QString NumberEdit::describeKind(Kind kind)
{
    switch (kind) {
    case Kind::Hex:
        return tr("Hexadecimal number field");
    case Kind::Bin:
        return tr("Binary number field");
    case Kind::Dec:
        break;
    }
    return tr("Decimal number field");
}

void NumberEdit::setText(const QString &text)
{
    // The monitor sets its fields many times a second; the same text must not
    // move the caret or reset the selection of a field the user is in.
    if (text == this->text())
        return;
    QLineEdit::setText(text);
    // The program's own text is judged, and reported, by onTextChanged().
    m_refusedEdit = false;
}

void NumberEdit::pasteFiltered()
{
    // A paste is taken whole or not at all: dropping the odd characters of
    // "-5" or "0x1F" would leave a number the user never copied.
    const QString text = QGuiApplication::clipboard()->text().trimmed();
    if (isReadOnly() || text.isEmpty())
        return;
    // Checked here too: the validator judges the whole text, and the program
    // may have put other characters there.
    if (!NumberText::isAllowedText(m_kind, text)) {
        emit pasteRefused(text);
        return;
    }
    m_refusedEdit = false;
    insert(text);
    if (m_refusedEdit)
        emit pasteRefused(text);
    reportRefusal();
}

bool NumberEdit::event(QEvent *event)
{
    const bool handled = QLineEdit::event(event);
    reportRefusal();
    return handled;
}

void NumberEdit::keyPressEvent(QKeyEvent *event)
{
    // A paste is taken whole or refused whole, as from the menu.
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        pasteFiltered();
        return;
    }
    // Undo could bring back a text that the field refused.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    // Raised after the edit has placed the caret, so that a handler may select
    // the whole text.
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void NumberEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Switching windows or opening a menu leaves the user in the field.
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return;
    default:
        emit exited();
    }
}

void NumberEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's paste is the keys' paste; other edits go through the
    // validator, and only their report comes after the menu's own event.
    for (QAction *action : menu->actions()) {
        // Named only by newer Qt; older ones give just the caption.
        const bool paste =
            action->objectName() == QLatin1String("edit-paste") ||
            action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste");
        if (paste) {
            disconnect(action, &QAction::triggered, this, nullptr);
            connect(action, &QAction::triggered, this, &NumberEdit::pasteFiltered);
        }
    }
    connect(menu, &QMenu::triggered, this, &NumberEdit::reportRefusal);
    menu->popup(event->globalPos());
}

bool NumberEdit::keeps(const QString &text) const
{
    // With a range, any digits of the base stay, as typed.
    if (m_rangeTop != 0)
        return text.isEmpty() || NumberText::isAllowedText(m_kind, text);
    return NumberText::acceptedValue(m_kind, m_maxValue, text).has_value();
}

qint32 NumberEdit::valueOf(const QString &text, qint32 otherwise) const
{
    const std::optional<qint32> number =
        m_rangeTop != 0 ? numberInRange(text) : NumberText::acceptedValue(m_kind, m_maxValue, text);
    return number.value_or(otherwise);
}

void NumberEdit::onTextChanged(const QString &text)
{
    if (m_restoring)
        return;
    if (keeps(text)) {
        m_value = valueOf(text, m_value);
        m_restoreText = text;
        m_restoreCursor = cursorPosition();
    } else {
        m_restoring = true;
        QLineEdit::setText(m_restoreText);
        setCursorPosition(m_restoreCursor);
        m_restoring = false;
        m_value = valueOf(m_restoreText, m_rangeTop != 0 ? m_value : 0);
    }
    emit changed();
}

void NumberEdit::onInputRejected()
{
    // QLineEdit undoes the edit after this signal; changed() must follow
    // that, once the event that made the edit is over.
    if (m_validator->refusedNumber())
        m_refusedEdit = true;
}

void NumberEdit::reportRefusal()
{
    if (std::exchange(m_refusedEdit, false))
        emit changed();
}
