#pragma once

#include "ui/widgets/ClickDetector.h"

#include <QLabel>
#include <QUrl>

class UserInteraction;

// A label whose text is an address that a click opens in the desktop's
// browser or mail program. Blue and underlined, red while the mouse is over
// it, purple once an open has succeeded. Only web and mail addresses are ever
// handed on: the text comes from the build, and a file or script address
// behind a friendly link would run whatever it names.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    static constexpr int DesignHeight = 19;

    explicit LinkLabel(const QString &address, QWidget *parent = nullptr);

    // Puts the label at topLeft, as wide as its text, so that only the text
    // takes clicks.
    void place(const QPoint &topLeft);

    // Who opens the address; the desktop unless told otherwise.
    void setUserInteraction(UserInteraction &user) { m_user = &user; }

    // Whether an address may be opened: http, https and mailto only.
    static bool mayOpen(const QUrl &url);

    bool isVisited() const { return m_visited; }
    QColor textColor() const;

    // Hands the label's text on to be opened when it may be opened.
    // Returns whether it was opened.
    bool open();

signals:
    void opened();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void recolour();

    UserInteraction *m_user;
    ClickDetector m_click;
    bool m_hot = false;
    bool m_visited = false;
};
