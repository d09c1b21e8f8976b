#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// "Find:" over the decoded latches, with Previous and Next, and one line on
// what came of the last search. It only reports what the user asked for.
class LatchFindBar : public QWidget {
    Q_OBJECT

public:
    explicit LatchFindBar(QWidget *parent = nullptr);

    QString query() const;
    QLineEdit *field() const { return m_field; }
    // One line beside the field; empty clears it.
    void setMessage(const QString &message);
    QString message() const;

signals:
    // direction: +1 next, -1 previous.
    void findChosen(int direction);

private:
    QLineEdit *m_field = nullptr;
    QLabel *m_message = nullptr;
};
