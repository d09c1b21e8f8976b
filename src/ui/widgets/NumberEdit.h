#pragma once

#include "text/NumberBase.h"

#include <QLineEdit>

#include <optional>

// One-line field for a whole number in decimal, hexadecimal or binary.
//
// Only the digits of the field's base get in, typed, pasted or entered by an
// input method (backspace always works). A field without a range checks every
// change of the text, typed or set, against the base and the optional upper
// limit: a refused change leaves the text and caret as they were before it,
// so a refused text never stays in the field. A field with a range
// (setRangeTop()) keeps whatever digits are typed, so that the user is told
// about the text as typed when it is used: numberInRange() gives its number
// only when it lies in the range. changed() is raised last after every change
// that was accepted or refused for its number.
//
// QLineEdit::textChanged() also reports the short-lived refused text that the
// program sets; users of the field listen to changed() and read value() or
// text().
class NumberEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(qint32 maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(qint32 value READ value WRITE setValue)

public:
    using Kind = NumberBase;

    explicit NumberEdit(QWidget *parent = nullptr);
    explicit NumberEdit(Kind kind, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    // Rewrites the shown value in the new base.
    void setKind(Kind kind);

    // 0 means no upper limit; a negative limit is taken as 0.
    qint32 maxValue() const { return m_maxValue; }
    void setMaxValue(qint32 maxValue);

    // The number that the field last accepted.
    qint32 value() const { return m_value; }
    // Negative becomes 0, above a non-zero maxValue() becomes maxValue().
    void setValue(qint32 value);

    // The field's range is 0 to top; 0, the default, leaves it without one.
    qint32 rangeTop() const { return m_rangeTop; }
    void setRangeTop(qint32 top);
    // The text's number when it is one of the range, written in the field's
    // base; nothing for any other text, the empty one included.
    std::optional<qint32> numberInRange() const;
    std::optional<qint32> numberInRange(const QString &text) const;
    // "<field> (hex): 'abc' is not <valueName>: 00 to FF" for text.
    QString rangeRefusal(const QString &field, const QString &valueName, const QString &text) const;

    // Background colour of the editing area (the palette's Base role).
    QColor color() const;
    void setColor(const QColor &color);

    // What the field takes and how it writes a value: NumberText.
    // Default accessible description of a field of this kind.
    static QString describeKind(Kind kind);

public Q_SLOTS:
    // Hides QLineEdit::setText so that setting the shown text again is free:
    // no signal, and the caret and selection stay where the user left them.
    void setText(const QString &text);
    // Inserts the clipboard text, without its surrounding blanks, if the
    // field takes it whole; else pasteRefused() tells what was refused.
    void pasteFiltered();

Q_SIGNALS:
    void changed();
    // A paste was refused whole: text, trimmed, holds more than the base's
    // digits, or makes a number the field refuses.
    void pasteRefused(const QString &text);
    void clicked();
    // The focus moved to another control of the same window.
    void exited();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    class Validator;

    // Whether a change to text stays in the field, and the value it gives.
    bool keeps(const QString &text) const;
    qint32 valueOf(const QString &text, qint32 otherwise) const;
    void onTextChanged(const QString &text);
    void onInputRejected();
    void reportRefusal();

    Kind m_kind = Kind::Dec;
    qint32 m_maxValue = 0;
    qint32 m_value = 0;
    qint32 m_rangeTop = 0;
    QString m_restoreText;
    int m_restoreCursor = 0;
    bool m_restoring = false;
    bool m_refusedEdit = false;
    // Last: creating the validator sends this field a ChildAdded event, whose
    // handler reads the members above, so they must be set by then.
    Validator *m_validator;
};
