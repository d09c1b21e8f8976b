#pragma once

#include <QPlainTextEdit>

// The program's multi-line plain text box.
//
// A paste, a drop or the middle button's paste of the selection inserts the
// plain text that it carries and nothing when it carries none: Qt's own
// insertion crashes on a selection with no formats at all, as an empty X
// primary selection is. Tab types a tab character; Ctrl+Tab leaves the box
// forward and Ctrl+Shift+Tab backward, as Shift+Tab does.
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
