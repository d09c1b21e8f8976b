#pragma once

#include <QGroupBox>

#include <functional>
#include <memory>
#include <optional>

class MessageWait;
class QCheckBox;
class QFileDialog;
class QPlainTextEdit;
class QPushButton;
class TextSender;

// The "Text" group: the text box, Send Data and Loop. A send copies the box
// into the sender's buffer and runs one pass; with Loop ticked it waits,
// handling window messages, and goes again until Loop is found clear.
class TextGroup : public QGroupBox {
    Q_OBJECT

public:
    static inline const QString DesignText = QStringLiteral("Enter Text here.");

    enum class LoadResult { Failed, Cancelled, Loaded };
    // Asks the user for the file to load: its name, or nothing when cancelled.
    using FileChooser = std::function<std::optional<QString>(QWidget *parent)>;
    using ErrorReporter = std::function<void(const QString &message)>;

    TextGroup(TextSender &sender, MessageWait &ritar, QWidget *parent = nullptr);

    QPushButton *sendButton() const { return m_button7; }
    QPlainTextEdit *textBox() const { return m_edit2; }
    QCheckBox *loopBox() const { return m_loop; }

    void Button7Click();
    void Edit2Click();
    // The Stop button's part: the Loop box cleared and the pass under way
    // ended before its next byte.
    void stop();
    // Send Data waits while something else writes the port.
    void setWritable(bool writable);
    // The dialog that Load runs, set up but not yet shown.
    static std::unique_ptr<QFileDialog> createLoadDialog(QWidget *parent);
    // The default runs createLoadDialog()'s dialog.
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    // The default shows the program's error box.
    void setErrorReporter(ErrorReporter reporter) { m_reportError = std::move(reporter); }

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
    QByteArray textToSend() const;

    TextSender &m_sender;
    MessageWait &m_ritar;
    QPushButton *m_button7;
    QPlainTextEdit *m_edit2;
    QCheckBox *m_loop;
    FileChooser m_chooseFile;
    ErrorReporter m_reportError;
    bool m_designTextUntouched = true;
};
