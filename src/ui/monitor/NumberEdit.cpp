#include "ui/monitor/NumberEdit.h"

#include "ui/monitor/NumberText.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace {

int baseOf(NumberEdit::Kind kind)
{
    switch (kind) {
    case NumberEdit::Kind::Hex:
        return 16;
    case NumberEdit::Kind::Bin:
        return 2;
    case NumberEdit::Kind::Dec:
        break;
    }
    return 10;
}

} // namespace

NumberEdit::NumberEdit(QWidget *parent)
    : NumberEdit(Kind::Dec, parent)
{}

NumberEdit::NumberEdit(Kind kind, QWidget *parent)
    : QLineEdit(parent)
    , m_kind(kind)
{
    QLineEdit::setText(formatValue(m_kind, m_value));
    m_restoreText = text();
    m_restoreCursor = cursorPosition();
    setAccessibleDescription(describeKind(m_kind));
    // A drop would bypass the key filter.
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, &NumberEdit::onTextChanged);
}

void NumberEdit::setKind(Kind kind)
{
    if (kind == m_kind)
        return;
    if (accessibleDescription() == describeKind(m_kind))
        setAccessibleDescription(describeKind(kind));
    m_kind = kind;
    setText(formatValue(m_kind, m_value));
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
    setText(formatValue(m_kind, value));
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

QString NumberEdit::allowedCharacters(Kind kind)
{
    switch (kind) {
    case Kind::Hex:
        return QStringLiteral("0123456789abcdefABCDEF");
    case Kind::Bin:
        return QStringLiteral("01");
    case Kind::Dec:
        break;
    }
    return QStringLiteral("0123456789");
}

bool NumberEdit::isAllowedText(Kind kind, const QString &text)
{
    const QString allowed = allowedCharacters(kind);
    return !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [&](QChar c) { return allowed.contains(c); });
}

QString NumberEdit::formatValue(Kind kind, qint32 value)
{
    return QString::number(value, baseOf(kind)).toUpper();
}

std::optional<qint32> NumberEdit::acceptedValue(Kind kind, qint32 maxValue, const QString &text)
{
    if (text.isEmpty())
        return 0;
    const std::optional<qint32> number = kind == Kind::Dec
                                             ? NumberText::strictDecimal(text)
                                             : NumberText::lenientNumber(text, baseOf(kind));
    if (!number)
        return std::nullopt;
    if (maxValue != 0) {
        // Leading zeros count: a text longer than the limit itself is refused.
        if (*number < 0 || *number > maxValue || text.size() > formatValue(kind, maxValue).size())
            return std::nullopt;
    }
    return number;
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
}

void NumberEdit::pasteFiltered()
{
    insertFiltered(QGuiApplication::clipboard()->text());
}

void NumberEdit::insertFiltered(const QString &text)
{
    // A paste is taken whole or not at all: dropping the odd characters of
    // "-5" or "0x1F" would leave a number the user never copied.
    const QString digits = text.trimmed();
    if (isReadOnly() || !isAllowedText(m_kind, digits))
        return;
    rememberState();
    insert(digits);
}

NumberEdit::KeyVerdict NumberEdit::judgeKey(const QKeyEvent *event) const
{
    if (event->key() == Qt::Key_Backspace)
        return KeyVerdict::Pass;
    // The clipboard and undo shortcuts would change the text behind the filter.
    for (const auto key : {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Copy,
                           QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll}) {
        if (event->matches(key))
            return KeyVerdict::Drop;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Not for the field; the window may have a default or cancel button.
        return KeyVerdict::LeaveToWindow;
    case Qt::Key_Delete:
        return KeyVerdict::Pass;
    default:
        break;
    }
    // Caret movement and other keys that type nothing.
    if (event->text().isEmpty())
        return KeyVerdict::Pass;
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return KeyVerdict::Drop;
    return isAllowedText(m_kind, event->text()) ? KeyVerdict::Pass : KeyVerdict::Drop;
}

void NumberEdit::keyPressEvent(QKeyEvent *event)
{
    switch (judgeKey(event)) {
    case KeyVerdict::Pass:
        rememberState();
        QLineEdit::keyPressEvent(event);
        return;
    case KeyVerdict::Drop:
        event->accept();
        return;
    case KeyVerdict::LeaveToWindow:
        event->ignore();
        return;
    }
}

void NumberEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    if (!commit.isEmpty() && !isAllowedText(m_kind, commit)) {
        event->accept();
        return;
    }
    rememberState();
    QLineEdit::inputMethodEvent(event);
}

void NumberEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    // Raised after the edit has placed the caret, so that a handler may select
    // the whole text.
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void NumberEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the selection clipboard on X11.
    if (event->button() == Qt::MiddleButton) {
        if (QGuiApplication::clipboard()->supportsSelection()) {
            deselect();
            insertFiltered(QGuiApplication::clipboard()->text(QClipboard::Selection));
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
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
    routeMenuPaste(menu);
    menu->popup(event->globalPos());
}

void NumberEdit::routeMenuPaste(QMenu *menu)
{
    // Older Qt leaves the menu's actions unnamed; their caption is then the
    // only mark, translated in the line edit's own context.
    const QString pasteCaption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste") ||
            action->text().section(u'\t', 0, 0) == pasteCaption) {
            disconnect(action, &QAction::triggered, this, &QLineEdit::paste);
            connect(action, &QAction::triggered, this, &NumberEdit::pasteFiltered);
        }
    }
}

void NumberEdit::rememberState()
{
    m_restoreText = text();
    m_restoreCursor = cursorPosition();
}

void NumberEdit::onTextChanged(const QString &text)
{
    if (m_restoring)
        return;
    if (const std::optional<qint32> number = acceptedValue(m_kind, m_maxValue, text)) {
        m_value = *number;
        m_restoreText = text;
        m_restoreCursor = cursorPosition();
    } else {
        m_restoring = true;
        QLineEdit::setText(m_restoreText);
        setCursorPosition(m_restoreCursor);
        m_restoring = false;
        m_value = acceptedValue(m_kind, m_maxValue, m_restoreText).value_or(0);
    }
    emit changed();
}
