#include "ui/widgets/TextBox.h"

#include <QKeyEvent>
#include <QMimeData>

TextBox::TextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
}

TextBox::TextBox(const QString &text, QWidget *parent)
    : QPlainTextEdit(text, parent)
{
    setTabChangesFocus(true);
}

bool TextBox::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void TextBox::insertFromMimeData(const QMimeData *source)
{
    // Only the text is asked for: the base class looks at the formats first
    // and fails on a source that has none.
    const QString text = source ? source->text() : QString();
    if (text.isEmpty())
        return;
    textCursor().insertText(text);
    ensureCursorVisible();
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // QWidget moves the focus on Tab alone; QPlainTextEdit would take Ctrl+Tab.
    if (tab && modifiers == Qt::ControlModifier) {
        QWidget::focusNextPrevChild(true);
        return;
    }
    if (tab && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        QWidget::focusNextPrevChild(false);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
