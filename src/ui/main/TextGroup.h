#pragma once

#include "text/RomTextMap.h"

#include <QGroupBox>
#include <QTimer>

#include <memory>
#include <optional>

class MessageWait;
class QCheckBox;
class QFileDialog;
class QPlainTextEdit;
class QPushButton;
class TextSender;
class UserInteraction;

// The "Text" group: the text box, Send Data, Loop and the CGRAM box. A send
// copies the box into the sender's buffer as the module's codes and runs one
// pass; with Loop ticked it waits, handling window messages, and goes again
// until Loop is found clear. The box marks the characters the module's ROM
// will not show as typed, before anything is sent.
class TextGroup : public QGroupBox {
    Q_OBJECT

public:
    static inline const QString DesignText = QStringLiteral("Enter Text here.");

    enum class LoadResult { Failed, Cancelled, Loaded };

    TextGroup(TextSender &sender, MessageWait &ritar, QWidget *parent = nullptr);

    QPushButton *sendButton() const { return m_sendButton; }
    QPlainTextEdit *textBox() const { return m_textBox; }
    QCheckBox *loopBox() const { return m_loop; }
    // Ticked: characters the ROM lacks are drawn into free CGRAM slots.
    QCheckBox *drawMissingBox() const { return m_drawMissing; }
    // The text box's text as it will go out now, with what the ROM lacks.
    RomText preparedText() const;
    // Marks what the ROM lacks in the text box and says it; done by itself
    // after each change of the text, the ROM, the CGRAM box or the slots.
    void updatePreview();

    void sendClicked();
    void textBoxClicked();
    // The Stop button's part: the Loop box cleared and the pass under way
    // ended before its next byte.
    void stop();
    // Send Data waits while something else writes the port.
    void setWritable(bool writable);
    // The dialog that Load runs, set up but not yet shown.
    static std::unique_ptr<QFileDialog> createLoadDialog(QWidget *parent);
    // Who picks the file and reads the errors; the desktop's dialogs unless
    // told otherwise.
    void setUserInteraction(UserInteraction &user) { m_user = &user; }

signals:
    // "2 characters not in the A00 ROM: é, €", or empty.
    void missingCharactersChanged(const QString &message);

public slots:
    // Asks for a text file and puts its content into the text box. Failed
    // means the error box has been shown and the box is unchanged.
    LoadResult Load();

    // The same without the dialog. False, with an error box shown and the box
    // unchanged, when the file cannot be read.
    bool loadFile(const QString &fileName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void schedulePreview();

    TextSender &m_sender;
    MessageWait &m_ritar;
    QPushButton *m_sendButton;
    QPlainTextEdit *m_textBox;
    QCheckBox *m_loop;
    QCheckBox *m_drawMissing;
    QTimer m_preview;
    QString m_missingMessage;
    UserInteraction *m_user;
    bool m_designTextUntouched = true;
};
