#pragma once

#include "ui/monitor/NumberBase.h"

#include <QLineEdit>

// One-line field for a whole number in decimal, hexadecimal or binary.
//
// Only the digits of the field's base get in, typed, pasted or entered by an
// input method (backspace always works); every change of the text, typed or
// set, is checked against the base and the optional upper limit. A refused
// change leaves the text and caret as they were before it, so a refused text
// never stays in the field. changed() is raised last after every change that
// was accepted or refused for its number.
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
    // field takes it whole.
    void pasteFiltered();

Q_SIGNALS:
    void changed();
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

    void onTextChanged(const QString &text);
    void onInputRejected();
    void reportRefusal();

    Kind m_kind = Kind::Dec;
    qint32 m_maxValue = 0;
    qint32 m_value = 0;
    QString m_restoreText;
    int m_restoreCursor = 0;
    bool m_restoring = false;
    bool m_refusedEdit = false;
    // Last: creating the validator sends this field a ChildAdded event, whose
    // handler reads the members above, so they must be set by then.
    Validator *m_validator;
};
