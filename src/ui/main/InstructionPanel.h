#pragma once

#include <QGroupBox>
#include <QKeySequence>

class LcdLink;
class QPushButton;
class TextGroup;

// The "Instructions" group: six buttons that act on the LCD at once. The
// menu's commands of the same names click these buttons.
class InstructionPanel : public QGroupBox {
    Q_OBJECT

public:
    InstructionPanel(LcdLink &link, QWidget *parent = nullptr);

    // Stop acts on the text group, which is made after this one.
    void setTextGroup(TextGroup *text) { m_text = text; }

    QPushButton *clearButton() const { return m_clear; }
    // Pressed by the custom-characters window's second demonstration.
    QPushButton *instructionButton() const { return m_instruction; }
    QPushButton *dataButton() const { return m_data; }
    QPushButton *stopButton() const { return m_stop; }

    // Stop stays; the others write the port and wait while something runs.
    void setWritable(bool writable);
    // Stop's own key, which no menu takes.
    static QKeySequence stopKey();

    void clearClick();
    void homeClick();
    void instructionClick();
    void dataClick();
    void stopClick();
    void init_displayClick();

private:
    QPushButton *addButton(const char *name, const QString &caption, const QIcon &picture,
                           const QRect &geometry);

    LcdLink &m_link;
    TextGroup *m_text = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_instruction = nullptr;
    QPushButton *m_data = nullptr;
    QPushButton *m_stop = nullptr;
};
