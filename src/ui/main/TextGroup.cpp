#include "ui/main/TextGroup.h"

#include "lcd/LcdLink.h"
#include "lcd/MessageWait.h"
#include "lcd/TextSender.h"
#include "text/TextFile.h"
#include "ui/widgets/GroupPlacement.h"
#include "ui/widgets/TextBox.h"
#include "ui/widgets/UserInteraction.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

TextGroup::TextGroup(TextSender &sender, MessageWait &ritar, QWidget *parent)
    : QGroupBox(tr("Text"), parent)
    , m_sender(sender)
    , m_ritar(ritar)
    , m_sendButton(new QPushButton(tr("&Send Data"), this))
    , m_textBox(new TextBox(DesignText, this))
    , m_loop(new QCheckBox(tr("Loop"), this))
    , m_drawMissing(new QCheckBox(tr("CGRAM"), this))
    , m_user(&desktopInteraction())
{
    setObjectName(QStringLiteral("GroupBox3"));
    const int down = titleClearance(this);

    m_sendButton->setObjectName(QStringLiteral("Button7"));
    m_sendButton->setGeometry(30, 16 + down, 75, 25);

    m_textBox->setObjectName(QStringLiteral("Edit2"));
    m_textBox->setAccessibleName(tr("Text to send"));
    m_textBox->setAccessibleDescription(tr("The text that Send Data sends to the LCD"));
    m_textBox->setGeometry(16, 48 + down, 217, 89);
    m_textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font = m_textBox->font();
    font.setFamily(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    m_textBox->setFont(font);
    m_textBox->viewport()->installEventFilter(this);

    m_loop->setObjectName(QStringLiteral("loop"));
    m_loop->setGeometry(116, 16 + down, 56, 25);
    m_drawMissing->setObjectName(QStringLiteral("drawMissing"));
    m_drawMissing->setGeometry(172, 16 + down, 61, 25);
    m_drawMissing->setAccessibleName(tr("Draw missing characters into CGRAM"));
    m_drawMissing->setToolTip(tr("Draw characters the module's ROM lacks into free CGRAM slots "
                                 "(up to eight)"));

    // A change of the text, the ROM or the slots is marked once all the
    // changes of the moment are in.
    m_preview.setSingleShot(true);
    connect(&m_preview, &QTimer::timeout, this, &TextGroup::updatePreview);
    connect(m_textBox, &QPlainTextEdit::textChanged, this, &TextGroup::schedulePreview);
    connect(m_drawMissing, &QCheckBox::toggled, this, &TextGroup::schedulePreview);
    connect(&sender.link(), &LcdLink::romChanged, this, &TextGroup::schedulePreview);
    connect(&sender.link(), &LcdLink::cgramSlotsChanged, this, &TextGroup::schedulePreview);
    schedulePreview();

    connect(m_sendButton, &QPushButton::clicked, this, &TextGroup::sendClicked);
    connect(m_textBox, &QPlainTextEdit::textChanged, this,
            [this] { m_designTextUntouched = false; });
}

void TextGroup::schedulePreview()
{
    // Marking a loaded file of megabytes takes a few hundred milliseconds:
    // typing into one waits for a pause rather than for each key.
    constexpr int LargeText = 64 * 1024;
    m_preview.start(m_textBox->document()->characterCount() > LargeText ? 300 : 0);
}

RomText TextGroup::preparedText() const
{
    // The raw text keeps what the box holds (a no-break space stays one).
    return m_sender.prepare(m_textBox->document()->toRawText(), m_drawMissing->isChecked());
}

void TextGroup::updatePreview()
{
    m_preview.stop();
    const RomText prepared = preparedText();
    // A whole file of another script would mark a million characters; the
    // first ones show what is meant, and the count says the rest.
    constexpr qsizetype MostMarks = 2000;
    QList<QTextEdit::ExtraSelection> marks;
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    format.setUnderlineColor(QColor(0xD0, 0x20, 0x20));
    format.setBackground(QColor(0xFF, 0xE4, 0xE0));
    for (const TextSpan &span : prepared.marked) {
        if (marks.size() == MostMarks)
            break;
        QTextCursor cursor(m_textBox->document());
        cursor.setPosition(int(span.position));
        cursor.setPosition(int(span.position + span.length), QTextCursor::KeepAnchor);
        marks.append({cursor, format});
    }
    m_textBox->setExtraSelections(marks);
    const QString message = prepared.missingMessage();
    if (message != m_missingMessage) {
        m_missingMessage = message;
        emit missingCharactersChanged(message);
    }
}

void TextGroup::sendClicked()
{
    LcdLink &link = m_sender.link();
    const LcdLink::Activity sending(link, LinkActivity::Sending);
    for (;;) {
        m_sender.send(preparedText());
        if (link.ending().raised())
            return;
        if (!m_loop->isChecked() || link.stopRequested())
            break;
        link.announceActivity();
        if (!m_ritar.Wait())
            return;
        if (link.stopRequested())
            break;
    }
}

void TextGroup::textBoxClicked()
{
    // Only the design text makes way for the user's own; a click into any
    // other text just places the caret.
    if (m_designTextUntouched)
        m_textBox->clear();
}

void TextGroup::setWritable(bool writable)
{
    m_sendButton->setEnabled(writable);
}

void TextGroup::stop()
{
    m_loop->setChecked(false);
    m_sender.stop();
}

bool TextGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_textBox->viewport() && event->type() == QEvent::MouseButtonPress)
        textBoxClicked();
    return QGroupBox::eventFilter(watched, event);
}

namespace {

// Text files first; "*" rather than "*.*": on this system a name need not
// have a dot.
QStringList loadNameFilters()
{
    return {TextGroup::tr("Text Files (*.txt)"), TextGroup::tr("All Files (*)")};
}

} // namespace

std::unique_ptr<QFileDialog> TextGroup::createLoadDialog(QWidget *parent)
{
    return createOpenFileDialog(parent, loadNameFilters());
}

TextGroup::LoadResult TextGroup::Load()
{
    const std::optional<QString> fileName = m_user->chooseFileToOpen(this, loadNameFilters());
    if (!fileName)
        return LoadResult::Cancelled;
    return loadFile(*fileName) ? LoadResult::Loaded : LoadResult::Failed;
}

bool TextGroup::loadFile(const QString &fileName)
{
    const TextFile file = readTextFile(fileName);
    if (!file.error.isEmpty()) {
        m_user->showError(this, file.error);
        return false;
    }
    m_textBox->setPlainText(file.text);
    return true;
}
