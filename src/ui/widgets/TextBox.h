#pragma once

#include <QPlainTextEdit>

// The program's multi-line plain text box.
//
// A paste, a drop or the middle button's paste of the selection inserts the
// plain text that it carries and nothing when it carries none: Qt's own
// insertion crashes on a selection with no formats at all, as an empty X
// primary selection is. Tab and Shift+Tab leave the box, as they leave any
// other control: a tab in a text only ends the LCD's row, so the box need not
// take one. Ctrl+Tab and Ctrl+Shift+Tab leave it too.
class TextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget *parent = nullptr);
    explicit TextBox(const QString &text, QWidget *parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;
};
