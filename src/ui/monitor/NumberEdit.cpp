#include "ui/monitor/NumberEdit.h"

#include "ui/monitor/NumberText.h"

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
    // Checked here too: the validator judges the whole text, and the program
    // may have put other characters there.
    if (isReadOnly() || !NumberText::isAllowedText(m_kind, text))
        return;
    insert(text);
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
    // The clipboard and undo shortcuts are not typing; the field takes its
    // digits one key at a time.
    for (const auto key : {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Copy,
                           QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll}) {
        if (event->matches(key)) {
            event->accept();
            return;
        }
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
    // The menu's paste goes through the validator like any other edit; only
    // its report comes after the menu's own event.
    connect(menu, &QMenu::triggered, this, &NumberEdit::reportRefusal);
    menu->popup(event->globalPos());
}

void NumberEdit::onTextChanged(const QString &text)
{
    if (m_restoring)
        return;
    if (const std::optional<qint32> number = NumberText::acceptedValue(m_kind, m_maxValue, text)) {
        m_value = *number;
        m_restoreText = text;
        m_restoreCursor = cursorPosition();
    } else {
        m_restoring = true;
        QLineEdit::setText(m_restoreText);
        setCursorPosition(m_restoreCursor);
        m_restoring = false;
        m_value = NumberText::acceptedValue(m_kind, m_maxValue, m_restoreText).value_or(0);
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
